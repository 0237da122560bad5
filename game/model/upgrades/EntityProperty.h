#pragma once

#include "game/model/upgrades/UpgradeCurveType.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/rx/ReactiveProperty.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace AppData {
struct UpgradePropertySO;
}

namespace AppData::Upgrades {

// A property of an upgrade at run time: its value at the upgrade's level, which every feature reads,
// and the line the upgrade screens show.
class EntityProperty {
public:
    using Inject = engine::di::Inject<>;
    using Factory = engine::di::Factory<EntityProperty, std::shared_ptr<const UpgradePropertySO>>;

    explicit EntityProperty(std::shared_ptr<const UpgradePropertySO> asset);
    EntityProperty(const EntityProperty&) = delete;
    EntityProperty& operator=(const EntityProperty&) = delete;

    const UpgradeCurveType Curve;
    const std::shared_ptr<const std::vector<std::int32_t>> CustomCurve;
    engine::rx::ReactiveProperty<std::string> DisplayValue;
    const float EndValue;
    const DisplayValueFormat Format;
    const std::string Icon;
    const std::string InlineTextIcon;
    const std::string Name;
    const std::string DisplayName;
    const float StartValue;
    const std::string Units;
    engine::rx::ReactiveProperty<float> Value;

    const UpgradePropertySO& Asset() const { return *_asset; }

    void UpdatePropertyValue(std::int32_t level, std::int32_t upgradeLevels);
    void UpdateDisplayValue(std::int32_t level, std::int32_t upgradeLevels, bool isUpgradeAvailable);

    static float CalcProperty(float startValue, float endValue, std::int32_t level,
                              std::int32_t upgradeLevels, UpgradeCurveType curveType,
                              const std::vector<std::int32_t>* customCurve);
    // The current value (blue) and, with `extras`, the step that the purchase of `level` adds (green
    // with a plus while it can be bought) or the final value once it cannot.
    std::string CalcDisplayValue(std::int32_t level, std::int32_t upgradeLevels, bool isUpgradeAvailable,
                                 bool extras, bool colors) const;

private:
    [[noreturn]] void FailFormat() const;

    std::shared_ptr<const UpgradePropertySO> _asset;
};

} // namespace AppData::Upgrades
