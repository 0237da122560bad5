/*
 * Checks how the yard manager bot counts the junk vehicles it owns and derives from the yard's
 * capacity how many more it may buy. Two fakes supply the vehicles and pickup counts, while the
 * cards and the yard config are the real ones. Starting counts are set before Make builds the bot;
 * later changes go through the fakes' collections and setters, and the bot has to follow them
 * without being rebuilt.
 */
#include "game/model/bots/YardManagerBot.h"

#include "ConfigTestSupport.h"
#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/bots/IMarketplaceVehicles.h"
#include "game/model/bots/IYardVehicles.h"

#include "engine/rx/Subject.h"

namespace AppData::Configs::Tests {
namespace {

using Vehicles = engine::rx::ReactiveCollection<std::shared_ptr<Entities::JunkVehicle>>;

// Returns references to its public members, so a test can change the yard after the bot has been
// built and the bot sees the same objects.
class FakeYard final : public Bots::IYardVehicles {
public:
    const Vehicles& VehiclesInYard() const override { return InYard; }
    const engine::rx::IReadOnlyReactiveProperty<std::int32_t>& PartsAvailableInYard() const override {
        return Parts;
    }
    Vehicles InYard;
    engine::rx::ReactiveProperty<std::int32_t> Parts{0};
};

// The two pickup counts are plain numbers with a separate change signal each. Writing a field
// directly changes the count silently, while the setters also announce it.
class FakeMarketplace final : public Bots::IMarketplaceVehicles {
public:
    const Vehicles& OfferedVehicles() const override { return Offers; }
    int JunkPickupCount() const override { return Pickups; }
    const engine::rx::IObservable<int>& JunkPickupCountChanged() const override { return PickupsChanged; }
    int JunkPickedUpCount() const override { return PickedUp; }
    const engine::rx::IObservable<int>& JunkPickedUpCountChanged() const override { return PickedUpChanged; }
    void SetPickups(int count) {
        // The count is stored before the signal goes out, so a subscriber that reads the getter in
        // response finds the new number.
        Pickups = count;
        PickupsChanged.OnNext(count);
    }
    void SetPickedUp(int count) {
        PickedUp = count;
        PickedUpChanged.OnNext(count);
    }
    Vehicles Offers;
    int Pickups = 0;
    int PickedUp = 0;
    // A Subject does not replay earlier values, so a bot that relied on the signals alone would
    // miss counts that were set before it was built.
    engine::rx::Subject<int> PickupsChanged;
    engine::rx::Subject<int> PickedUpChanged;
};

class YardManagerBotTest : public ::testing::Test {
protected:
    YardManagerBotTest() {
        // The inner assignment makes the asset's YardCapacityProperty and the second table entry
        // the same object. The capacity starts at 5.4, a fraction chosen so that rounding shows in
        // the results, and Spots stays at 1 so that reading the wrong property would show too.
        stage.Assets.Yard->YardCapacity->Properties = {Prop("Spots", 1.0f, 1.0f),
                                                       stage.Assets.Yard->YardCapacityProperty =
                                                           Prop("Capacity", 5.4f, 9.4f)};
        cards = std::make_unique<TestCards>(stage);
        asset.Name = "YardManager";
        asset.DisplayName = "Yard Manager";
    }
    // Called by the tests and not by the constructor, so that starting counts can be set first.
    // The fixture keeps the CardsConfig alive for the returned bot; a second call replaces the
    // config the first bot was given.
    std::unique_ptr<Bots::YardManagerBot> Make() {
        config = std::make_unique<CardsConfig>(*cards);
        return std::make_unique<Bots::YardManagerBot>(*config, asset, stage.Get<YardConfig>(), yard,
                                                      marketplace);
    }
    StageContext stage;
    std::unique_ptr<TestCards> cards;
    std::unique_ptr<CardsConfig> config;
    YardManagerBotSO asset;
    FakeYard yard;
    FakeMarketplace marketplace;
};

TEST_F(YardManagerBotTest, CountsEveryVehicleOwnedFromTheStart) {
    // A loaded stage: vehicles already stand in the yard, are on the way and wait for a spot.
    for (int i = 0; i < 3; ++i) {
        // The entries are null because only their number matters here; counting must not look
        // inside a vehicle.
        yard.InYard.Add(nullptr);
    }
    // Written to the fields without a signal, as the bot does not exist yet and must read them
    // when it is built: 3 in the yard, 2 and 1 make 6.
    marketplace.Pickups = 2;
    marketplace.PickedUp = 1;
    auto bot = Make();
    EXPECT_EQ(bot->Name, "YardManager");
    EXPECT_EQ(bot->NumberOfJunkVehiclesOwned().Value(), 6);
    // The difference is not cut off toward zero, which would give 0 here instead of -1. The result
    // may be negative.
    EXPECT_FLOAT_EQ(bot->AvailableVehiclesToBuy(), -1.0f); // 5.4 - 6 = -0.6

    // Changes all three sources in turn, leaving 2 + 0 + 0 vehicles.
    yard.InYard.RemoveAt(0);
    marketplace.SetPickups(0);
    marketplace.SetPickedUp(0);
    EXPECT_EQ(bot->NumberOfJunkVehiclesOwned().Value(), 2);
    EXPECT_FLOAT_EQ(bot->AvailableVehiclesToBuy(), 3.0f); // 3.4
    marketplace.SetPickups(5);
    EXPECT_FLOAT_EQ(bot->AvailableVehiclesToBuy(), -2.0f); // 5.4 - 7

    // Buying capacity changes the room but not the number owned: 6.4 - 7 is -0.6, which comes out
    // as -1.
    stage.Buy("YardCapacity"); // capacity 6.4, 7 owned
    EXPECT_FLOAT_EQ(stage.Get<YardConfig>().YardCapacity.Value(), 6.4f);
    EXPECT_EQ(bot->NumberOfJunkVehiclesOwned().Value(), 7);
    EXPECT_FLOAT_EQ(bot->AvailableVehiclesToBuy(), -1.0f);
}

TEST_F(YardManagerBotTest, FollowsItsCardsAndBuysNothingWithoutRoom) {
    auto bot = Make();
    EXPECT_FLOAT_EQ(bot->PurchaseJunkVehiclesPerMinute, cards->MarketplaceManagerCard().Value().Value());
    EXPECT_FLOAT_EQ(bot->MarketplaceDiscount, cards->NegotiatorCard().Value().Value());
    // Card 2 is the marketplace manager. The bot is not rebuilt, so its purchase rate has to
    // follow the card by itself.
    cards->Card(2).Setting.Set(0.25f);
    EXPECT_FLOAT_EQ(bot->PurchaseJunkVehiclesPerMinute, cards->MarketplaceManagerCard().Value().Value());
    // One vehicle is on offer, so the empty results below come from the requested number and not
    // from an empty market.
    marketplace.Offers.Add(nullptr);
    EXPECT_TRUE(bot->GetMarketplaceJunkVehicles(0).empty());
    // AvailableVehiclesToBuy can be negative, so a count such as -2 must give an empty list just
    // as 0 does.
    EXPECT_TRUE(bot->GetMarketplaceJunkVehicles(-2).empty());
}

} // namespace
} // namespace AppData::Configs::Tests
