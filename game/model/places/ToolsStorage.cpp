/*
 * Builds the rental's storage from the config and, on request, picks the worn tools out of its
 * containers. The config's asset is checked while the base class is being built, so a config
 * without one throws before the containers or the kept asset pointer exist.
 */
#include "game/model/places/ToolsStorage.h"

#include "game/model/assets/ToolRentalSO.h"
#include "game/model/configs/ToolRentalConfig.h"

#include <stdexcept>

namespace AppData::Entities {

namespace {
const ToolRentalSO& AssetOf(const Configs::ToolRentalConfig& config) {
    if (config.Upgrades == nullptr) {
        throw std::invalid_argument("ToolsStorage: the stage has no tool rental asset");
    }
    return *config.Upgrades;
}
} // namespace

ToolsStorage::ToolsStorage(Configs::ToolRentalConfig& config, engine::random::IRandom& random)
    : ItemStorage(AssetOf(config).Containers, config.ToolRentalLevel, config.ToolStorage, random)
    , _so(config.Upgrades) {}

std::vector<std::shared_ptr<Tool>> ToolsStorage::GetWornOutTools() const {
    std::vector<std::shared_ptr<Tool>> wornOut;
    for (const auto& container : Containers) {
        for (const auto& tool : container->Items) {
            // Strictly below: a tool exactly at the threshold is not listed.
            if (tool->Health.Value() < _so->WornOutToolHealth) {
                wornOut.push_back(tool);
            }
        }
    }
    return wornOut;
}

} // namespace AppData::Entities
