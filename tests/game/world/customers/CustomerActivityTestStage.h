#pragma once

// A customer object as the errands see it, on the world test stage: a CustomerComponent with its
// figure (an animator on a child object), a walking follower that records what it is asked, and the
// activities under test injected from the stage's container with its real states and commands.

#include "game/model/places/Customer.h"
#include "game/world/CustomerComponent.h"
#include "game/world/agents/IPathFinder.h"
#include "game/world/customers/CustomerAI.h"
#include "game/world/customers/CustomerActivityInjection.h"
#include "game/world/customers/CustomerParkingAI.h"
#include "tests/game/world/support/WorldTestStage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Log.h"
#include "engine/random/ScriptedRandom.h"
#include "engine/render/Animator.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace App::Tests {

// A walking follower that only records: routed and straight destinations, and steps taken. It
// reports arrival when told to.
class RecordingWalker final : public engine::core::Component, public IPathFinder {
public:
    bool Travel() override {
        ++Steps;
        return Arrived;
    }
    void TravelToDirect(const glm::vec3& destination) override {
        Direct.push_back(destination);
        _completed.Set(false);
    }
    void TravelTo(const glm::vec3& destination) override {
        Routed.push_back(destination);
        _completed.Set(false);
    }
    void TravelTo(std::shared_ptr<std::vector<glm::vec3>>) override { _completed.Set(false); }
    std::vector<glm::vec3> FindRoute(const glm::vec3&, const glm::vec3& destination) override {
        return {destination};
    }
    engine::rx::ReactiveProperty<bool>& TravelCompleted() override { return _completed; }
    engine::rx::ReactiveProperty<float>& DistanceTraveled() override { return _distance; }
    engine::rx::BehaviorSubject<float>& TravelSpeed() override { return _speed; }
    glm::vec3 NextWayPoint() override { return glm::vec3(0.0f); }
    bool HasRoute() override { return !Arrived; }

    std::vector<glm::vec3> Routed;
    std::vector<glm::vec3> Direct;
    int Steps = 0;
    bool Arrived = true;

private:
    engine::rx::ReactiveProperty<bool> _completed{true};
    engine::rx::ReactiveProperty<float> _distance{0.0f};
    engine::rx::BehaviorSubject<float> _speed{10.0f};
};

struct CustomerObject {
    engine::core::SceneObject* Object = nullptr;
    CustomerComponent* Customer = nullptr;
    RecordingWalker* Walker = nullptr;
    engine::render::Animator* Figure = nullptr;
};

class CustomerActivityTestStage {
public:
    // With `scriptedDraws`, the errands' and the parkings' draws come from Draws (which a test fills);
    // everything else draws from the stage's seeded source.
    explicit CustomerActivityTestStage(bool scriptedDraws = false, RulesSceneLayout layout = {})
        : World(layout, {}) {
        if (scriptedDraws) {
            auto worldExtra = World.Stage().Extra;
            World.Stage().Extra = [this, worldExtra](engine::di::Container& stage) {
                if (worldExtra) {
                    worldExtra(stage);
                }
                stage.Bind<engine::random::IRandom>()
                    .FromInstance(Draws)
                    .WhenInjectedInto<CustomerAI, CustomerParkingAI>();
            };
        }
    }

    engine::di::Container& Container() { return World.Stage().Container(); }
    template <class T>
    T& Get() {
        return World.Get<T>();
    }
    template <class TCommand>
    auto Send(const TCommand& command) {
        return World.Send(command);
    }

    // A pooled customer object standing at `at`, its figure a child at its origin.
    CustomerObject MakeCustomer(const glm::vec3& at = {5.0f, 0.0f, 5.0f}) {
        Container();
        auto& scene = World.Stage().Scene();
        CustomerObject made;
        made.Object = &scene.CreateObject("Customer");
        made.Object->GetTransform().SetPosition(at);
        made.Walker = &made.Object->AddComponent<RecordingWalker>();
        made.Customer = &made.Object->AddComponent<CustomerComponent>();
        auto& figure = scene.CreateObject("Figure", &made.Object->GetTransform());
        figure.GetTransform().SetPosition(at);
        made.Figure = &figure.AddComponent<engine::render::Animator>();
        made.Customer->Animator = made.Figure;
        return made;
    }

    // Adds an activity to the customer object and runs its base's and its own initialisation.
    template <class TActivity, class TBase = CustomerAI>
    TActivity& Add(CustomerObject& customer) {
        auto& activity = customer.Object->AddComponent<TActivity>();
        InjectAfterBase<TBase>(Container(), activity);
        return activity;
    }

    // A visit of a new customer record on the object: its id and record, as the customer's spawn sets them.
    std::shared_ptr<AppData::Entities::Customer> Visit(CustomerObject& customer, bool partsShop,
                                                       bool hasVehicle = false) {
        std::shared_ptr<AppData::Entities::Customer> record =
            Get<AppData::Entities::Customer::Factory>().Create();
        record->PartsShop = partsShop;
        record->HasVehicle = hasVehicle;
        customer.Customer->CustomerMB = record;
        customer.Customer->Id = record->Id;
        return record;
    }

    // Lines of that channel logged so far containing `text`.
    int Logged(engine::io::LogChannel channel, std::string_view text) const {
        int count = 0;
        for (const auto& line : _log.Lines()) {
            if (line.Channel == channel && line.Text.find(text) != std::string::npos) {
                ++count;
            }
        }
        return count;
    }
    void ClearLog() { _log.Clear(); }

    engine::random::ScriptedRandom Draws;
    WorldTestStage World;

private:
    engine::io::ScopedLogCapture _log;
};

} // namespace App::Tests
