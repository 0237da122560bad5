/*
 * Binds a stage's configuration assets so that other code can resolve each by its type. The asset
 * set decides what is bound; the single Stage field counts only when there is no set. Assets that
 * are not given are left unbound, and the tutorial also depends on a setting looked up in the
 * container.
 */
#include "game/composition/StageInstaller.h"

#include "game/model/assets/AdvertisingSO.h"
#include "game/model/assets/BarnFindSO.h"
#include "game/model/assets/CardsSO.h"
#include "game/model/assets/CheckoutSO.h"
#include "game/model/assets/MarketplaceSO.h"
#include "game/model/assets/ParkingSO.h"
#include "game/model/assets/PartsDepartmentBotSO.h"
#include "game/model/assets/PartsDepartmentSO.h"
#include "game/model/assets/ServiceAreaSO.h"
#include "game/model/assets/StageAssets.h"
#include "game/model/assets/StageJunkVehiclesSO.h"
#include "game/model/assets/StageMissionsSO.h"
#include "game/model/assets/StageMusicSO.h"
#include "game/model/assets/StageSO.h"
#include "game/model/assets/StageToolsSO.h"
#include "game/model/assets/ToolRentalBotSO.h"
#include "game/model/assets/ToolRentalSO.h"
#include "game/model/assets/TutorialSO.h"
#include "game/model/assets/VehiclePartsSO.h"
#include "game/model/assets/YardManagerBotSO.h"
#include "game/model/assets/YardSO.h"

#include "engine/di/Container.h"

namespace App {

namespace {
// T follows from the field's pointer type, so each asset is bound under its own class. A null
// asset makes no binding at all, which lets code test for an optional asset with TryResolve.
template <class T>
void BindAsset(engine::di::Container& container, const std::shared_ptr<T>& asset) {
    if (asset) {
        container.Bind<T>().FromInstance(asset);
    }
}
} // namespace

void StageInstaller::InstallBindings(engine::di::Container& container) {
    // Once a set is given, the Stage field is ignored, even if the set's own Stage is null.
    if (!Assets) {
        BindAsset(container, Stage);
        return;
    }
    BindAsset(container, Assets->Stage);
    BindAsset(container, Assets->Advertising);
    BindAsset(container, Assets->BarnFind);
    BindAsset(container, Assets->Cards);
    BindAsset(container, Assets->Checkout);
    BindAsset(container, Assets->Marketplace);
    BindAsset(container, Assets->Parking);
    BindAsset(container, Assets->PartsDepartment);
    BindAsset(container, Assets->ServiceArea);
    BindAsset(container, Assets->ToolRental);
    BindAsset(container, Assets->Yard);
    BindAsset(container, Assets->Missions);
    BindAsset(container, Assets->YardManagerBot);
    BindAsset(container, Assets->PartsDepartmentBot);
    BindAsset(container, Assets->ToolRentalBot);
    BindAsset(container, Assets->JunkVehicles);
    BindAsset(container, Assets->Tools);
    BindAsset(container, Assets->Parts);
    BindAsset(container, Assets->Music);
    // Bound only on a stage that has a tutorial, and only while tutorials are on: the tutorial state
    // asks whether it is there.
    const auto* tutorials = container.TryResolve<AppData::TutorialSettings>();
    // Without any settings bound, tutorials count as on; only settings with Enabled false leave
    // the tutorial out. The lookup happens right now, so settings bound after this installer has
    // run would come too late.
    if (tutorials == nullptr || tutorials->Enabled) {
        BindAsset(container, Assets->Tutorial);
    }
}

} // namespace App
