/*
 * Rebuilds the record's single tool list from the rental's storage and its rented tools.
 */
#include "game/save/writers/ToolRentalRecordWriter.h"

#include "game/model/places/Tool.h"
#include "game/records/StageSD.h"
#include "game/rules/toolrental/ToolRentalState.h"

namespace App::Save {

void ToolRentalRecordWriter::Write(StageSD& stage) {
    stage.ToolStorage.clear();
    const auto& storage = _toolRental.ToolStorage();
    for (const auto& container : storage.Containers) {
        for (const auto& tool : container->Items) {
            stage.ToolStorage.push_back(tool->GetSaveData());
        }
    }
    // Appended to the same list as the stored tools, with nothing added here to tell the two
    // apart.
    for (const auto& tool : _toolRental.Rented) {
        stage.ToolStorage.push_back(tool->GetSaveData());
    }
}

} // namespace App::Save
