/*
 * Mirrors live values of the stage's feature states into statistic fields and derives the
 * long-term income average from them. Construction follows a fixed sequence: MakeFields creates
 * the fields from the sources' present values, the public references are bound to them by index,
 * RestoreTotals loads the saved totals, and Watch subscribes to the sources. From then on a
 * source's change passes through a setter into its field, except that money is written directly,
 * and the two sales counts also refresh their sum. The getters and the averages read the fields,
 * not the sources.
 */
#include "game/rules/missions/StatisticsState.h"

#include "game/model/blueprints/IStageBP.h"
#include "game/model/places/ToolsStorage.h"
#include "game/model/vehicles/PartsStorage.h"
#include "game/records/StageSD.h"
#include "game/rules/StageState.h"
#include "game/rules/barnfind/BarnFindState.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/partsshop/PartsShopState.h"
#include "game/rules/rewards/CardState.h"
#include "game/rules/toolrental/ToolRentalState.h"

#include "engine/text/Rounding.h"

#include <cmath>
#include <limits>

namespace App::Missions {

namespace {

// The fields in the order they are made.
enum Index : int {
    // These values index both the start values and the created fields. Numbering starts at 0, so
    // Count comes out as 19 and must match FieldCount. A new field goes before Count and also
    // needs a larger FieldCount, a start value in MakeFields and a reference bound in the
    // constructor.
    IncomeIndex,
    CustomersIndex,
    YardIndex,
    ParkingIndex,
    TakenParkingIndex,
    MarketplacePurchasesIndex,
    BarnFindsAcceptedIndex,
    CrushedVehiclesIndex,
    ScrapRecycledIndex,
    ToolsPurchasedIndex,
    ToolsRentedIndex,
    ToolsReturnedIndex,
    PartsSoldIndex,
    AllPartsSoldIndex,
    PartsShopPartsSoldIndex,
    PartsStorageIndex,
    ToolsStorageIndex,
    ToolsUsedIndex,
    CardsIndex,
    Count
};

// A property that holds no value yet counts as 0; a fractional value loses its fraction.
template <class T>
int ValueOf(const engine::rx::IReadOnlyReactiveProperty<T>& property) {
    return property.HasValue() ? static_cast<int>(property.Value()) : 0;
}

// Field is a template parameter because StatisticsState keeps that alias private, so a free
// function cannot name it; the constructor passes it in.
template <class Field, std::size_t N>
std::array<std::unique_ptr<Field>, N> MakeFields(typename Field::Factory& factory,
                                                 const StatisticsState::Sources& sources) {
    // Stops the build when the enum and FieldCount disagree, which would otherwise leave an index
    // outside the array or a field without a reference.
    static_assert(N == Count);
    const auto count = [](const auto& collection) { return static_cast<float>(collection.Count()); };
    const auto value = [](const auto& property) { return static_cast<float>(ValueOf(property)); };
    std::array<float, N> initial{};
    // The money as it stands now, not as it was last saved: a change made before the statistics
    // exist (a start-of-stage payment) is not income earned while they watch.
    initial[IncomeIndex] = sources.Stage.Money.Value();
    initial[CustomersIndex] = count(sources.Customers.Customers);
    initial[YardIndex] = count(sources.Yard.JunkVehiclesInYard);
    initial[ParkingIndex] = count(sources.Yard.FreeParkingSpots);
    initial[TakenParkingIndex] = value(sources.Yard.CountTakenParkingSpots);
    initial[MarketplacePurchasesIndex] = count(sources.Marketplace.JunkPickedUp);
    initial[BarnFindsAcceptedIndex] = value(sources.BarnFinds.AcceptedBarnFinds);
    initial[CrushedVehiclesIndex] = count(sources.Yard.ScrapInCrusher);
    initial[ScrapRecycledIndex] = value(sources.Yard.ScrapRecycled);
    initial[ToolsPurchasedIndex] = value(sources.ToolRental.ToolsOwned());
    initial[ToolsRentedIndex] = count(sources.ToolRental.Rented);
    initial[ToolsReturnedIndex] = value(sources.ToolRental.ToolsReturned);
    initial[PartsSoldIndex] = value(sources.Yard.CheckoutPartsSold);
    initial[PartsShopPartsSoldIndex] = value(sources.PartsShop.PartsShopPartsSold);
    // Needs both sales entries filled in first: 3 checkout sales and 4 parts shop sales start the
    // sum at 7.
    initial[AllPartsSoldIndex] = initial[PartsSoldIndex] + initial[PartsShopPartsSoldIndex];
    initial[PartsStorageIndex] = value(sources.PartsShop.PartStorage().TotalItems);
    initial[ToolsStorageIndex] = value(sources.ToolRental.ToolStorage().TotalItems);
    initial[ToolsUsedIndex] = value(sources.ToolRental.ToolsUsedByCustomers);
    initial[CardsIndex] = value(sources.Cards.CardsTotalRx);

    std::array<std::unique_ptr<Field>, N> fields;
    // Creation follows the enum order, so position i holds the field for index i; the array owns
    // the fields.
    for (std::size_t i = 0; i < N; ++i) {
        fields[i] = factory.Create(initial[i]);
    }
    return fields;
}

} // namespace

// Packs the eight states into a temporary Sources and delegates. The temporary lives until the
// delegated constructor returns, which is enough because no subscription keeps a reference to it.
StatisticsState::StatisticsState(Blueprint::Stage1::IStageBP& stageBP, Field::Factory& fieldFactory,
                                 StageState& stageState, Customers::CustomerState& customerState,
                                 Junkyard::JunkyardState& junkyardState,
                                 Marketplace::MarketplaceState& marketplaceState,
                                 BarnFind::BarnFindState& barnFindState,
                                 ToolRental::ToolRentalState& toolRentalState,
                                 PartsShop::PartsShopState& partsShopState, Rewards::CardState& cardState)
    : StatisticsState(stageBP, fieldFactory,
                      Sources{stageState, customerState, junkyardState, marketplaceState, barnFindState,
                              toolRentalState, partsShopState, cardState}) {}

// Each reference is bound through its named index, so the differing orders of the enum and the
// class's references do not matter.
StatisticsState::StatisticsState(Blueprint::Stage1::IStageBP& stageBP, Field::Factory& fieldFactory,
                                 const Sources& sources)
    : _fields(MakeFields<Field, FieldCount>(fieldFactory, sources))
    , CustomersDataField(*_fields[CustomersIndex])
    , Income(*_fields[IncomeIndex])
    , ParkingDataField(*_fields[ParkingIndex])
    , TakenParking(*_fields[TakenParkingIndex])
    , YardDataField(*_fields[YardIndex])
    , MarketplacePurchasesField(*_fields[MarketplacePurchasesIndex])
    , BarnFindsAcceptedField(*_fields[BarnFindsAcceptedIndex])
    , CrushedVehiclesField(*_fields[CrushedVehiclesIndex])
    , ScrapRecycledField(*_fields[ScrapRecycledIndex])
    , ToolsPurchasedField(*_fields[ToolsPurchasedIndex])
    , ToolsRentedField(*_fields[ToolsRentedIndex])
    , ToolsReturnedField(*_fields[ToolsReturnedIndex])
    , PartsSoldField(*_fields[PartsSoldIndex])
    , AllPartsSoldField(*_fields[AllPartsSoldIndex])
    , PartsShopPartsSoldField(*_fields[PartsShopPartsSoldIndex])
    , PartsStorageField(*_fields[PartsStorageIndex])
    , ToolsStorageField(*_fields[ToolsStorageIndex])
    , ToolsUsedField(*_fields[ToolsUsedIndex])
    , CardsField(*_fields[CardsIndex]) {
    // Totals go in before any source is watched, so no notification can reach a field whose saved
    // total is still to be loaded.
    RestoreTotals(stageBP);
    Watch(sources);
}

// Free and taken parking, yard vehicles, returned tools and cards are not restored here. The
// others receive only their total from the record; their current value has already come from the
// live sources.
void StatisticsState::RestoreTotals(Blueprint::Stage1::IStageBP& stageBP) {
    const Save::StatisticsSD& saved = stageBP.StageSaveData().Statistics;
    const auto restore = [](Field& field, std::int32_t total) {
        field.SetValueTotal(static_cast<float>(total));
    };
    restore(Income, saved.MoneyTotal);
    restore(MarketplacePurchasesField, saved.VehiclesPurchasedTotal);
    restore(BarnFindsAcceptedField, saved.BarnFindsAcceptedTotal);
    restore(CrushedVehiclesField, saved.VehiclesCrushedTotal);
    restore(ScrapRecycledField, saved.ScrapRecycledTotal);
    restore(ToolsPurchasedField, saved.ToolsPurchasedTotal);
    restore(ToolsRentedField, saved.ToolsRentedTotal);
    restore(ToolsUsedField, saved.ToolsUsedTotal);
    restore(PartsSoldField, saved.CheckoutPartsSoldTotal);
    restore(PartsShopPartsSoldField, saved.PartsShopPartsSoldTotal);
    restore(AllPartsSoldField, saved.AllPartsSoldTotal);
    restore(PartsStorageField, saved.PartsInStorageTotal);
    restore(ToolsStorageField, saved.ToolsInStorageTotal);
    restore(CustomersDataField, saved.CheckoutCustomersTotal);
}

// Collections report through their count and properties through their value, hence the two
// helpers. Each subscription is kept in _subscriptions, since the callbacks use this and must not
// outlive it.
void StatisticsState::Watch(const Sources& sources) {
    auto& subs = _subscriptions;
    // The reference to subs is used only while Watch runs. The inner callback outlives this call,
    // so it copies this and the setter pointer instead of referring to locals.
    const auto counted = [this, &subs](const auto& collection, void (StatisticsState::*set)(int)) {
        subs.Add(collection.ObserveCountChanged().Subscribe(
            [this, set](const int& count) { (this->*set)(count); }));
    };
    const auto followed = [this, &subs](const auto& property, void (StatisticsState::*set)(int)) {
        subs.Add(
            property.Subscribe([this, set](const auto& value) { (this->*set)(static_cast<int>(value)); }));
    };
    // Bypasses the integer setters to keep the fraction: 12.75 would otherwise be recorded as 12.
    subs.Add(sources.Stage.Money.Subscribe([this](const float& money) { Income.Value.Set(money); }));
    counted(sources.Customers.Customers, &StatisticsState::SetCustomers);
    counted(sources.Yard.JunkVehiclesInYard, &StatisticsState::SetYardVehicles);
    counted(sources.Yard.FreeParkingSpots, &StatisticsState::SetFreeParkingSpots);
    followed(sources.Yard.CountTakenParkingSpots, &StatisticsState::SetTakenParkingSpots);
    counted(sources.Marketplace.JunkPickedUp, &StatisticsState::SetMarketplacePurchases);
    followed(sources.BarnFinds.AcceptedBarnFinds, &StatisticsState::SetBarnFindsAccepted);
    counted(sources.Yard.ScrapInCrusher, &StatisticsState::SetCrushedVehicles);
    followed(sources.Yard.ScrapRecycled, &StatisticsState::SetScrapRecycled);
    followed(sources.ToolRental.ToolsOwned(), &StatisticsState::SetToolsPurchased);
    counted(sources.ToolRental.Rented, &StatisticsState::SetToolsRented);
    followed(sources.ToolRental.ToolsReturned, &StatisticsState::SetToolsReturned);
    followed(sources.PartsShop.PartStorage().TotalItems, &StatisticsState::SetPartsInStorage);
    followed(sources.ToolRental.ToolStorage().TotalItems, &StatisticsState::SetToolsInStorage);
    followed(sources.ToolRental.ToolsUsedByCustomers, &StatisticsState::SetToolsUsed);
    followed(sources.Cards.CardsTotalRx, &StatisticsState::SetCards);
    // Each sale count writes its own field, then their sum.
    subs.Add(sources.Yard.CheckoutPartsSold.Subscribe([this](const int& sold) {
        // The field must be written before the sum, which is read back from the fields: with 5
        // parts shop sales, a checkout count going from 3 to 4 gives 9, while the reverse order
        // would give 8.
        SetCheckoutPartsSold(sold);
        UpdateAllPartsSold();
    }));
    subs.Add(sources.PartsShop.PartsShopPartsSold.Subscribe([this](const int& sold) {
        SetPartsShopPartsSold(sold);
        UpdateAllPartsSold();
    }));
}

void StatisticsState::UpdateAllPartsSold() {
    SetAllPartsSold(CheckoutPartsSold() + PartsShopPartsSold());
}

// Converting NaN or an out-of-range float to int is undefined behaviour, so those cases are
// settled before the cast. Ordinary values drop their fraction: 2.9 reads as 2 and -2.9 as -2.
int StatisticsState::Read(const Field& field) {
    const float value = field.Value.Value();
    if (std::isnan(value)) {
        return 0;
    }
    // The largest int, 2147483647, becomes 2147483648 as a float, so the comparison must include
    // equality: a float of exactly that value no longer fits an int.
    if (value >= static_cast<float>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<float>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// Points with a time of 0 are left out of both the sum and the divisor. Timed points of 100 and
// 105 average 102.5, which rounds to 102; with no timed points the division is skipped.
int StatisticsState::LongTermAverageIncome() const {
    double sum = 0.0;
    int points = 0;
    for (const auto& point : Income.ValueAddedPerMinuteHistory()) {
        if (point->Time() > 0.0) {
            sum += point->Value();
            ++points;
        }
    }
    return points == 0 ? 0 : engine::text::RoundToEven(sum / points);
}

// Keeps overwriting the result while walking the history, so it returns the time of the last timed
// point and relies on the history running from oldest to newest.
double StatisticsState::LongTermAverageIncomePeriodSeconds() const {
    double newest = 0.0;
    for (const auto& point : Income.ValueAddedPerMinuteHistory()) {
        if (point->Time() > 0.0) {
            newest = point->Time();
        }
    }
    return newest;
}

} // namespace App::Missions
