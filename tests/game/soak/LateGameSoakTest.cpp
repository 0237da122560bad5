// The shipped first stage, booted headless from the late-game save (every spot filled, every machine
// and bot at work), runs for hours of simulated time; every simulated minute the stage's books must
// still add up: no place held twice, no paid vehicle gone, pools bounded, money sound, customers and
// scrap trucks leaving in time.

#include "game/composition/GameHost.h"
#include "game/frame/TickTimer.h"
#include "game/frame/TimeStepLoop.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/layout/YardSpotComponent.h"
#include "game/model/places/Customer.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/rules/StageState.h"
#include "game/rules/customers/CustomerState.h"
#include "game/rules/customers/ScrapVehicleState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/world/CustomerComponent.h"
#include "game/world/EntityNotification.h"
#include "game/world/crusher/ScrapCubeComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/support/TempFolder.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/rx/Subscription.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// Three hours normally; the sanitizers make every step many times dearer.
constexpr int SimulatedMinutes = Sanitized ? 20 : 180;
// A customer's whole visit, parking to leaving, takes a few minutes; a record older than this is stuck.
constexpr int CustomerMinutesAtMost = 15;
// Far more than the busiest stage's customer cap: records that pile up.
constexpr int CustomersAtMost = 100;
// More views than the stage can ever show at once means a pool that leaks its views.
constexpr std::size_t PoolViewsAtMost = 400;

std::string SourceDir() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

template <class T>
bool HasDuplicates(const engine::rx::ReactiveCollection<T>& list) {
    std::unordered_set<T> seen;
    for (const T& item : list) {
        if (!seen.insert(item).second) {
            return true;
        }
    }
    return false;
}

template <class T>
bool Contains(const engine::rx::ReactiveCollection<T>& list, const T& item) {
    for (const T& candidate : list) {
        if (candidate == item) {
            return true;
        }
    }
    return false;
}

class LateGameSoakTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy_file(std::filesystem::path(SourceDir()) /
                                       "tests/fixtures/headless/late-game.json",
                                   _folder.Path() / "SaveFile.json");
        engine::runtime::EngineOptions options;
        options.ContentRoot = SourceDir() + "/content";
        options.DataDir = _folder.Path();
        _engine = std::make_unique<engine::runtime::Engine>(_driver, options);
        auto transport = std::make_unique<engine::io::FakeHttpTransport>();
        for (int i = 0; i < 3; ++i) {
            transport->EnqueueFailure(engine::io::HttpResultKind::ConnectionError, "offline");
        }
        App::GameHostOptions hostOptions;
        hostOptions.Transport = std::move(transport);
        _host = std::make_unique<App::GameHost>(*_engine, std::move(hostOptions));
        _engine->LoadContent([this](auto&, auto&) { _host->RegisterContentTypes(); });
        _host->Start();
        _engine->Loop().RunSeconds(5.0);
        ASSERT_NE(_host->Contexts().StageContext(), nullptr) << "the stage did not start";
        _yardLeft = Get<App::Junkyard::JunkyardState>().JunkVehiclesInYard.ObserveRemove().Subscribe(
            [this](const auto& removed) {
                if (removed.Value->HasPartsRemaining()) {
                    ADD_FAILURE() << "vehicle " << removed.Value->Id()
                                  << " left the yard with parts left, minute " << _minute;
                }
                _stripped.insert(removed.Value->Id());
            });
    }

    template <class T>
    T& Get() {
        return _host->Contexts().StageContext()->Resolve<T>();
    }

    template <class TPool>
    void ExpectBounded(const char* name) {
        EXPECT_LT(Get<TPool>().NumTotal(), PoolViewsAtMost) << name << " at minute " << _minute;
    }

    void CheckYardSpots() {
        auto& yard = Get<App::Junkyard::JunkyardState>();
        EXPECT_FALSE(HasDuplicates(yard.YardAvailableSpots))
            << "a yard spot is free twice, minute " << _minute;
        std::set<std::int64_t> held;
        for (App::YardSpotComponent* spot : yard.YardSpots) {
            const std::int64_t vehicle = spot->JunkVehicleId();
            if (vehicle == 0) {
                continue;
            }
            EXPECT_FALSE(Contains(yard.YardAvailableSpots, spot))
                << "yard spot " << spot->Id() << " is free and holds vehicle " << vehicle << ", minute "
                << _minute;
            EXPECT_TRUE(held.insert(vehicle).second)
                << "vehicle " << vehicle << " stands in two yard spots, minute " << _minute;
        }
        for (App::YardSpotComponent* spot : yard.YardAvailableSpots) {
            EXPECT_TRUE(Contains(yard.YardSpots, spot)) << "a free yard spot the yard does not have";
        }
    }

    void CheckPlaces() {
        auto& yard = Get<App::Junkyard::JunkyardState>();
        const auto freeSubset = [this](const auto& free, const auto& all, const char* what) {
            EXPECT_FALSE(HasDuplicates(free)) << what << ": a place is free twice, minute " << _minute;
            EXPECT_LE(free.Count(), all.Count()) << what;
            for (const auto& place : free) {
                EXPECT_TRUE(Contains(all, place)) << what << ": a free place the lot does not have";
            }
        };
        freeSubset(yard.FreeParkingSpots, yard.ParkingSpots, "checkout parking");
        freeSubset(yard.PartsShopFreeParkingSpots, yard.PartsShopParkingSpots, "parts-shop parking");
        freeSubset(yard.AvailableUnloadingAreas, yard.UnloadingAreas, "unloading areas");
        EXPECT_LE(yard.FreeParkingSpots.Count(), yard.CountMaxParkingSpots.Value())
            << "more free checkout spots than open ones, minute " << _minute;
    }

    // A paid vehicle is in the yard, on its way there or stripped and crushed: one that still had parts
    // when last seen never just vanishes, and no vehicle is in the yard and in the pickup queue at once.
    void CheckVehicles() {
        auto& yard = Get<App::Junkyard::JunkyardState>();
        auto& market = Get<App::Marketplace::MarketplaceState>();
        std::map<std::int64_t, bool> present; // id -> has parts left
        std::set<std::int64_t> inYard;
        for (App::YardSpotComponent* spot : yard.YardSpots) {
            if (const auto& vehicle = spot->Data.JunkVehicle) {
                present[vehicle->Id()] = vehicle->HasPartsRemaining();
                inYard.insert(vehicle->Id());
            }
        }
        for (const auto& vehicle : yard.JunkVehiclesInYard) {
            present[vehicle->Id()] = vehicle->HasPartsRemaining();
            inYard.insert(vehicle->Id());
        }
        for (const auto& job : market.JunkPickupList) {
            if (job->JunkVehicle == nullptr) {
                continue;
            }
            EXPECT_EQ(inYard.count(job->JunkVehicle->Id()), 0u)
                << "vehicle " << job->JunkVehicle->Id() << " is in the yard and waits to be fetched, minute "
                << _minute;
            present[job->JunkVehicle->Id()] = job->JunkVehicle->HasPartsRemaining();
        }
        for (const auto& vehicle : market.JunkPickedUp) {
            present[vehicle->Id()] = vehicle->HasPartsRemaining();
        }
        for (const auto& [id, hadParts] : _lastSeen) {
            // Only a vehicle stripped bare leaves the yard (for the crusher); any other that is nowhere
            // to be found is lost.
            if (present.count(id) == 0 && _stripped.count(id) == 0) {
                ADD_FAILURE_AT(__FILE__, __LINE__) << "vehicle " << id << (hadParts ? " with parts left" : "")
                                                   << " is gone, minute " << _minute;
            }
        }
        _lastSeen = std::move(present);
    }

    void CheckMoney() {
        const float money = Get<App::StageState>().Money.Value();
        EXPECT_TRUE(std::isfinite(money)) << "minute " << _minute;
        EXPECT_GE(money, 0.0f) << "minute " << _minute;
    }

    // Every record leaves within the bound once the stage's customers leave at all; a customer view that
    // never finishes its visit keeps its record, and the manager's cap must then still hold the count.
    void CheckCustomers() {
        auto& customers = Get<App::Customers::CustomerState>().Customers;
        EXPECT_FALSE(HasDuplicates(customers)) << "minute " << _minute;
        EXPECT_LE(customers.Count(), CustomersAtMost) << "minute " << _minute;
        std::map<const AppData::Entities::Customer*, int> still;
        for (const auto& customer : customers) {
            const auto known = _customerSince.find(customer.get());
            still[customer.get()] = known != _customerSince.end() ? known->second : _minute;
        }
        for (const auto& [customer, since] : _customerSince) {
            _customersLeft += still.count(customer) == 0 ? 1 : 0;
        }
        if (_customersLeft > 0) {
            for (const auto& customer : customers) {
                const int since = still[customer.get()];
                EXPECT_LE(_minute - since, CustomerMinutesAtMost)
                    << "customer " << customer->Id << " has been here since minute " << since;
            }
        }
        _customerSince = std::move(still);
        EXPECT_FALSE(HasDuplicates(Get<App::Customers::ScrapVehicleState>().ScrapTrucksWaiting))
            << "a scrap truck waits twice, minute " << _minute;
    }

    void CheckPools() {
        ExpectBounded<App::TickTimer::Pool>("tick timers");
        ExpectBounded<App::TimeStepLoop::Pool>("step loops");
        ExpectBounded<App::ScrapCubeComponent::Pool>("scrap cubes");
        ExpectBounded<App::EntityNotification::Pool>("notifications");
        ExpectBounded<App::JunkVehicleBehavior::Pool>("junk vehicles");
        ExpectBounded<App::CustomerComponent::Pool>("customers");
    }

    tests::support::TempFolder _folder;
    engine::io::ScopedLogCapture _logs;
    engine::app::HeadlessDriver _driver;
    std::unique_ptr<engine::runtime::Engine> _engine;
    std::unique_ptr<App::GameHost> _host;
    int _minute = 0;
    std::map<std::int64_t, bool> _lastSeen;
    // Vehicles that left the yard list with no part left, on their way to the crusher.
    std::set<std::int64_t> _stripped;
    engine::rx::Subscription _yardLeft;
    std::map<const AppData::Entities::Customer*, int> _customerSince;
    int _customersLeft = 0;
};

TEST_F(LateGameSoakTest, TheStageKeepsItsBooksForHours) {
    const auto& start = Get<App::Junkyard::JunkyardState>();
    EXPECT_EQ(start.YardAvailableSpots.Count(), 0) << "the save fills every yard spot";
    EXPECT_EQ(start.JunkVehiclesInYard.Count(), start.YardSpots.Count());
    EXPECT_TRUE(_logs.Lines(engine::io::LogChannel::Error).empty());

    std::size_t logLines = 0;
    for (_minute = 1; _minute <= SimulatedMinutes && !HasFatalFailure(); ++_minute) {
        _logs.Clear();
        _engine->Loop().RunSeconds(60.0);
        CheckYardSpots();
        CheckPlaces();
        CheckVehicles();
        CheckMoney();
        CheckCustomers();
        CheckPools();
        for (const auto& line : _logs.Lines(engine::io::LogChannel::Error)) {
            ADD_FAILURE() << "minute " << _minute << ": " << line;
        }
        for (const auto& line : _logs.Lines()) {
            // Routine work (a tool worn by a part, a customer sent back to the line it knew) is
            // traced, not logged: a long session's log stays short.
            EXPECT_EQ(line.Text.find("tool used"), std::string::npos) << "minute " << _minute;
            EXPECT_EQ(line.Text.find("same as current destination"), std::string::npos) << "minute " << _minute;
        }
        logLines += _logs.Lines().size();
        if (HasFailure()) {
            break;
        }
    }
    EXPECT_LE(logLines, static_cast<std::size_t>(SimulatedMinutes) * 3) << "log lines in " << SimulatedMinutes << " minutes";
}

} // namespace
