#pragma once

#include "game/model/vehicles/VehiclePart.h"
#include "game/shared/ItemStorage.h"

#include "engine/di/Inject.h"

#include <memory>

namespace AppData::Configs {
class PartsShopConfig;
}
namespace Blueprint::Stage1 {
class IJunkyardBP;
}

namespace AppData::Entities {

// The parts department's storage: its containers unlock with the department's level and share the
// storage upgrade's capacity.
class PartsStorage final : public Quillaret::Common::ItemStorage<std::shared_ptr<VehiclePart>> {
public:
    using Inject = engine::di::Inject<Blueprint::Stage1::IJunkyardBP&, Configs::PartsShopConfig&,
                                      engine::random::IRandom&>;
    PartsStorage(Blueprint::Stage1::IJunkyardBP& junkyardBP, Configs::PartsShopConfig& config,
                 engine::random::IRandom& random);
};

} // namespace AppData::Entities
