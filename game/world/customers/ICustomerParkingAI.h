#pragma once

#include <memory>

namespace AppData::Entities {
class ParkingSpot;
}

namespace App {

// A customer's parking in one car park: the common one or the parts shop's. It holds at most one spot,
// from GetFreeParkingSpot to FreeParkingSpot.
class ICustomerParkingAI {
public:
    virtual ~ICustomerParkingAI() = default;

    // Claims a random free spot (the one already held, with a warning); null when none is free.
    virtual std::shared_ptr<AppData::Entities::ParkingSpot> GetFreeParkingSpot() = 0;
    // Gives the held spot back.
    virtual void FreeParkingSpot() = 0;
    virtual bool IsParkingAvailable() = 0;
};

} // namespace App
