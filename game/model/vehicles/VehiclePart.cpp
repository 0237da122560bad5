/*
 * Builds a vehicle part from its blueprint asset, either new with a drawn condition and a value
 * derived from it, or restored from a save record, and turns it back into a record. The factory
 * methods differ in which of the vehicle and record pointers they pass, and the constructor
 * branches on null for each. Once the fields are set, the part subscribes to its own reactive
 * properties, so that picking progress drives completion and the three taker flags drive the
 * reserved flag.
 */
#include "game/model/vehicles/VehiclePart.h"

#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/records/VehiclePartSD.h"
#include "game/shared/IIdGenerator.h"

#include "engine/di/Container.h"
#include "engine/random/IRandom.h"
#include "engine/rx/Operators.h"
#include "engine/text/Localization.h"

#include <algorithm>

namespace AppData::Entities {

namespace {

// An empty vehicle name falls through to the record, but a record name that is present and empty
// is returned as it is.
std::string VehicleNameOf(const JunkVehicle* vehicle, const App::Save::VehiclePartSD* saveData) {
    if (vehicle != nullptr && !vehicle->Name.empty()) {
        return vehicle->Name;
    }
    if (saveData != nullptr && saveData->VehicleName.has_value()) {
        return *saveData->VehicleName;
    }
    return "N/A";
}

} // namespace

// The settings and the random source are kept by reference and must outlive the part; the vehicle
// and the record are read only during construction.
VehiclePart::VehiclePart(std::shared_ptr<const JunkVehiclePartSO> part, const App::PartSettings& settings,
                         const JunkVehicle* vehicle, const App::Save::VehiclePartSD* saveData,
                         Configs::MarketplaceConfig& marketplaceConfig,
                         App::Upgrades::UpgradeState& upgradeState,
                         App::IIdGenerator<std::int64_t>& idGenerator, engine::random::IRandom& random,
                         engine::text::Localization& localization)
    : _part(std::move(part))
    , _partSettings(settings)
    , _random(random) {
    VehicleId = vehicle != nullptr ? vehicle->Id() : idGenerator.GenerateId();
    VehicleName = VehicleNameOf(vehicle, saveData);

    Name = _part->Name;
    // The key uses the asset's name, not a saved one: an asset named "Door" looks up
    // "Vehicles.Parts.Door.Name".
    DisplayName = localization.Get("Vehicles.Parts." + _part->Name + ".Name");
    FontSprite = localization.Get(_part->SpriteName);
    Icon = _part->Icon;
    MaxPartValue = _part->ValueEnd;
    ScrapValue = _part->ScrapValue;

    if (saveData != nullptr) {
        Id = saveData->Id;
        // Saved parts are matched to their blueprint by name, so the two agree.
        Name = saveData->Name.value_or(Name);
        Value = saveData->Value;
        Condition = saveData->Condition;
        PickingProgress.Set(saveData->PickingProgress);
    } else {
        Id = idGenerator.GenerateId();
        // The condition must be drawn first, because the value below is computed from it.
        Condition =
            CalcCondition(marketplaceConfig.QualityProperty.Value(), upgradeState.StageProgressRx.Value());
        Value = CalcPartValue(MaxPartValue, ScrapValue, Condition);
    }

    _pickingSubscription = PickingProgress.Subscribe([this](float progress) {
        // Completion latches: this handler never sets it back when progress drops below 1 again.
        if (progress >= 1.0f && !PickingCompleted.Value()) {
            PickingCompleted.Set(true);
        }
    });
    // The reserved flag is derived, so a value set on it directly is overwritten when a taker flag
    // next changes.
    _reservedSubscription = engine::rx::CombineLatest(TakenByPlayer, TakenByManager, TakenByCustomer,
                                                      [](bool player, bool manager, bool customer) {
                                                          return player || manager || customer;
                                                      })
                                .Subscribe([this](bool reserved) { IsReserved.Set(reserved); });
}

// The taker flags are not stored, so a restored part starts with none of them set, while its
// picking progress carries over.
App::Save::VehiclePartSD VehiclePart::GetSaveData() const {
    App::Save::VehiclePartSD record;
    record.Condition = Condition;
    record.Id = Id;
    record.Name = Name;
    record.PickingProgress = PickingProgress.Value();
    record.Value = Value;
    record.VehicleId = VehicleId;
    record.VehicleName = VehicleName;
    return record;
}

ItemConditionType VehiclePart::CalcCondition(float quality, float stage) {
    return CalcCondition(_partSettings, quality, stage, _random.Value());
}

ItemConditionType VehiclePart::CalcCondition(const App::PartSettings& settings, float quality, float stage,
                                             float r) {
    const float qualityWeight = 1.0f - quality;
    const float stageWeight = 1.0f - stage;
    // Order matters, since the first match wins. With chance 0.4, quality 0.5, stage 0.5 and both
    // weights on, a is 0.2, b is 0.1 and the threshold 0.12; with both off it is 0.4 * 1.5 = 0.6.
    for (const auto& setting : settings.PartChances) {
        const float a = setting.WeighedByQuality ? setting.Chance * qualityWeight : 1.0f;
        const float b = setting.WeighedByStageProgress ? setting.Chance * stageWeight * 0.5f : 0.5f;
        if (r <= setting.Chance * (a + b)) {
            return setting.Type;
        }
    }
    // Reached when the draw exceeds every threshold, and also when the list of chances is empty.
    return settings.DefaultPartCondition;
}

float VehiclePart::CalcPartValue(float maxPartValue, float scrapValue, ItemConditionType condition) {
    // The position in the list sets the share: with a maximum of 100 and a scrap value of 10, Good
    // is 2/5 and gives 40, while Scrap gives 0 and is raised to 10. A condition not in the list
    // gets index 5, the full maximum.
    const auto found = std::find(_conditions.begin(), _conditions.end(), condition);
    const auto index = static_cast<float>(found - _conditions.begin());
    const float share = index / static_cast<float>(_conditions.size()) * maxPartValue;
    // A scrap value above the maximum would make clamp's bounds cross; the maximum wins then.
    return std::clamp(share, std::min(scrapValue, maxPartValue), maxPartValue);
}

std::shared_ptr<VehiclePart>
VehiclePart::Factory::CreateNewPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                    const App::PartSettings& settings, const JunkVehicle& vehicle) {
    // The cast gives the null its pointer type, which a bare nullptr would not carry through a
    // template's argument deduction.
    return _container.Instantiate<VehiclePart>(std::move(part), settings, &vehicle,
                                               static_cast<const App::Save::VehiclePartSD*>(nullptr));
}

std::shared_ptr<VehiclePart>
VehiclePart::Factory::CreateSavedPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                      const App::PartSettings& settings, const JunkVehicle& vehicle,
                                      const App::Save::VehiclePartSD& saveData) {
    return _container.Instantiate<VehiclePart>(std::move(part), settings, &vehicle, &saveData);
}

std::shared_ptr<VehiclePart>
VehiclePart::Factory::CreateStoredPart(std::shared_ptr<const JunkVehiclePartSO> part,
                                       const App::PartSettings& settings,
                                       const App::Save::VehiclePartSD& saveData) {
    return _container.Instantiate<VehiclePart>(std::move(part), settings,
                                               static_cast<const JunkVehicle*>(nullptr), &saveData);
}

} // namespace AppData::Entities
