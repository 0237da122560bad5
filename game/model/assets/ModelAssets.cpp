/*
 * Teaches the asset database to build a StageSO from a content node, then passes the same database
 * on to the upgrade and configuration registrations.
 */
#include "game/model/assets/ModelAssets.h"

#include "game/model/assets/ConfigurationAssets.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeAssets.h"

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentNode.h"

#include <memory>

namespace AppData {

void RegisterModelAssets(engine::content::AssetDatabase& assets) {
    // The loader captures nothing, so the database can keep it after this function returns.
    assets.RegisterType<StageSO>(
        "StageSO", [](const engine::content::ContentNode& node, engine::content::IAssetResolver&) {
            auto stage = std::make_shared<StageSO>();
            stage->Icon = node.GetString("Icon", "");
            // StageNumber and Name are read without a fallback, unlike the other fields.
            stage->StageNumber = node.GetInt("StageNumber");
            stage->Name = node.GetString("Name");
            stage->Cost = node.GetFloat("Cost", 0.0f);
            stage->RequiredStars = node.GetInt("RequiredStars", 0);
            stage->Placeholder = node.GetBool("Placeholder", false);
            stage->Scene = node.GetString("Scene", "");
            return stage;
        });
    RegisterUpgradeAssets(assets);
    RegisterConfigurationAssets(assets);
}

} // namespace AppData
