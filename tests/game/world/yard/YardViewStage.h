/*
 * Gives view tests a yard whose objects come from real content. The constructor fills the
 * registries, LoadTemplate reads a template against them, and Instantiate puts a copy on the scene
 * of the wrapped rules stage and injects its components. Views builds its pool from those same
 * steps, while Vehicle makes entities that such views can show. Registration has to come before
 * the first template is loaded, which the constructor ensures.
 */
#pragma once

// The yard test stage with the shipped yard-view templates: a vehicle-view pool that makes its views
// from content/templates/JunkVehicle.json, and desk views from the desk templates.

#include "game/world/input/GameLayers.h"
#include "game/world/yard/CashierComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "game/world/yard/YardContent.h"
#include "tests/game/rules/jobs/YardTestStage.h"
#include "tests/game/world/support/WorldSourceRoot.h"

#include "engine/compose/SceneContexts.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentNode.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"
#include "engine/physics/PhysicsComponentTypes.h"
#include "engine/render/RenderComponentTypes.h"

#include <filesystem>
#include <memory>
#include <string>

namespace App::Tests {

// Member order matters here: the pool is declared last and so destroyed first, while the template,
// scene, container and injectors that it was built on still exist.
class YardViewStage {
public:
    YardViewStage() {
        GameLayers::Register(Layers);
        engine::render::RegisterRenderComponents(Components);
        engine::physics::RegisterPhysicsComponents(Components);
        RegisterYardContent(Components, Injectors);
    }

    std::shared_ptr<engine::content::Template> LoadTemplate(const std::string& name) {
        // The name is given without folder or extension: "CheckoutCashier" reads
        // content/templates/CheckoutCashier.json below the source root.
        const auto path = WorldSourceRoot() / "content/templates" / (name + ".json");
        const engine::content::ContentNode file = engine::content::ContentNode::Load(path);
        return engine::content::Template::FromContent(file.Get("root"), {Components, Layers, nullptr});
    }

    // A new copy of the template on the stage's scene, injected by the stage context.
    engine::core::SceneObject& Instantiate(const engine::content::Template& made,
                                           engine::core::Transform* parent = nullptr) {
        auto& container = Yard.Stage.Container();
        return made.Instantiate(Yard.Stage.Scene(), parent,
                                [this, &container](engine::core::Component& component) {
                                    // The callback receives the components of the new copy, and
                                    // Injectors fills each from the stage's container.
                                    Injectors.Inject(container, component);
                                });
    }

    JunkVehicleBehavior::Pool& Views() {
        // Built on first use, so tests that never ask for vehicle views do not load their
        // template. Later calls return the same pool.
        if (_views == nullptr) {
            _vehicleTemplate = LoadTemplate("JunkVehicle");
            // The factory captures this, so the stage must stay at its address for as long as the
            // pool is used.
            _views = std::make_unique<JunkVehicleBehavior::Pool>(
                Yard.Stage.Container(), [this](engine::di::Container&) {
                    auto& object = Instantiate(*_vehicleTemplate);
                    // The scene holds the new object, so the pool is told that the view is owned
                    // elsewhere.
                    return engine::di::MadeView<JunkVehicleBehavior>::OwnedElsewhere(
                        *object.GetComponent<JunkVehicleBehavior>());
                });
        }
        return *_views;
    }

    // A vehicle (a barn find: of the barn-find group) of that blueprint name, rebuilt from a record with
    // those parts on it.
    std::shared_ptr<AppData::Entities::JunkVehicle> Vehicle(std::int64_t id, const std::string& name,
                                                            std::initializer_list<const char*> parts,
                                                            const std::string& colour = "#336699",
                                                            bool barnFind = false) {
        Save::JunkVehicleSD record;
        record.Id = id;
        record.Name = name;
        record.ColorHex = colour;
        record.Cost = 1000.0f;
        int index = 0;
        for (const char* partName : parts) {
            Save::VehiclePartSD part;
            part.Name = partName;
            // Part ids derive from the vehicle id: vehicle 7 with three parts gets 700, 701 and
            // 702. Ids of different vehicles stay apart as long as none has more than 100 parts.
            part.Id = id * 100 + index++;
            part.Value = 20.0f;
            record.Parts.push_back(part);
        }
        if (barnFind) {
            // The category and the factory change together, so that the record agrees with the
            // type built from it. The result is returned through the common JunkVehicle pointer.
            record.Category = Save::JunkVehicleCategory::BarnFind;
            return Yard.Get<AppData::Entities::BarnFindJunkVehicle::Factory>().Create(&record);
        }
        return Yard.Get<AppData::Entities::JunkVehicle::Factory>().Create(&record);
    }

    // Public so that tests can reach the registries and the rules stage directly.
    engine::core::Layers Layers;
    engine::content::ComponentRegistry Components;
    engine::compose::ComponentInjectors Injectors;
    YardTestStage Yard;

private:
    std::shared_ptr<engine::content::Template> _vehicleTemplate;
    std::unique_ptr<JunkVehicleBehavior::Pool> _views;
};

} // namespace App::Tests
