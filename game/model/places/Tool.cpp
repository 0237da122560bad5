/*
 * Builds a rental tool from its blueprint and an optional save record, and derives its health,
 * durability and speed from base values and the config's upgrades. A change of those upgrades runs
 * Refresh, which recalculates all derived values through the static formulas. Wear is kept apart
 * in DamageTaken, so it survives each recalculation and is what gets saved. Buying, renting and
 * the like are passed to the mediator as commands.
 */
#include "game/model/places/Tool.h"

#include "game/model/assets/ToolSO.h"
#include "game/model/configs/ToolRentalConfig.h"
#include "game/records/ToolSD.h"
#include "game/shared/Consts.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/mediator/Mediator.h"
#include "engine/rx/Operators.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"

#include <algorithm>
#include <tuple>

namespace AppData::Entities {

namespace {

// A grade other than Better or Best, even an unknown number, reads as Good.
std::string_view GradeName(App::Save::ToolGrade grade) {
    switch (grade) {
    case App::Save::ToolGrade::Better:
        return "Better";
    case App::Save::ToolGrade::Best:
        return "Best";
    default:
        return "Good";
    }
}

} // namespace

Tool::Tool(std::shared_ptr<const ToolSO> blueprint, const App::Save::ToolSD* saveData,
           engine::mediator::Mediator& mediator, App::IIdGenerator<std::int64_t>& idGenerator,
           Configs::ToolRentalConfig& config, engine::text::Localization& localization,
           Quillaret::Common::IFeatureLogger& logger)
    : _blueprint(std::move(blueprint))
    , _buyToolCommand(*this)
    , _rentToolCommand(*this)
    , _returnToolCommand(*this)
    , _scrapToolCommand(*this)
    , _useToolCommand(*this)
    , _mediator(mediator)
    , _logger(logger) {
    Id = idGenerator.GenerateId();
    // Reads go through _blueprint because the parameter has been moved from.
    Name = _blueprint->Name;
    RentalCost = _blueprint->RentalCost;
    PurchasePrice = _blueprint->Cost;
    Icon = _blueprint->Icon;
    Color = _blueprint->Color;
    Grade = saveData != nullptr ? saveData->Grade : _blueprint->Grade;
    // Saved damage is forced into 0 to 1, the range the health formula works in.
    DamageTaken.Set(saveData != nullptr ? std::clamp(saveData->Damage, 0.0f, 1.0f) : 0.0f);
    // Needs Grade and Name set first; a Better tool named Saw looks up "Tools.Better.Saw.Name".
    DisplayName = localization.Get("Tools." + std::string(GradeName(Grade)) + "." + Name + ".Name");
    // The base values must be in place before the subscription below, because Refresh reads them.
    _baseHealth = _blueprint->BaseHealth;
    _baseSpeed = _blueprint->BaseSpeed;
    _baseDurability = _blueprint->BaseDurability;

    _upgradesSubscription =
        engine::rx::CombineLatest(config.ToolQuality, config.ToolDurability, config.ToolPartRemovalSpeed,
                                  [](float q, float d, float s) { return std::make_tuple(q, d, s); })
            .Subscribe([this](const std::tuple<float, float, float>& values) {
                Refresh(std::get<0>(values), std::get<1>(values), std::get<2>(values));
            });
}

// The order matters: use damage is taken from the new durability, and ToolSpeed from the new
// seconds.
void Tool::Refresh(float quality, float durability, float removalSpeed) {
    Health.Set(CalcToolHealth(_baseHealth, DamageTaken.Value(), quality));
    Durability.Set(CalcToolDurability(_baseDurability, durability));
    _toolUseDamage = CalcToolUseDamage(Durability.Value());
    ToolSpeedSeconds.Set(CalcToolSpeedSeconds(_baseSpeed, removalSpeed));
    ToolSpeed.Set(CalcToolSpeed(ToolSpeedSeconds.Value()));
}

App::Save::ToolSD Tool::GetSaveData() const {
    App::Save::ToolSD record;
    record.Name = Name;
    record.Grade = Grade;
    record.Damage = DamageTaken.Value();
    return record;
}

// Like Rent, Return, Scrap and Use, this changes nothing itself: it sends its own command and
// returns the mediator's answer.
bool Tool::Buy() {
    return _mediator.Send(_buyToolCommand);
}

bool Tool::Rent() {
    return _mediator.Send(_rentToolCommand);
}

bool Tool::Return() {
    return _mediator.Send(_returnToolCommand);
}

bool Tool::Scrap() {
    return _mediator.Send(_scrapToolCommand);
}

bool Tool::Use() {
    return _mediator.Send(_useToolCommand);
}

// Wears the tool by one use but stops at 0.01 health: with a use damage of 0.1, health 0.5 drops
// to 0.4, and 0.05 drops only to 0.01.
void Tool::UseToRemovePart() {
    const float oldHealth = Health.Value();
    // Never above the old health: a tool already below the floor is not healed by using it.
    const float newHealth = std::min(oldHealth, std::clamp(oldHealth - _toolUseDamage, 0.01f, 1.0f));
    // The loss that really happened, 0.04 in the second case, not the full use damage; otherwise
    // DamageTaken would outgrow the lost health.
    const float damage = oldHealth - newHealth;
    // Every removed part wears a tool: a trace line, or the log grows by hundreds of lines an hour.
    if (_logger.IsTraceEnabled()) {
        _logger.Trace(engine::text::Format("tool used {0} oldHealth={1} newHealth={2} damage={3:P0}", Name,
                                           oldHealth, newHealth, damage));
    }
    // Both move by the same amount, so a later Refresh, which rebuilds health from DamageTaken,
    // keeps this wear.
    DamageTaken.Set(DamageTaken.Value() + damage);
    Health.Set(Health.Value() - damage);
}

int Tool::CompareTo(const Tool& other) const {
    return Id < other.Id ? -1 : (Id > other.Id ? 1 : 0);
}

float Tool::CalcToolSpeedSeconds(float baseSpeed, float toolSpeed) {
    // Upgrades can only shorten the time: base 4 with factor 0.5 gives 2, and a factor above 1
    // stays at 4. The max keeps the upper bound from falling below the lower one, which std::clamp
    // does not allow.
    return std::clamp(baseSpeed * toolSpeed, 0.0f, std::max(baseSpeed, 0.0f));
}

float Tool::CalcToolHealth(float baseHealth, float totalDamage, float toolQuality) {
    // Quality is capped before damage is taken off, so surplus quality cannot hide wear: base 0.8,
    // quality 1.5 and damage 0.3 give 1 - 0.3 = 0.7, not 0.9.
    return std::clamp(std::clamp(baseHealth * toolQuality, 0.0f, 1.0f) - totalDamage, 0.0f, 1.0f);
}

float Tool::CalcToolUseDamage(float durability) {
    // Durability 0.4 costs 0.06 per use; from 0.9 upwards the 0.01 minimum applies, so even a
    // perfect tool wears.
    return std::clamp(std::clamp(1.0f - durability, 0.0f, 1.0f) * 0.1f, 0.01f, 1.0f);
}

float Tool::CalcToolDurability(float baseDurability, float toolDurability) {
    return std::clamp(baseDurability * toolDurability, 0.0f, 1.0f);
}

float Tool::CalcToolSpeed(float toolSpeedSeconds) {
    // Turns seconds into a 0 to 1 rating where quicker is higher: 0 seconds gives 1, half the
    // slowest time 0.5, and the slowest time or longer 0.
    const float faster = App::Consts::TOOL_SLOWEST_SPEED - toolSpeedSeconds;
    return faster > 0.0f ? faster / App::Consts::TOOL_SLOWEST_SPEED : 0.0f;
}

} // namespace AppData::Entities
