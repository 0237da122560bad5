/*
 * Rebuilds the record's stored parts and picking queue from the live shop state, clearing each
 * list first so nothing from an earlier save remains.
 */
#include "game/save/writers/PartsShopRecordWriter.h"

#include "game/model/vehicles/VehiclePart.h"
#include "game/records/StageSD.h"
#include "game/rules/partsshop/PartsShopState.h"

namespace App::Save {

void PartsShopRecordWriter::Write(StageSD& stage) {
    stage.PartStorage.clear();
    for (const auto& container : _partsShop.PartStorage().Containers) {
        for (const auto& part : container->Items) {
            // Empty entries are skipped, so a part's index in the record can differ from its slot.
            if (part != nullptr) {
                stage.PartStorage.push_back(part->GetSaveData());
            }
        }
    }
    stage.PartsShopQueue.clear();
    for (const auto& part : _partsShop.PickingParts) {
        if (part != nullptr) {
            stage.PartsShopQueue.push_back(part->GetSaveData());
        }
    }
}

} // namespace App::Save
