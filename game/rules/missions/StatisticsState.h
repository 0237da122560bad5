#pragma once

// The stage's statistics: nineteen fields that follow live values of the other feature states, with
// their running totals (fourteen of them restored from the stage record), per-minute sums and
// histories, plus the long-term average income that the offline earnings are paid from.
//
// Each integer property reads its field's Value truncated toward zero and writes an integer into it.
// A source's change reaches its field synchronously, inside the source's own notification.

#include "game/model/progress/StatisticDataField.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <array>
#include <memory>

namespace Blueprint::Stage1 {
class IStageBP;
}
namespace App {
class StageState;
}
namespace App::Junkyard {
class JunkyardState;
}
namespace App::Marketplace {
class MarketplaceState;
}
namespace App::BarnFind {
class BarnFindState;
}
namespace App::Customers {
class CustomerState;
}
namespace App::PartsShop {
class PartsShopState;
}
namespace App::ToolRental {
class ToolRentalState;
}
namespace App::Rewards {
class CardState;
}

namespace App::Missions {

class StatisticsState {
    using Field = AppData::Entities::StatisticDataField;
    static constexpr int FieldCount = 19;

    // Before the public references below, which point into it; in the order the fields are made.
    std::array<std::unique_ptr<Field>, FieldCount> _fields;

public:
    // The states it watches.
    struct Sources {
        StageState& Stage;
        Customers::CustomerState& Customers;
        Junkyard::JunkyardState& Yard;
        Marketplace::MarketplaceState& Marketplace;
        BarnFind::BarnFindState& BarnFinds;
        ToolRental::ToolRentalState& ToolRental;
        PartsShop::PartsShopState& PartsShop;
        Rewards::CardState& Cards;
    };

    using Inject =
        engine::di::Inject<Blueprint::Stage1::IStageBP&, Field::Factory&, StageState&,
                           Customers::CustomerState&, Junkyard::JunkyardState&,
                           Marketplace::MarketplaceState&, BarnFind::BarnFindState&,
                           ToolRental::ToolRentalState&, PartsShop::PartsShopState&, Rewards::CardState&>;
    StatisticsState(Blueprint::Stage1::IStageBP& stageBP, Field::Factory& fieldFactory,
                    StageState& stageState, Customers::CustomerState& customerState,
                    Junkyard::JunkyardState& junkyardState, Marketplace::MarketplaceState& marketplaceState,
                    BarnFind::BarnFindState& barnFindState, ToolRental::ToolRentalState& toolRentalState,
                    PartsShop::PartsShopState& partsShopState, Rewards::CardState& cardState);
    StatisticsState(const StatisticsState&) = delete;
    StatisticsState& operator=(const StatisticsState&) = delete;

    // Customers in the stage.
    Field& CustomersDataField;
    // The stage's money.
    Field& Income;
    // Free checkout parking spots.
    Field& ParkingDataField;
    Field& TakenParking;
    // Vehicles in the yard.
    Field& YardDataField;
    // Delivered vehicles waiting for a yard spot; its total counts the purchases.
    Field& MarketplacePurchasesField;
    Field& BarnFindsAcceptedField;
    // Scrap cubes at the crushers; its total counts the crushed vehicles.
    Field& CrushedVehiclesField;
    Field& ScrapRecycledField;
    // Tools owned; its total counts the purchases.
    Field& ToolsPurchasedField;
    // Tools out with customers; its total counts the rentals.
    Field& ToolsRentedField;
    Field& ToolsReturnedField;
    // Parts sold at the checkout.
    Field& PartsSoldField;
    // Checkout and parts-department sales together.
    Field& AllPartsSoldField;
    Field& PartsShopPartsSoldField;
    Field& PartsStorageField;
    Field& ToolsStorageField;
    Field& ToolsUsedField;
    // The sum of all card levels.
    Field& CardsField;

    int Customers() const { return Read(CustomersDataField); }
    void SetCustomers(int value) { Write(CustomersDataField, value); }
    int FreeParkingSpots() const { return Read(ParkingDataField); }
    void SetFreeParkingSpots(int value) { Write(ParkingDataField, value); }
    int TakenParkingSpots() const { return Read(TakenParking); }
    void SetTakenParkingSpots(int value) { Write(TakenParking, value); }
    int YardVehicles() const { return Read(YardDataField); }
    void SetYardVehicles(int value) { Write(YardDataField, value); }
    int MarketplacePurchases() const { return Read(MarketplacePurchasesField); }
    void SetMarketplacePurchases(int value) { Write(MarketplacePurchasesField, value); }
    int BarnFindsAccepted() const { return Read(BarnFindsAcceptedField); }
    void SetBarnFindsAccepted(int value) { Write(BarnFindsAcceptedField, value); }
    int CrushedVehicles() const { return Read(CrushedVehiclesField); }
    void SetCrushedVehicles(int value) { Write(CrushedVehiclesField, value); }
    int ScrapRecycled() const { return Read(ScrapRecycledField); }
    void SetScrapRecycled(int value) { Write(ScrapRecycledField, value); }
    int ToolsPurchased() const { return Read(ToolsPurchasedField); }
    void SetToolsPurchased(int value) { Write(ToolsPurchasedField, value); }
    int ToolsRented() const { return Read(ToolsRentedField); }
    void SetToolsRented(int value) { Write(ToolsRentedField, value); }
    int ToolsReturned() const { return Read(ToolsReturnedField); }
    void SetToolsReturned(int value) { Write(ToolsReturnedField, value); }
    int CheckoutPartsSold() const { return Read(PartsSoldField); }
    void SetCheckoutPartsSold(int value) { Write(PartsSoldField, value); }
    int AllPartsSold() const { return Read(AllPartsSoldField); }
    void SetAllPartsSold(int value) { Write(AllPartsSoldField, value); }
    int PartsShopPartsSold() const { return Read(PartsShopPartsSoldField); }
    void SetPartsShopPartsSold(int value) { Write(PartsShopPartsSoldField, value); }
    int PartsInStorage() const { return Read(PartsStorageField); }
    void SetPartsInStorage(int value) { Write(PartsStorageField, value); }
    int ToolsInStorage() const { return Read(ToolsStorageField); }
    void SetToolsInStorage(int value) { Write(ToolsStorageField, value); }
    int ToolsUsed() const { return Read(ToolsUsedField); }
    void SetToolsUsed(int value) { Write(ToolsUsedField, value); }
    int Cards() const { return Read(CardsField); }
    void SetCards(int value) { Write(CardsField, value); }

    // The mean of the recorded income-per-minute sums (the points of Income's added-per-minute history
    // that carry a time), rounded half to even; 0 before any point carries a time.
    int LongTermAverageIncome() const;
    // The real time since start-up, in seconds, of the newest of those points; 0 before any.
    double LongTermAverageIncomePeriodSeconds() const;

private:
    StatisticsState(Blueprint::Stage1::IStageBP& stageBP, Field::Factory& fieldFactory,
                    const Sources& sources);

    // Truncated toward zero, saturated at the integer's range.
    static int Read(const Field& field);
    static void Write(Field& field, int value) { field.Value.Set(static_cast<float>(value)); }

    void RestoreTotals(Blueprint::Stage1::IStageBP& stageBP);
    void Watch(const Sources& sources);
    void UpdateAllPartsSold();

    // Last, so the watches end before the fields they write.
    engine::rx::CompositeDisposable _subscriptions;
};

} // namespace App::Missions
