/*
 * Checks that installing a stage scene turns its marker objects into parking spots, unloading
 * areas, yard spots, desks and crushers, tied to the right level or upgrade. StageLayout builds
 * the markers but leaves the install to Install, so a test can first reorder, add or remove
 * markers and then look at the resulting settings or the exception. Recording factories stand in
 * for the cashier and crusher factories and note what they were asked for. Places are matched to
 * the configuration by sibling order, so the order of a marker's children carries meaning.
 */
#include "game/world/layout/SceneComponentInstaller.h"

#include "game/model/jobs/Crusher.h"
#include "game/model/layout/SceneMarkers.h"
#include "game/model/places/ParkingSpot.h"
#include "game/model/places/UnloadingArea.h"
#include "game/shared/Exceptions.h"
#include "tests/game/model/configs/ConfigTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>

namespace App::Tests {
namespace {

using AppData::Configs::Tests::Prop;
using AppData::Configs::Tests::StageContext;
using AppData::Entities::Cashier;
using AppData::Upgrades::EntityUpgrade;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Holds names rather than objects, so whole lists can be compared at once; a crusher has no line,
// so its LineStart stays empty.
struct Seat {
    std::string Desk;
    std::string LineStart;
    std::string Upgrade;
    bool operator==(const Seat&) const = default;
};

// Records which desk got which upgrade; the cashier entity itself is the places' concern.
class RecordingCashiers final : public Cashier::Factory {
public:
    RecordingCashiers(engine::di::Container& container, Quillaret::Common::IFeatureLogger& logger)
        : Cashier::Factory(container, logger) {}
    // Hands back no cashier after noting the call, so the installer has to cope with a null result
    // and list no desk for it.
    std::unique_ptr<Cashier> Create(engine::core::Transform& desk, engine::core::Transform& lineStart,
                                    EntityUpgrade& upgrade) override {
        Seats.push_back({desk.Object().Name(), lineStart.Object().Name(), upgrade.Name});
        return nullptr;
    }
    std::vector<Seat> Seats;
};

struct RecordingCrushers {
    // The factory's callback keeps a pointer to this recorder, so the recorder has to stay in
    // place while the factory is called. Like the cashier factory, it hands back null.
    std::unique_ptr<AppData::Entities::Crusher::Factory> Factory() {
        return std::make_unique<AppData::Entities::Crusher::Factory>(
            [this](engine::core::Transform& seat, EntityUpgrade& upgrade) {
                Seats.push_back({seat.Object().Name(), "", upgrade.Name});
                return std::unique_ptr<AppData::Entities::Crusher>();
            });
    }
    std::vector<Seat> Seats;
};

// A stage scene with every marker, over the small stage of the configuration tests. The layout runs the
// way the stage scene's context runs it: injected, then installed before the context starts.
class StageLayout {
public:
    StageLayout() {
        // Yard spots open one more per level from 2 (level 0) to 6 (level 4); parking 2 to 10.
        stage.Assets.Yard->YardCapacityProperty = Prop("Capacity", 2.0f, 6.0f);
        stage.Assets.Yard->YardCapacity->Properties = {stage.Assets.Yard->YardCapacityProperty};
        // Only stored here: it runs when Install first builds the container, after the constructor
        // has set installer and after a test has changed the scene.
        stage.Extra = [this](engine::di::Container& c) {
            c.Bind<IIdGenerator<std::int64_t>>().FromInstance(ids);
            c.Bind<AppData::Entities::ParkingSpot::Factory>().AsSingle();
            c.Bind<AppData::Entities::UnloadingArea::Factory>().AsSingle();
            auto cashiers = std::make_unique<RecordingCashiers>(c, stage.Logger);
            // Taken before the move below empties the local pointer; the recorder itself does not
            // move, so the address stays good as long as the container keeps it.
            cashierSeats = &cashiers->Seats;
            c.Bind<Cashier::Factory>().FromInstance(std::move(cashiers));
            c.Bind<AppData::Entities::Crusher::Factory>().FromInstance(crushers.Factory());
            c.InjectInto(*installer);
            installer->InstallBindings(c);
        };
        installer = &scene.CreateObject("SceneComponentInstaller").AddComponent<SceneComponentInstaller>();
        // Creates a marker, stores it in the installer's own field through the reference and gives
        // it numbered children. The x position is the length of the name, which sets markers apart
        // where the lengths differ: BuyPartsShop is at x = 12, BuyAdvertising at x = 14. Child i
        // stands at (i, 0, 10) and its line child at (i, 0, 20), so an expected position tells
        // which of the two it came from.
        auto marker = [this](engine::core::SceneObject*& field, const std::string& name, int children,
                             bool withFirstChild = false) {
            field = &scene.CreateObject(name);
            field->GetTransform().SetPosition({static_cast<float>(name.size()), 0.0f, 1.0f});
            for (int i = 0; i < children; ++i) {
                auto& child = scene.CreateObject(name + std::to_string(i), &field->GetTransform());
                child.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 10.0f});
                if (withFirstChild) {
                    auto& second =
                        scene.CreateObject(name + std::to_string(i) + "Line", &child.GetTransform());
                    second.GetTransform().SetPosition({static_cast<float>(i), 0.0f, 20.0f});
                }
            }
        };
        auto& i = *installer;
        // The desk and crusher counts match the upgrades in the configuration: 3, 2 and 1 cashiers
        // and 2 crushers. One more checkout desk, shop desk or crusher makes the install throw.
        // CheckoutLevels gets no marker, so the checkout dressing is absent unless a test adds it.
        marker(i.CheckoutCashiersContainer, "Checkout", 3, true);
        marker(i.PartsShopCashiersContainer, "PartsDesk", 2, true);
        marker(i.ToolRentalCashiersContainer, "ToolDesk", 1, true);
        marker(i.CrusherContainer, "Crusher", 2);
        marker(i.RecycleLoadingPickUp, "RecycleLoadingPickUp", 0);
        marker(i.RecycleLoadingScrapPile, "RecycleLoadingScrapPile", 0);
        marker(i.ServiceUnloadingAreasContainer, "Unloading", 3, true);
        marker(i.ServiceParkingSpotContainer, "ServiceParking", 6);
        marker(i.BarnFindUnloading, "BarnFindUnloading", 0);
        marker(i.CoreParkingSpots, "CoreParking", 4);
        marker(i.PartsShopParkingSpots, "ShopParking", 2);
        marker(i.YardSpotContainer, "Yard", 8);
        marker(i.AirDancer, "AirDancer", 0);
        marker(i.BuyServiceArea, "BuyServiceArea", 0);
        marker(i.BuyPartsShop, "BuyPartsShop", 0);
        marker(i.BuyToolRental, "BuyToolRental", 0);
        marker(i.BuyAdvertising, "BuyAdvertising", 0);
        marker(i.CoreParkingLevels, "CoreParkingLevels", 3);
        marker(i.PartsShopParkingLevels, "PartsShopParkingLevels", 2);
        marker(i.PartsShopLevels, "PartsShopLevels", 5);
        marker(i.ToolRentalLevels, "ToolRentalLevels", 4);
        marker(i.AdvertisingLevels, "AdvertisingLevels", 1);
        marker(i.ServiceAreaLevels, "ServiceAreaLevels", 3);
        marker(i.YardLevels, "YardLevels", 5);
    }

    // The first call builds the container and with it runs the install, so changes to the scene
    // must come before it. The reference leads to the installer's own settings and lasts only as
    // long as the installer.
    SceneComponentSettings& Install() { return stage.Container().Resolve<SceneComponentSettings>(); }

    StageContext stage;
    IdGenerator ids;
    RecordingCrushers crushers;
    std::vector<Seat>* cashierSeats = nullptr;
    engine::core::Scene scene{"Stage1"};
    SceneComponentInstaller* installer = nullptr;
};

class SceneComponentInstallerTest : public ::testing::Test {
protected:
    StageLayout layout;
    engine::core::Scene& scene = layout.scene;
    SceneComponentInstaller*& installer = layout.installer;
    RecordingCrushers& crushers = layout.crushers;
    SceneComponentSettings& Install() { return layout.Install(); }
};

TEST_F(SceneComponentInstallerTest, MarkersBecomeNumberedPlacesInSceneOrder) {
    auto& settings = Install();
    ASSERT_EQ(settings.ServiceAreaParkingSpots.size(), 6u);
    std::vector<std::int64_t> ids;
    std::vector<std::int32_t> levels;
    for (const auto* spot : settings.ServiceAreaParkingSpots) {
        ids.push_back(spot->Id());
        levels.push_back(spot->Data.Level);
        EXPECT_TRUE(spot->Data.Empty);
        EXPECT_EQ(spot->Object().GetComponent<ServiceAreaParkingComponent>(), spot);
    }
    EXPECT_THAT(ids, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_THAT(levels, ElementsAre(1, 1, 2, 2, 2, 2));

    ASSERT_EQ(settings.UnloadingAreas.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // These ids start at 1, unlike those of the service parking and yard spots, which start at
        // 0.
        EXPECT_EQ(settings.UnloadingAreas[i]->Id, static_cast<std::int64_t>(i + 1));
        EXPECT_EQ(settings.UnloadingAreas[i]->TowTruckPosition,
                  glm::vec3(static_cast<float>(i), 0.0f, 10.0f));
        EXPECT_EQ(settings.UnloadingAreas[i]->ForkLiftPosition,
                  glm::vec3(static_cast<float>(i), 0.0f, 20.0f));
    }

    // Capacity 2 at level 0, one more spot per level up to 6; spots 6 and 7 never open.
    ASSERT_EQ(settings.YardSpots.size(), 8u);
    std::vector<std::int32_t> yardLevels;
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& spot = *settings.YardSpots[i];
        EXPECT_EQ(spot.Id(), static_cast<std::int64_t>(i));
        EXPECT_EQ(spot.Data.Forward, glm::vec3(0.0f, 0.0f, -1.0f));
        EXPECT_EQ(spot.Data.Position, glm::vec3(static_cast<float>(i), 0.0f, 10.0f));
        EXPECT_EQ(spot.JunkVehicleId(), 0);
        yardLevels.push_back(spot.Level());
    }
    // A spot gets the first level whose capacity is above its index: capacities run 2, 3, 4, 5, 6,
    // so spots 0 and 1 get level 0, spot 2 level 1 and spot 5 level 4. Spots 6 and 7 get 5, one
    // past the last level.
    EXPECT_THAT(yardLevels, ElementsAre(0, 0, 1, 2, 3, 4, 5, 5));

    // Parking capacity 2 to 10 over four levels.
    std::vector<std::int32_t> parkingLevels;
    for (const auto& spot : settings.CoreParkingSpots) {
        EXPECT_EQ(spot->Type, AppData::Entities::ParkingSpotType::Core);
        parkingLevels.push_back(spot->Level);
    }
    // Two spots fit at level 0, and level 1 has room for at least four, so spots 2 and 3 both get
    // level 1.
    EXPECT_THAT(parkingLevels, ElementsAre(0, 0, 1, 1));
    ASSERT_EQ(settings.PartsShopParkingSpots.size(), 2u);
    EXPECT_EQ(settings.PartsShopParkingSpots[0]->Type, AppData::Entities::ParkingSpotType::PartsShop);
    EXPECT_EQ(settings.PartsShopParkingSpots[1]->Level, 1); // capacity 1 at level 0, 2 at level 1

    // The markers were made bare, so these components must have been added by the install.
    EXPECT_EQ(settings.ScrapPickupComponent,
              installer->RecycleLoadingPickUp->GetComponent<ScrapPickupComponent>());
    EXPECT_EQ(settings.ScrapPileComponent,
              installer->RecycleLoadingScrapPile->GetComponent<ScrapDumpPileComponent>());
    EXPECT_EQ(settings.BarnFindUnloadingComponent,
              installer->BarnFindUnloading->GetComponent<BarnFindSpotComponent>());
    // Needed beside the comparison above, which would also hold if both sides were null.
    EXPECT_NE(settings.ScrapPileComponent, nullptr);
    EXPECT_EQ(settings.AirDancer, installer->AirDancer);
    EXPECT_EQ(settings.BuyPartsShop, installer->BuyPartsShop->GetTransform().Position());
    EXPECT_EQ(settings.BuyAdvertising, installer->BuyAdvertising->GetTransform().Position());
    EXPECT_EQ(settings.PartShop.size(), 5u);
    EXPECT_EQ(settings.PartShop[2], &installer->PartsShopLevels->GetTransform().GetChild(2).Object());
    EXPECT_EQ(settings.YardLevel.size(), 5u);
    EXPECT_EQ(settings.CheckoutParking.size(), 3u);
    EXPECT_FALSE(settings.Checkout.has_value()); // the scene has no checkout dressing
    EXPECT_EQ(&settings, &installer->SceneComponents);
}

TEST_F(SceneComponentInstallerTest, EachDeskAndCrusherServesTheUpgradeOfItsPlace) {
    // Reordering the desks in the scene reorders which upgrade each serves.
    installer->CheckoutCashiersContainer->GetTransform().GetChild(2).SetAsFirstSibling();
    // A marker without children: the setting then has a value, but an empty list, unlike the case
    // where the marker is missing.
    scene.CreateObject("CheckoutLevels");
    installer->CheckoutLevels = scene.FindObject("CheckoutLevels");
    auto& settings = Install();
    EXPECT_THAT(*layout.cashierSeats, ElementsAre(Seat{"Checkout2", "Checkout2Line", "Cashier1"},
                                                  Seat{"Checkout0", "Checkout0Line", "Cashier2"},
                                                  Seat{"Checkout1", "Checkout1Line", "Cashier3"},
                                                  Seat{"PartsDesk0", "PartsDesk0Line", "PartsCashier1"},
                                                  Seat{"PartsDesk1", "PartsDesk1Line", "PartsCashier2"},
                                                  Seat{"ToolDesk0", "ToolDesk0Line", "ToolCashier1"}));
    EXPECT_THAT(crushers.Seats,
                ElementsAre(Seat{"Crusher0", "", "Crusher1"}, Seat{"Crusher1", "", "Crusher2"}));
    // Refused desks and crushers are left out.
    EXPECT_TRUE(settings.CheckoutCashiers.empty());
    EXPECT_TRUE(settings.Crushers.empty());
    ASSERT_TRUE(settings.Checkout.has_value());
    EXPECT_TRUE(settings.Checkout->empty());
}

TEST(SceneLayoutTest, ASceneThatDoesNotFitItsConfigurationStopsTheStage) {
    struct Case {
        std::function<void(SceneComponentInstaller&, engine::core::Scene&)> Break;
        const char* Message;
    };
    const Case cases[] = {
        {[](SceneComponentInstaller& i, engine::core::Scene& s) {
             s.CreateObject("Checkout3", &i.CheckoutCashiersContainer->GetTransform());
         },
         "CheckoutCashiersContainer: 4 cashier desks but only 3 cashier upgrades"},
        {[](SceneComponentInstaller& i, engine::core::Scene& s) {
             s.CreateObject("Crusher2", &i.CrusherContainer->GetTransform());
         },
         "CrusherContainer: 3 crushers but only 2 crusher upgrades"},
        {[](SceneComponentInstaller& i, engine::core::Scene& s) {
             s.CreateObject("Unloading3", &i.ServiceUnloadingAreasContainer->GetTransform());
         },
         "ServiceUnloadingAreasContainer: marker 3 (Unloading3) has no child"},
        {[](SceneComponentInstaller& i, engine::core::Scene& s) {
             s.CreateObject("PartsDesk2", &i.PartsShopCashiersContainer->GetTransform());
             // Moved to the front and without a line child, this desk would fail a per-marker
             // check at once; the count message shows that desks are counted before their children
             // are looked at.
             i.PartsShopCashiersContainer->GetTransform().GetChild(2).SetAsFirstSibling();
         },
         "PartsShopCashiersContainer: 3 cashier desks"},
        {[](SceneComponentInstaller& i, engine::core::Scene&) { i.YardSpotContainer = nullptr; },
         "YardSpotContainer: the scene has no such marker"},
    };
    for (const auto& c : cases) {
        // Each case needs its own stage: it breaks the scene, and the install runs just once per
        // container.
        StageLayout fresh;
        c.Break(*fresh.installer, fresh.scene);
        try {
            fresh.Install();
            // Reached only when the install did not throw; it records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << "installed: " << c.Message;
        } catch (const DataFactoryException& error) {
            EXPECT_THAT(error.what(), HasSubstr(c.Message));
        }
    }
}

TEST_F(SceneComponentInstallerTest, TheScrapPileTakesCubesAsItsLastChildAtItsOrigin) {
    auto& settings = Install();
    auto& cube = scene.CreateObject("Cube");
    cube.GetTransform().SetLocalScale(glm::vec3(0.5f));
    cube.GetTransform().SetPosition({9.0f, 9.0f, 9.0f});
    // Already a child when the cube comes, so that the last place differs from the first.
    auto& other = scene.CreateObject("Other", &installer->RecycleLoadingScrapPile->GetTransform());
    (void)other;
    // The cube leaves (9, 9, 9) for the pile's own position, (23, 0, 1) from the length of its
    // name, while its local scale of 0.5 has to survive the change of parent.
    settings.ScrapPileComponent->DropScrapInPile(cube.GetTransform());
    const auto& pile = installer->RecycleLoadingScrapPile->GetTransform();
    EXPECT_EQ(&pile.GetChild(pile.ChildCount() - 1), &cube.GetTransform());
    EXPECT_EQ(cube.GetTransform().Position(), pile.Position());
    EXPECT_EQ(cube.GetTransform().LocalScale(), glm::vec3(0.5f));
}

} // namespace
} // namespace App::Tests
