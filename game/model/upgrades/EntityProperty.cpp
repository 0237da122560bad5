/*
 * Computes the value an upgrade property has at a level and the line of text that shows it. The
 * upgrade first calls UpdatePropertyValue with the level it has, then UpdateDisplayValue with the
 * next one; the order matters because the text takes its difference from the Value just set. An
 * unknown format ends in an exception, not in an empty line.
 */
#include "game/model/upgrades/EntityProperty.h"

#include "game/model/upgrades/UpgradeCurve.h"
#include "game/model/upgrades/UpgradePropertySO.h"
#include "game/shared/GameCalc.h"

#include "engine/text/Format.h"

#include <cmath>
#include <stdexcept>

namespace AppData::Upgrades {

namespace {
constexpr std::string_view CurrentColor = "<color=#3399DB>";
// The plus sign is part of this text, so choosing the colour also chooses the sign.
constexpr std::string_view GainColor = "<color=#26AD60>+";
} // namespace

// The asset pointer is moved into the member declared last, after the others have read from it;
// the body must therefore go through _asset.
EntityProperty::EntityProperty(std::shared_ptr<const UpgradePropertySO> asset)
    : Curve(asset->Curve)
    , CustomCurve(asset->CustomCurve)
    , EndValue(asset->EndValue)
    , Format(asset->Format)
    , Icon(asset->Icon)
    , InlineTextIcon(asset->InlineTextIcon)
    , Name(asset->Name)
    , DisplayName(asset->DisplayName)
    , StartValue(asset->StartValue)
    , Units(asset->Units)
    , Value(asset->StartValue)
    , _asset(std::move(asset)) {
    // Until the first refresh the line shows the start of the property's own authored curve.
    DisplayValue.Set(CalcDisplayValue(0, _asset->Levels, true, true, true));
}

void EntityProperty::UpdatePropertyValue(std::int32_t level, std::int32_t upgradeLevels) {
    Value.Set(CalcProperty(StartValue, EndValue, level, upgradeLevels, Curve, CustomCurve.get()));
}

void EntityProperty::UpdateDisplayValue(std::int32_t level, std::int32_t upgradeLevels,
                                        bool isUpgradeAvailable) {
    DisplayValue.Set(CalcDisplayValue(level, upgradeLevels, isUpgradeAvailable, true, true));
}

// Static and free of side effects on the property, so CalcDisplayValue can work out the value at
// the next level while Value stays at the current one.
float EntityProperty::CalcProperty(float startValue, float endValue, std::int32_t level,
                                   std::int32_t upgradeLevels, UpgradeCurveType curveType,
                                   const std::vector<std::int32_t>* customCurve) {
    return CalcCurveValue(startValue, endValue, level, upgradeLevels, curveType, customCurve);
}

// The current value comes from Value, while level names the step to compare it with, so passing
// the current level here would show a gain of 0 once Value is up to date.
std::string EntityProperty::CalcDisplayValue(std::int32_t level, std::int32_t upgradeLevels,
                                             bool isUpgradeAvailable, bool extras, bool colors) const {
    using engine::text::Format;
    const std::string_view open = colors ? CurrentColor : std::string_view{};
    const float current = Value.Value();
    std::string currentText;
    // The using declaration above hides the member of the same name, so the member needs this->
    // here.
    switch (this->Format) {
    case DisplayValueFormat::Percent:
        currentText = Format("{0}{1:P0}</color>", open, current);
        break;
    case DisplayValueFormat::Currency:
        currentText = Format("{0}{1:C0}</color>", open, current);
        break;
    case DisplayValueFormat::Number:
        currentText = Format("{0}{1:N0}</color>", open, current);
        break;
    case DisplayValueFormat::Seconds:
    case DisplayValueFormat::InverseSeconds:
        currentText = Format("{0}{1:N0}s</color>", open, current);
        break;
    case DisplayValueFormat::PerMinute:
        currentText = std::string(open) + App::GameCalc::DisplayUnitsPerMin(current) + "</color>";
        break;
    default:
        FailFormat();
    }
    if (!extras) {
        return currentText;
    }
    const std::string_view step = colors && isUpgradeAvailable ? GainColor : CurrentColor;
    const float next = CalcProperty(StartValue, EndValue, level, upgradeLevels, Curve, CustomCurve.get());
    float shown = next;
    // The gain is shown without its direction: a time falling from 20 to 15 gives 5, just as a
    // rise from 10 to 15 does. Once nothing is left to buy, the caller's next level is the last
    // one, so the value there is shown whole and the equal current value is dropped.
    if (isUpgradeAvailable) {
        shown = std::fabs(next - current);
    } else {
        currentText.clear();
    }
    switch (this->Format) {
    case DisplayValueFormat::Percent:
        return Format("{0} {1} {2}{3:P0}", DisplayName, currentText, step, shown);
    case DisplayValueFormat::Currency:
        return Format("{0} {1} {2}{3:C0}", DisplayName, currentText, step, shown);
    case DisplayValueFormat::Number:
        return Format("{0} {1} {2}{3:N0}", DisplayName, currentText, step, shown);
    case DisplayValueFormat::Seconds:
    case DisplayValueFormat::InverseSeconds:
        return Format("{0} {1} {2}{3:N0}s", DisplayName, currentText, step, shown);
    case DisplayValueFormat::PerMinute:
        // The rate text carries its own unit ("2/min"); adding a plural "s" would double it.
        return DisplayName + " " + currentText + " " + std::string(step) +
               App::GameCalc::DisplayUnitsPerMin(shown);
    }
    // Other format values have already thrown in the first switch; as this call never returns, the
    // function needs no return after it.
    FailFormat();
}

// The constructor builds the display line too, so an asset with an unknown format fails when its
// property is created.
void EntityProperty::FailFormat() const {
    throw std::out_of_range(engine::text::Format("upgrade {0} has invalid format value of {1}", DisplayName,
                                                 static_cast<std::int32_t>(Format)));
}

} // namespace AppData::Upgrades
