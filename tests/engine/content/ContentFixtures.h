/*
 * Supplies the asset types, the component and the wired registries that the content tests share.
 * ContentSet registers readers for Upgrade, Stage and Marker along with the template assets, so a
 * test can load a fixture folder straight away. The readers turn content nodes into objects and
 * get references through the resolver or the build context. FixturePath finds the fixture folders
 * on disk.
 */
#pragma once

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Template.h"
#include "engine/core/Layers.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::content::testing {

// The environment variable wins if set. Otherwise the root is three folders above this header's
// own: tests/engine/content, then up to the folder that holds tests. A relative __FILE__ makes
// that fallback depend on the working directory.
inline std::filesystem::path FixturePath(const std::string& relative) {
    const char* sourceDir = std::getenv("JUNKYARD_SOURCE_DIR");
    const std::filesystem::path root = sourceDir != nullptr
                                           ? std::filesystem::path(sourceDir)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../..";
    return root / "tests/fixtures/engine" / relative;
}

struct Upgrade {
    std::string Name;
    std::vector<int> Costs;
};

struct Stage {
    std::string Name;
    glm::vec4 Colour{1.0f};
    std::vector<std::shared_ptr<Upgrade>> Upgrades;
    std::shared_ptr<Template> Crate;
    // Stages pointing at each other in a ring would keep themselves alive through these shared
    // pointers. The database reports such a ring as a reference cycle.
    std::shared_ptr<Stage> Next;
};

// A component with one field of each kind a game component reads.
class Marker : public core::Component {
public:
    int Level = 0;
    core::SceneObject* Target = nullptr;
    std::shared_ptr<Upgrade> Boost;
    // Null by default, which keeps Awake silent. To record Awake, a test has to set it before the
    // component wakes.
    std::vector<std::string>* Journal = nullptr;

protected:
    void Awake() override {
        if (Journal != nullptr) {
            Journal->push_back("Awake " + Object().Name());
        }
    }
};

inline void RegisterTestTypes(AssetDatabase& assets, ComponentRegistry& components) {
    assets.RegisterType<Upgrade>("Upgrade", [](const ContentNode& asset, IAssetResolver&) {
        auto upgrade = std::make_shared<Upgrade>();
        upgrade->Name = asset.GetString("Name");
        const int levels = asset.GetInt("Levels");
        // Kept as a node so that a failure below is reported at the Costs field.
        const ContentNode costs = asset.Get("Costs");
        for (const ContentNode& cost : costs.Items()) {
            upgrade->Costs.push_back(cost.AsInt());
        }
        // With Levels 3 and two costs, 2 != 3 and the asset fails with "expected one cost per
        // level (3)".
        if (static_cast<int>(upgrade->Costs.size()) != levels) {
            costs.Fail("expected one cost per level (" + std::to_string(levels) + ")");
        }
        return upgrade;
    });
    assets.RegisterType<Stage>("Stage", [](const ContentNode& asset, IAssetResolver& resolver) {
        auto stage = std::make_shared<Stage>();
        stage->Name = asset.GetString("Name");
        // The current value, opaque white, doubles as the fallback when the field is absent.
        stage->Colour = asset.GetColor("Colour", stage->Colour);
        for (const ContentNode& item : asset.Get("Upgrades").Items()) {
            stage->Upgrades.push_back(resolver.Resolve<Upgrade>(item));
        }
        if (const auto crate = asset.Find("Crate")) {
            stage->Crate = resolver.Resolve<Template>(*crate);
        }
        if (const auto next = asset.Find("Next")) {
            stage->Next = resolver.Resolve<Stage>(*next);
        }
        return stage;
    });
    components.Register<Marker>(
        "Marker", [](Marker& marker, const ContentNode& fields, ComponentBuildContext& context) {
            marker.Level = fields.GetInt("Level", 0);
            if (const auto target = fields.Find("Target")) {
                // A target may be an object further down the tree, so it arrives through a
                // callback. The lambda holds marker by reference, so the component must stay at
                // its address until the callback has run.
                context.ObjectRef(*target, [&marker](core::SceneObject& object) { marker.Target = &object; });
            }
            if (const auto boost = fields.Find("Upgrade")) {
                marker.Boost = context.Asset<Upgrade>(*boost);
            }
        });
}

// The registries a content set needs, wired like the game wires them.
struct ContentSet {
    ContentSet() {
        LayerTable.Set(8, "Vehicle");
        RegisterTestTypes(Assets, Components);
        RegisterTemplateAssets(Assets, Components, LayerTable);
    }
    // The result points at this set's Assets, so it must not be used after the set is gone.
    ObjectTreeEnvironment Environment() { return {Components, LayerTable, &Assets}; }

    // Declared ahead of Assets, whose template support is registered with both tables, so Assets
    // is destroyed before them.
    core::Layers LayerTable;
    ComponentRegistry Components;
    AssetDatabase Assets;
};

} // namespace engine::content::testing
