#pragma once

#include "game/records/IStageRecordWriter.h"

#include "engine/di/Inject.h"

namespace App::ToolRental {
class ToolRentalState;
}

namespace App::Save {

// The tool rental's tools: the stored ones container by container, then those out with customers, so a
// rented tool is back in the storage after a restart. The shop's offer is not kept.
class ToolRentalRecordWriter final : public IStageRecordWriter {
public:
    using Inject = engine::di::Inject<ToolRental::ToolRentalState&>;
    explicit ToolRentalRecordWriter(ToolRental::ToolRentalState& toolRental)
        : _toolRental(toolRental) {}
    void Write(StageSD& stage) override;

private:
    ToolRental::ToolRentalState& _toolRental;
};

} // namespace App::Save
