#pragma once

namespace AppData::Entities {

// What a new customer needs to know of the yard's parking: whether a car of it would find a spot.
// The yard state implements it over its free-spot lists.
class IFreeParkingSpots {
public:
    virtual ~IFreeParkingSpots() = default;
    virtual bool HasFreeParkingSpots() const = 0;
    virtual bool HasPartsShopFreeParkingSpots() const = 0;
};

} // namespace AppData::Entities
