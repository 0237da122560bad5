#pragma once

#include "game/records/IStageRecordWriter.h"

#include "engine/di/Inject.h"

namespace App::PartsShop {
class PartsShopState;
}

namespace App::Save {

// The parts department's stock: the stored parts, container by container, then the picking queue in
// queue order. The desks in service come back from their upgrades' levels.
class PartsShopRecordWriter final : public IStageRecordWriter {
public:
    using Inject = engine::di::Inject<PartsShop::PartsShopState&>;
    explicit PartsShopRecordWriter(PartsShop::PartsShopState& partsShop)
        : _partsShop(partsShop) {}
    void Write(StageSD& stage) override;

private:
    PartsShop::PartsShopState& _partsShop;
};

} // namespace App::Save
