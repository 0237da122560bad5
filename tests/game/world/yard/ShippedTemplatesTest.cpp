/*
 * Holds the shipped templates against the shipped stage data, so that content added on one side
 * without the other fails here. Vehicle blueprints are read from the stage files, their part names
 * are turned into mesh names, and the vehicle view must have a model with these meshes for each
 * blueprint. The desk templates are checked for their component and its outline.
 */
#include "game/model/vehicles/JunkVehicle.h"
#include "game/world/yard/CashierComponent.h"
#include "game/world/yard/JunkVehicleBehavior.h"
#include "tests/game/world/yard/YardViewStage.h"

#include "engine/content/ContentNode.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace App::Tests {
namespace {

// The two things a model is matched by: the blueprint's name, which must equal the model's, and
// its part names.
struct Blueprint {
    std::string Name;
    std::vector<std::string> Parts;
};

// Every vehicle blueprint of the shipped stages, read straight from their files.
std::vector<Blueprint> ShippedVehicles() {
    std::vector<Blueprint> found;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(WorldSourceRoot() / "content/stages")) {
        if (entry.path().extension() != ".json")
            continue;
        const auto file = engine::content::ContentNode::Load(entry.path());
        // The default for a missing type lets untyped files drop out quietly, along with those of
        // other types.
        if (!file.IsObject() || file.GetString("type", "") != "JunkVehicleSO")
            continue;
        Blueprint blueprint{file.GetString("Name"), {}};
        // Keeps the last piece of the asset path, so "x/y/Hood" becomes "Hood", the form used by
        // the part name map.
        for (const auto& part : file.Get("Parts").Items())
            blueprint.Parts.push_back(std::filesystem::path(part.GetString("asset")).filename().string());
        found.push_back(std::move(blueprint));
    }
    return found;
}

// Searches the map backwards, from part name to mesh name, and returns the first match. An unknown
// part gives an empty view, which callers must check. The result refers to text held by the map
// and does not own it.
std::string_view MeshOfPart(std::string_view part) {
    for (const auto& [mesh, name] : AppData::Entities::JunkVehicle::PartNameMap)
        if (name == part)
            return mesh;
    return {};
}

TEST(ShippedTemplatesTest, TheVehicleViewHasAModelForEveryShippedVehicleWithItsPartMeshes) {
    YardViewStage stage;
    auto& object = stage.Instantiate(*stage.LoadTemplate("JunkVehicle"));
    auto* view = object.GetComponent<JunkVehicleBehavior>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(object.Layer(), stage.Layers.IndexOf(JunkVehicleBehavior::Layer));
    EXPECT_NE(object.GetComponent<engine::physics::BoxCollider>(), nullptr) << "a tap must find the view";

    const auto vehicles = ShippedVehicles();
    // Without this, a moved folder or a renamed type would leave the loop with nothing to check
    // and the test would pass.
    ASSERT_FALSE(vehicles.empty());
    for (const Blueprint& vehicle : vehicles) {
        SCOPED_TRACE(vehicle.Name);
        const auto* parts = view->ModelParts(vehicle.Name);
        ASSERT_NE(parts, nullptr);
        const auto model = std::find_if(view->Models.begin(), view->Models.end(),
                                        [&](const auto* m) { return m->Name() == vehicle.Name; });
        ASSERT_NE(model, view->Models.end());
        auto* body = (*model)->GetComponent<engine::render::MeshRenderer>();
        // Fatal, because the material lookup goes through this pointer.
        ASSERT_NE(body, nullptr);
        // The vehicle's colour is put on the material of this name, so a body without it could not
        // be tinted.
        EXPECT_NE(body->FindMaterial("Car"), nullptr);
        EXPECT_NE((*model)->GetComponent<engine::render::Outline>(), nullptr);
        for (const std::string& part : vehicle.Parts) {
            const std::string_view mesh = MeshOfPart(part);
            ASSERT_FALSE(mesh.empty()) << part << " has no mesh name";
            // The view switches parts on and off by mesh name, so a part without its mesh could
            // not be shown or hidden.
            EXPECT_TRUE(parts->count(mesh) == 1) << part << " needs the mesh " << mesh;
        }
    }
}

TEST(ShippedTemplatesTest, EveryDeskTemplateCarriesTheDeskViewWithAnOutline) {
    YardViewStage stage;
    for (const char* name : {"CheckoutCashier", "PartsShopCashier", "ToolRentalCashier"}) {
        SCOPED_TRACE(name);
        auto& object = stage.Instantiate(*stage.LoadTemplate(name));
        auto* desk = object.GetComponent<CashierComponent>();
        // Stops before the outline is read through a null desk.
        ASSERT_NE(desk, nullptr);
        EXPECT_NE(desk->Outline, nullptr);
    }
}

} // namespace
} // namespace App::Tests
