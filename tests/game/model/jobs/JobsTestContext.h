/*
 * Lets a test build trucks, crushers and jobs through their real factories while it decides by
 * hand what the yard holds. JobsTestContext registers the command handlers with the mediator and
 * gives the stage context a function that binds the context's own objects into the container.
 * Whatever Get resolves therefore reads the public Yard and Areas and leaves its commands in the
 * recorders, where the test can inspect them. Those objects are bound as existing instances, so
 * they have to outlive the container.
 */
#pragma once

// A stage context for the jobs and machines: the real service-area configuration and upgrade registry,
// real junk vehicles rebuilt from records, a straight-line path finder, a scene for transforms, and
// the yard, job-board and marketplace rules as recording handlers.

#include "game/composition/GameConfigInstaller.h"
#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/jobs/Crusher.h"
#include "game/model/jobs/ForkLift.h"
#include "game/model/jobs/ForkLiftJobs.h"
#include "game/model/jobs/IJobSources.h"
#include "game/model/jobs/IPathFinder.h"
#include "game/model/jobs/JobCommands.h"
#include "game/model/jobs/ScrapCube.h"
#include "game/model/jobs/SpawnAndParentJunkVehicle.h"
#include "game/model/jobs/TowTruck.h"
#include "game/model/jobs/TowTruckJob.h"
#include "game/model/jobs/TowTruckTasks.h"
#include "game/model/places/UnloadingArea.h"
#include "game/model/places/YardSpot.h"
#include "game/model/vehicles/ITrafficSpawnPoints.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/JunkVehicleSD.h"
#include "game/records/VehiclePartSD.h"
#include "game/shared/IdGenerator.h"
#include "tests/game/model/configs/ConfigTestSupport.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/Random.h"
#include "engine/rx/MessageBus.h"
#include "engine/tween/TweenManager.h"

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace AppData::Entities::Tests {

// The route has just its two ends, so its length is the plain distance between them, and equal
// points still give two entries.
class StraightPathFinder final : public IPathFinder {
public:
    std::vector<glm::vec3> FindRoute(const glm::vec3& from, const glm::vec3& to) override {
        return {from, to};
    }
};

// The list is a member because the interface returns a reference, which an empty temporary could
// not provide.
class NoSpawnPoints final : public ITrafficSpawnPoints {
public:
    const std::vector<glm::vec3>& SpawnPoints() const override { return _points; }

private:
    std::vector<glm::vec3> _points;
};

// Gives null for a customer line, so code run on this context must not need one.
class NoCustomerLines final : public ICircleCustomerLineFactory {
public:
    std::unique_ptr<ICustomerLine> Create(engine::core::Transform&) override { return nullptr; }
};

// The yard rules: unloading areas handed out in order, frees recorded.
class UnloadingAreas final
    : public engine::mediator::IRequestHandler<App::Junkyard::Commands::TakeUnloadingAreaCommand>,
      public engine::mediator::IRequestHandler<App::Junkyard::Commands::FreeUnloadingAreaCommand> {
public:
    std::shared_ptr<UnloadingArea> Handle(const App::Junkyard::Commands::TakeUnloadingAreaCommand&) override {
        // Taking the front of an empty deque is undefined, so this check comes first. Null is the
        // answer when no area is free.
        if (Free.empty())
            return nullptr;
        auto area = Free.front();
        Free.pop_front();
        return area;
    }
    // Notes the id and leaves Free alone. A test that wants the area handed out again has to put
    // it back itself.
    bool Handle(const App::Junkyard::Commands::FreeUnloadingAreaCommand& command) override {
        Freed.push_back(command.Id);
        return true;
    }
    std::deque<std::shared_ptr<UnloadingArea>> Free;
    std::vector<std::int64_t> Freed;
};

// Stores a copy of each command in the order sent and answers true, so it suits commands whose
// handler returns bool. Pointers inside a command still refer to the sender's objects.
template <class TCommand>
class Recorder final : public engine::mediator::IRequestHandler<TCommand> {
public:
    bool Handle(const TCommand& command) override {
        Sent.push_back(command);
        return true;
    }
    std::vector<TCommand> Sent;
};

class TestYardSpot final : public IYardSpotView {
public:
    TestYardSpot(std::int64_t id, glm::vec3 position) {
        _data.Id = id;
        _data.Position = position;
    }
    std::int64_t Id() const override { return _data.Id; }
    // Returns 0 for an empty spot, so test vehicles need ids other than 0; a search for vehicle 0
    // would find an empty spot.
    std::int64_t JunkVehicleId() const override {
        return _data.JunkVehicle != nullptr ? _data.JunkVehicle->Id() : 0;
    }
    glm::vec3 WorldPosition() const override { return _data.Position; }
    // The spot shares ownership of the vehicle. Passing null empties it again.
    void Hold(std::shared_ptr<JunkVehicle> vehicle) { _data.JunkVehicle = std::move(vehicle); }

private:
    YardSpot _data;
};

class TestScrapCube final : public IScrapCubeView {
public:
    TestScrapCube(std::unique_ptr<ScrapCube> cube, glm::vec3 position)
        : _cube(std::move(cube))
        , _position(position) {}
    const ScrapCube& Cube() const override { return *_cube; }
    // The view interface hands out a const cube; this gives tests the write access they need, for
    // example to set SourceCrusher.
    ScrapCube& MutableCube() { return *_cube; }
    glm::vec3 WorldPosition() const override { return _position; }
    bool IsSpawned() const override { return true; }
    // The jobs only read where a cube lies; moving it is the world's business.
    engine::core::Transform& ViewTransform() override { throw std::logic_error("a test cube has no view"); }

private:
    std::unique_ptr<ScrapCube> _cube;
    glm::vec3 _position;
};

// One object serves as job source, crusher fleet and scrap pile, so all jobs see the same yard.
// Spots and Cubes hold raw pointers, and their owner must keep the objects alive while a factory
// may read them.
class TestYard final : public IYardJobSources, public ICrusherFleet, public IScrapPile {
public:
    const std::vector<std::shared_ptr<JunkVehicle>>& YardVehicles() const override { return Vehicles; }
    // Returns the first spot whose vehicle id matches. Null is a normal answer and means the
    // vehicle stands in no spot.
    IYardSpotView* YardSpotHolding(std::int64_t vehicleId) const override {
        for (IYardSpotView* spot : Spots)
            if (spot->JunkVehicleId() == vehicleId)
                return spot;
        return nullptr;
    }
    // The newest cube is the one added last. The check is needed because back() on an empty vector
    // is undefined.
    IScrapCubeView* NewestScrapInCrusher() const override { return Cubes.empty() ? nullptr : Cubes.back(); }
    const std::vector<std::shared_ptr<Crusher>>& Crushers() const override { return CrusherList; }
    glm::vec3 ScrapPilePosition() const override { return Pile; }

    std::vector<std::shared_ptr<JunkVehicle>> Vehicles;
    std::vector<IYardSpotView*> Spots;
    std::vector<IScrapCubeView*> Cubes;
    std::vector<std::shared_ptr<Crusher>> CrusherList;
    // Far from the crushers used in the tests, so a destination here cannot be mistaken for one of
    // them.
    glm::vec3 Pile{100.0f, 0.0f, 100.0f};
};

class JobsTestContext {
public:
    using Stage = Configs::Tests::StageContext;

    JobsTestContext() {
        // The names Hood and Pickup are repeated in the records that Vehicle builds, and both
        // places have to agree for the record to fit this blueprint. The part value of 20 used
        // there lies between the 10 and 100 set here.
        _part->Name = "Hood";
        _part->ValueStart = 10.0f;
        _part->ValueEnd = 100.0f;
        _blueprint->Name = "Pickup";
        _blueprint->Parts = {_part};
        // The same Areas object is registered twice, once for each command it handles.
        _mediator.Register<App::Junkyard::Commands::TakeUnloadingAreaCommand>(Areas, "UnloadingAreas");
        _mediator.Register<App::Junkyard::Commands::FreeUnloadingAreaCommand>(Areas, "UnloadingAreas");
        _mediator.Register<App::Jobs::Commands::AddUnloadVehicleJobCommand>(UnloadJobs, "UnloadJobs");
        _mediator.Register<App::Marketplace::Commands::RemovePickupCommand>(Pickups, "Pickups");
        // The function captures this and the container keeps references to members, so a context
        // must stay where it was built and not be copied or moved. Jobs, trucks and machines come
        // from the factories bound at its end, one of each per container.
        Configs.Extra = [this](engine::di::Container& c) {
            c.Bind<App::IIdGenerator<std::int64_t>>().FromInstance(Ids);
            c.Bind<engine::mediator::Mediator>().FromInstance(_mediator);
            c.Bind<engine::rx::MessageBus>().FromInstance(Bus);
            c.Bind<IPathFinder>().FromInstance(_pathFinder);
            c.Bind<ITrafficSpawnPoints>().FromInstance(_spawnPoints);
            c.Bind<ICircleCustomerLineFactory>().FromInstance(_customerLines);
            c.Bind<App::PartSettings>().FromInstance(_partSettings);
            c.Bind<engine::random::IRandom>().FromInstance(_random);
            c.Bind<engine::tween::TweenManager>().FromInstance(_tweens);
            c.Bind<VehiclePart::Factory>().AsSingle();
            // The same Yard is bound under three interfaces, so whatever a test puts in it is
            // visible through each of them.
            c.Bind<IYardJobSources, ICrusherFleet, IScrapPile>().FromInstance(Yard);
            c.Bind<NavigateTask::Factory>().AsSingle();
            c.Bind<PickupJunkVehicleTask::Factory>().AsSingle();
            c.Bind<WaitAtUnloadingAreaTask::Factory>().AsSingle();
            c.Bind<TowTruckJob::Factory>().AsSingle();
            c.Bind<TowTruck::Factory>().AsSingle();
            c.Bind<ForkLift::Factory>().AsSingle();
            c.Bind<Crusher::Factory>().AsSingle();
            c.Bind<ScrapCube::Factory>().AsSingle();
            c.Bind<ForkLiftJunkVehicleJob::Factory>().AsSingle();
            c.Bind<ForkLiftScrapVehicleJob::Factory>().AsSingle();
            c.Bind<ForkLiftScrapJob::Factory>().AsSingle();
            c.Bind<CrusherCrushVehicleJob::Factory>().AsSingle();
        };
    }

    template <class T>
    T& Get() {
        // Goes through the stage context, so it reaches the configs as well as the factories bound
        // above. The reference must not be used after the context is gone.
        return Configs.Get<T>();
    }

    // A vehicle rebuilt from a record: with `parts` hoods still on it, costing `cost`.
    std::shared_ptr<JunkVehicle> Vehicle(std::int64_t id, int parts = 1, float cost = 1000.0f,
                                         glm::vec3 position = glm::vec3(0.0f)) {
        // Building from a record fixes the number of parts exactly. With parts set to 0 the result
        // is an emptied vehicle, the kind a scrap vehicle job looks for.
        App::Save::JunkVehicleSD record;
        record.Id = id;
        record.Name = "Pickup";
        record.Cost = cost;
        for (int i = 0; i < parts; ++i) {
            App::Save::VehiclePartSD part;
            part.Name = "Hood";
            // Keeps part ids apart between vehicles: vehicle 500 with two hoods gets 50000 and
            // 50001. This holds for up to 100 parts per vehicle.
            part.Id = id * 100 + i;
            part.Value = 20.0f;
            record.Parts.push_back(part);
        }
        // The record is a local variable passed by address, so it is there for the construction
        // and gone when this method returns.
        std::shared_ptr<JunkVehicle> vehicle = Configs.Container().Instantiate<JunkVehicle>(
            std::shared_ptr<const JunkVehicleSO>(_blueprint), &record);
        // Set afterwards because the record built above carries no position.
        vehicle->Position = position;
        return vehicle;
    }

    // The scene owns the object, so the returned transform can be kept by address for as long as
    // the context lives.
    engine::core::Transform& Marker(std::string name, glm::vec3 position) {
        auto& object = _scene.CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object.GetTransform();
    }

    // The name must be that of an upgrade in the stage's assets, such as Crusher1, because the
    // crusher is created with that upgrade.
    std::shared_ptr<Crusher> MakeCrusher(std::string_view name, glm::vec3 staging) {
        auto& spawn = Marker(std::string(name), staging);
        std::shared_ptr<Crusher> crusher = Get<Crusher::Factory>().Create(spawn, Configs.Upgrade(name));
        // The crusher receives plain pointers to markers in the scene. Staging at (50, 0, 0) puts
        // the drop-off at (50, 0, 5), so a test can tell the two apart.
        crusher->StagingPosition = &Marker(std::string(name) + "Staging", staging);
        crusher->DropOff = &Marker(std::string(name) + "DropOff", staging + glm::vec3(0.0f, 0.0f, 5.0f));
        return crusher;
    }

    // Shared by everything that asks the container for ids, so a test can draw one before and
    // after a step to see whether the step used any.
    App::IdGenerator Ids;
    engine::rx::MessageBus Bus;
    UnloadingAreas Areas;
    Recorder<App::Jobs::Commands::AddUnloadVehicleJobCommand> UnloadJobs;
    Recorder<App::Marketplace::Commands::RemovePickupCommand> Pickups;
    TestYard Yard;

private:
    // Declared after the handlers registered with it, so it is destroyed before they are.
    engine::mediator::Mediator _mediator;
    StraightPathFinder _pathFinder;
    NoSpawnPoints _spawnPoints;
    NoCustomerLines _customerLines;
    App::PartSettings _partSettings;
    // The fixed seed makes each run draw the same numbers, so results that depend on chance can be
    // repeated.
    engine::random::Random _random{7};
    engine::tween::TweenManager _tweens;
    engine::core::Scene _scene{"Jobs"};
    std::shared_ptr<JunkVehicleSO> _blueprint = std::make_shared<JunkVehicleSO>();
    std::shared_ptr<JunkVehiclePartSO> _part = std::make_shared<JunkVehiclePartSO>();

public:
    // Last, so the context goes before everything bound into it.
    Stage Configs;
};

} // namespace AppData::Entities::Tests
