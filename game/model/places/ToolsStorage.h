#pragma once

#include "game/model/places/Tool.h"
#include "game/shared/ItemStorage.h"

#include "engine/di/Inject.h"

#include <memory>
#include <vector>

namespace AppData {
struct ToolRentalSO;
}

namespace AppData::Entities {

// The tool rental's storage: containers unlock with the rental's level and share the storage upgrade's
// capacity.
class ToolsStorage final : public Quillaret::Common::ItemStorage<std::shared_ptr<Tool>> {
public:
    using Inject = engine::di::Inject<Configs::ToolRentalConfig&, engine::random::IRandom&>;
    ToolsStorage(Configs::ToolRentalConfig& config, engine::random::IRandom& random);

    // The stored tools whose health is below the asset's worn-out threshold, in container order.
    std::vector<std::shared_ptr<Tool>> GetWornOutTools() const;

private:
    std::shared_ptr<const ToolRentalSO> _so;
};

} // namespace AppData::Entities
