/*
 * Builds a yard vehicle from a blueprint or a save record, keeps its parts, value and offer
 * figures in step, and lends the parts out to customers, the player and managers.
 * ChooseVehicleBlueprint runs first, and the constructor then fills Parts before it subscribes to
 * them. From then on a removed part or a changed reservation flag rebuilds the available list that
 * GetPart draws from. InitBehavior ties the vehicle to a pooled view and creates its customer
 * line; until then the line methods answer with fallbacks and DroppedInYard finds no meshes to
 * turn.
 */
#include "game/model/vehicles/JunkVehicle.h"

#include "game/model/assets/JunkVehiclePartSO.h"
#include "game/model/assets/JunkVehicleSO.h"
#include "game/model/assets/ProjectSettings.h"
#include "game/model/assets/StageJunkVehicleGroupSO.h"
#include "game/model/configs/MarketplaceConfig.h"
#include "game/model/vehicles/IJunkVehicleView.h"
#include "game/model/vehicles/ITrafficSpawnPoints.h"
#include "game/model/vehicles/TakePartByPlayerStartCommand.h"
#include "game/model/vehicles/YardPartsUpdatedCommand.h"
#include "game/records/JunkVehicleSD.h"
#include "game/records/VehiclePartSD.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/mediator/Mediator.h"
#include "engine/random/IRandom.h"
#include "engine/rx/Operators.h"
#include "engine/text/Localization.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace AppData::Entities {

namespace {

// The result is a segment of the localization key, so changing either text makes the name lookups
// use different keys.
std::string_view CategoryName(App::Save::JunkVehicleCategory category) {
    return category == App::Save::JunkVehicleCategory::BarnFind ? "BarnFind" : "JunkVehicle";
}

std::string_view BoolText(bool value) {
    return value ? "True" : "False";
}

// Gives 0 to 15, or -1 for a character that is no hex digit, so callers must test the sign before
// combining digits. 'b' and 'B' both give 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Part is matched against part names such as "Door1", not mesh names such as "Door_LF". Angle is
// in degrees, and its sign sets the side the part swings to.
struct DoorTurn {
    std::string_view Part;
    glm::vec3 Axis;
    float Angle;
};

// The opening of each movable part, in the order they open.
constexpr std::array<DoorTurn, 8> DoorTurns{{
    {"Hood", JunkVehicle::HOOD_OPEN, -JunkVehicle::HOOD_OPEN_ANGLE},
    {"Door1", JunkVehicle::DOOR_OPEN, JunkVehicle::DOOR_OPEN_ANGLE},
    {"Door2", JunkVehicle::DOOR_OPEN, -JunkVehicle::DOOR_OPEN_ANGLE},
    {"LamboDoor1", JunkVehicle::LAMBO_DOOR_OPEN, JunkVehicle::LAMBO_DOOR_ANGLE},
    {"LamboDoor2", JunkVehicle::LAMBO_DOOR_OPEN, JunkVehicle::LAMBO_DOOR_ANGLE},
    {"Door3", JunkVehicle::DOOR_OPEN, JunkVehicle::DOOR_OPEN_ANGLE},
    {"Door4", JunkVehicle::DOOR_OPEN, -JunkVehicle::DOOR_OPEN_ANGLE},
    {"Trunk", JunkVehicle::TRUNK_OPEN, JunkVehicle::TRUNK_OPEN_ANGLE},
}};

} // namespace

// The steps depend on their order: Name is needed for the load warnings, Parts must be full before
// the available list is built, and the subscriptions come last so that filling Parts does not
// trigger them.
JunkVehicle::JunkVehicle(std::shared_ptr<const JunkVehicleSO> blueprint,
                         const App::Save::JunkVehicleSD* record, Quillaret::Common::IFeatureLogger& logger,
                         App::IIdGenerator<std::int64_t>& idGenerator, engine::mediator::Mediator& mediator,
                         ITrafficSpawnPoints& trafficState, Configs::MarketplaceConfig& marketplaceConfig,
                         VehiclePart::Factory& partFactory, ICircleCustomerLineFactory& customerLineFactory,
                         App::PartSettings& partSettings, engine::random::IRandom& random,
                         engine::text::Localization& localization, engine::tween::TweenManager& tweens)
    : _blueprint(std::move(blueprint))
    , _logger(logger)
    , _idGenerator(idGenerator)
    , _mediator(mediator)
    , _trafficState(trafficState)
    , _marketplaceConfig(marketplaceConfig)
    , _partFactory(partFactory)
    , _customerLineFactory(customerLineFactory)
    , _partSettings(partSettings)
    , _random(random)
    , _tweens(tweens) {
    Name = _blueprint->Name;
    Category = _blueprint->Category;
    // A barn find's key reads "Vehicles.BarnFind.<Name>.Name"; the blueprint name is therefore
    // part of the text lookup as well as of the save record.
    DisplayName = localization.Get("Vehicles." + std::string(CategoryName(Category)) + "." + Name + ".Name");

    LoadedFromSave = record != nullptr;
    if (record != nullptr) {
        LoadSavedVehicle(*record);
    } else {
        RandomGenerateVehicle();
    }

    _partObjects.reserve(PartNameMap.size());
    _availableParts.reserve(static_cast<std::size_t>(Parts.Count()));
    // Removing a part hides its mesh and recounts both value and available parts. Cost, Condition
    // and Bargain are not touched here, so the offer figures stay as they were. The handler
    // captures this; _subscriptions is declared last in the class and so is the first member
    // destroyed.
    _subscriptions.Add(Parts.ObserveRemove().Subscribe([this](const auto& removed) {
        for (auto& [partName, mesh] : _partObjects) {
            if (partName == removed.Key) {
                mesh->SetActive(false);
            }
        }
        UpdatePartsValue();
        UpdateAvailableParts();
    }));
    // The first fill has to be explicit: the handlers react to later changes only.
    UpdateAvailableParts();
    // Each reservation flag change takes the part out of, or puts it back into, the available parts.
    for (const auto& entry : Parts) {
        // Skipping the first value avoids one rebuild per part while subscribing. Parts present at
        // this point are the ones watched; a part added to Parts later would need its own
        // subscription.
        _subscriptions.Add(
            engine::rx::Skip(entry.Value->IsReserved, 1).Subscribe([this](bool) { UpdateAvailableParts(); }));
    }
}

JunkVehicle::~JunkVehicle() = default;

// Each figure builds on the one before: the parts give the value, the value gives the cost, and
// value and cost give the estimates.
void JunkVehicle::RandomGenerateVehicle() {
    Color = RandomColor(_random);
    Position = RandomSpawnPoint();
    _id = _idGenerator.GenerateId();
    Year = _random.Range(_blueprint->YearStart, _blueprint->YearEnd);
    for (const auto& part : _blueprint->Parts) {
        // The part receives a vehicle still under construction. Name, DisplayName, Color, Year and
        // the id are set by now, but Cost and the estimates are not.
        Parts.Add(part->Name, _partFactory.CreateNewPart(part, _partSettings, *this));
    }
    UpdatePartsValue();
    const float partsValue = PartsValue.Value();
    Cost = CalcVehicleCost(partsValue, _random);
    // The upgrade value is read once, so a later purchase leaves the estimates of this vehicle
    // unchanged. Each estimate draws its own error.
    ConditionErrorRange = CalcUpgradeErrorRange(_marketplaceConfig.ConditionProperty.Value(), _random);
    Condition = CalcCondition(partsValue, _blueprint->MaxPrice, ConditionErrorRange);
    BargainErrorRange = CalcUpgradeErrorRange(_marketplaceConfig.BargainProperty.Value(), _random);
    Bargain = CalcBargain(partsValue, Cost, BargainErrorRange);
}

// Rebuilds identity, cost and parts from the record. Condition, Bargain and their error ranges are
// not set on this path and keep their initial 0.
void JunkVehicle::LoadSavedVehicle(const App::Save::JunkVehicleSD& record) {
    const auto color = record.ColorHex.has_value() ? ParseHtmlColor(*record.ColorHex) : std::nullopt;
    // A missing or malformed colour does not stop the load; the vehicle gets a random one instead.
    Color = color.has_value() ? *color : RandomColor(_random);
    _id = record.Id;
    Year = record.Year;
    YardId = record.YardId;
    Cost = record.Cost;
    for (const auto& saved : record.Parts) {
        // Parts are matched by name, so renaming a part in the blueprint drops it from older
        // saves. A saved part without a name matches nothing.
        const auto part =
            std::find_if(_blueprint->Parts.begin(), _blueprint->Parts.end(),
                         [&](const auto& p) { return saved.Name.has_value() && p->Name == *saved.Name; });
        if (part == _blueprint->Parts.end()) {
            // Losing a part the player paid for must show somewhere.
            _logger.Warning("JunkVehicle " + Name + ": saved part " + saved.Name.value_or("") +
                            " is not a part of the blueprint and was dropped");
            continue;
        }
        // Adding in record order keeps the saved order of the parts, even when the blueprint lists
        // them differently.
        Parts.Add((*part)->Name, _partFactory.CreateSavedPart(*part, _partSettings, *this, saved));
    }
    UpdatePartsValue();
    // The waiting position is not taken from the record, so a loaded vehicle may start at another
    // spawn point than before.
    Position = RandomSpawnPoint();
}

// The origin is a fallback for direct construction; ChooseVehicleBlueprint already refuses a stage
// without spawn points.
glm::vec3 JunkVehicle::RandomSpawnPoint() {
    const auto& points = _trafficState.SpawnPoints();
    return points.empty() ? glm::vec3(0.0f) : points[_random.Index(points.size())];
}

// Sums afresh instead of subtracting the removed part, so rounding errors do not build up.
// PartsValue is set once, after the sum, and observers see no partial totals.
void JunkVehicle::UpdatePartsValue() {
    float sum = 0.0f;
    for (const auto& entry : Parts) {
        sum += entry.Value->Value;
    }
    PartsValue.Set(sum);
}

// Rebuilds the list in place. Reserving or removing a part therefore invalidates iterators into
// AvailableParts(), and a caller must not do either while looping over it.
void JunkVehicle::UpdateAvailableParts() {
    _availableParts.clear();
    for (const auto& entry : Parts) {
        if (!entry.Value->IsReserved.Value()) {
            _availableParts.push_back(entry.Value);
        }
    }
}

// Joining before InitBehavior is logged as an error and gives the waiting position, so the caller
// still has somewhere to send the customer.
glm::vec3 JunkVehicle::EnterCustomerLine(std::int64_t id) {
    if (_customerLine == nullptr) {
        _logger.Error("JunkVehicle " + DisplayName + " has no customer line yet");
        return Position;
    }
    return _customerLine->EnterCustomerLine(id);
}

void JunkVehicle::ExitCustomerLine(std::int64_t id) {
    if (_customerLine != nullptr) {
        _customerLine->ExitCustomerLine(id);
    }
}

bool JunkVehicle::IsCustomerWaitingInLineById(std::int64_t id) const {
    return _customerLine != nullptr && _customerLine->IsCustomerWaitingInLineById(id);
}

// Counting 0 before the view link means HasPartsAvailableToPick is true then as soon as one part
// is free.
int JunkVehicle::CustomerLineLength() const {
    return _customerLine != nullptr ? _customerLine->CustomerLineLength() : 0;
}

float JunkVehicle::SpeedSeconds() const {
    return _customerLine != nullptr ? _customerLine->SpeedSeconds() : 0.0f;
}

// Returns a reference, hence the empty member as fallback. A reference taken before InitBehavior
// keeps pointing at that member and does not follow the real line.
const CustomerLinePositions& JunkVehicle::LinePositions() const {
    return _customerLine != nullptr ? _customerLine->LinePositions() : _noLinePositions;
}

// Subscribe after InitBehavior: the fallback property stays at the origin and is not forwarded to
// the line made later.
const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& JunkVehicle::WorldPositionEndOfLine() const {
    if (_customerLine != nullptr) {
        return _customerLine->WorldPositionEndOfLine();
    }
    return _noLineEnd;
}

// Must run before DroppedInYard, which turns the meshes collected here. A view without a model of
// this name leaves the mesh list empty, but the customer line is still made.
void JunkVehicle::InitBehavior(IJunkVehicleView& behavior) {
    JunkVehicleBehavior = &behavior;
    BehaviorTransform = &behavior.ViewTransform();
    _partObjects.clear();
    if (const VehicleModelParts* meshes = behavior.ModelParts(Name)) {
        for (const auto& [name, mesh] : *meshes) {
            const std::string_view objectName = name;
            // Translates the mesh name to the part name, for example "Wheel_RB" to "Wheel3".
            // Meshes outside the table are left as they are.
            const auto mapped =
                std::find_if(PartNameMap.begin(), PartNameMap.end(),
                             [objectName](const auto& entry) { return entry.first == objectName; });
            if (mapped == PartNameMap.end() || mesh == nullptr) {
                continue;
            }
            // The view is pooled, so its doors may still be open from an earlier vehicle.
            // DroppedInYard turns relative to the current rotation; without this reset a door at
            // 30 degrees would end at 60.
            mesh->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            // Sets both states, since a reused mesh may have been hidden when an earlier vehicle
            // lost that part.
            mesh->SetActive(Parts.ContainsKey(std::string(mapped->second)));
            // The stored name is a view into the static PartNameMap, so it outlives the vehicle.
            _partObjects.emplace_back(mapped->second, mesh);
        }
    }
    // Linking again replaces the line, and the old one is destroyed together with its record of
    // who was waiting.
    _customerLine = _customerLineFactory.Create(*BehaviorTransform);
}

// Call once per view link, because the turns are relative and a second call would open everything
// twice as far. Meshes of missing parts are turned too, but stay hidden.
void JunkVehicle::DroppedInYard() {
    for (const DoorTurn& turn : DoorTurns) {
        for (auto& [partName, mesh] : _partObjects) {
            if (partName != turn.Part) {
                continue;
            }
            engine::core::Transform& transform = mesh->GetTransform();
            if (LoadedFromSave) {
                // Multiplying on the right turns the part about its own local axis.
                transform.SetLocalRotation(transform.LocalRotation() *
                                           glm::angleAxis(glm::radians(turn.Angle), turn.Axis));
            } else {
                _tweens.LocalRotateBy(transform, turn.Axis, turn.Angle, 1.0f);
            }
        }
    }
}

// Looks a part up without reserving it. The match is by name within the available parts, so a part
// that is on the vehicle but reserved also gives null.
std::shared_ptr<VehiclePart> JunkVehicle::GetPart(const VehiclePart* part) {
    if (_availableParts.empty()) {
        _logger.Warning("JunkVehicle.GetPart: no available parts");
        return nullptr;
    }
    if (part == nullptr) {
        return _availableParts[_random.Index(_availableParts.size())];
    }
    for (const auto& available : _availableParts) {
        if (available->Name == part->Name) {
            return available;
        }
    }
    _logger.Warning("JunkVehicle.GetPart: part " + part->Name + " does not exist in vehicle " +
                    part->VehicleName);
    return nullptr;
}

// Lists all three flags, so the log shows which taker holds the part.
std::string JunkVehicle::ReservedMessage(std::string_view prefix, const VehiclePart& part) const {
    std::string message(prefix);
    message += part.DisplayName;
    message += " from ";
    message += part.VehicleName;
    message += " that is already reserved by ";
    message += "customer[" + std::string(BoolText(part.TakenByCustomer.Value())) + "] ";
    message += "player[" + std::string(BoolText(part.TakenByPlayer.Value())) + "] ";
    message += "manager[" + std::string(BoolText(part.TakenByManager.Value())) + "] ";
    return message;
}

// Picks at random and sets the flag directly; unlike the player and manager path, it sends nothing
// to the picking queue or the yard count.
std::shared_ptr<VehiclePart> JunkVehicle::CustomerReservePart() {
    auto part = GetPart(nullptr);
    if (part == nullptr) {
        _logger.Error("Customer tried to find part for vehicle " + DisplayName + " but found none");
        return nullptr;
    }
    // The available list should hold free parts only; this check keeps a part from getting two
    // takers if the list is ever out of step.
    if (part->IsReserved.Value()) {
        _logger.Error(ReservedMessage("Customer tried to reserve part ", *part));
        return nullptr;
    }
    part->TakenByCustomer.Set(true);
    return part;
}

// Shared by player and manager, who differ in the log text and in the flag, passed as a pointer to
// member. Nothing is changed on the vehicle here until the queue has accepted the part.
std::shared_ptr<VehiclePart>
JunkVehicle::ReserveByName(const std::string& name, std::string_view taker,
                           engine::rx::ReactiveProperty<bool> VehiclePart::*flag) {
    auto prefix = [taker] { return std::string(taker) + " tried to reserve part "; };
    // Searches all parts rather than the available ones, so that a reserved part and an unknown
    // name get different log messages.
    const auto* found = Parts.Find(name);
    if (found == nullptr) {
        _logger.Error(prefix() + name + " that does not exist for vehicle " + DisplayName);
        return nullptr;
    }
    // Holding a copy keeps the part alive even if a command handler removes it from Parts.
    std::shared_ptr<VehiclePart> part = *found;
    if (part->IsReserved.Value()) {
        _logger.Error(ReservedMessage(prefix(), *part));
        return nullptr;
    }
    // A part the picking queue refused must stay free, or nobody could ever take it.
    if (!_mediator.Send(App::PartsShop::Commands::TakePartByPlayerStartCommand(part))) {
        _logger.Error(prefix() + part->DisplayName + " from " + part->VehicleName +
                      " but the picking queue refused it");
        return nullptr;
    }
    ((*part).*flag).Set(true);
    // The queue recounted the yard before the flag made the part reserved; count it as taken now.
    _mediator.Send(App::Junkyard::Commands::YardPartsUpdatedCommand{});
    return part;
}

std::shared_ptr<VehiclePart> JunkVehicle::PlayerReservePart(const std::string& name) {
    return ReserveByName(name, "Player", &VehiclePart::TakenByPlayer);
}

std::shared_ptr<VehiclePart> JunkVehicle::ManagerReservePart(const std::string& partName) {
    return ReserveByName(partName, "Manager", &VehiclePart::TakenByManager);
}

std::vector<App::Save::VehiclePartSD> JunkVehicle::GetPartsSaveData() const {
    std::vector<App::Save::VehiclePartSD> records;
    records.reserve(static_cast<std::size_t>(Parts.Count()));
    // Reserved parts are saved as well, since they stay in Parts until RemovePart is called.
    for (const auto& entry : Parts) {
        records.push_back(entry.Value->GetSaveData());
    }
    return records;
}

// DisplayName and PartsValue are left out because loading derives them again from the blueprint
// and the parts.
App::Save::JunkVehicleSD JunkVehicle::GetSaveData() const {
    App::Save::JunkVehicleSD record;
    record.Id = _id;
    record.YardId = YardId;
    record.Name = Name;
    record.Year = Year;
    record.Category = Category;
    // LoadSavedVehicle reads this back through ParseHtmlColor, so the text must stay in the
    // "#RRGGBB" form or the colour is lost on loading.
    record.ColorHex = App::Save::JunkVehicleSD::ToColorHex(Color);
    record.Cost = Cost;
    record.Parts = GetPartsSaveData();
    return record;
}

// Parts worth 1000 cost between 50 and 1000, so a new vehicle is not offered above the value of
// its parts.
float JunkVehicle::CalcVehicleCost(float partsValue, engine::random::IRandom& random) {
    return random.Range(0.05f * partsValue, partsValue);
}

// Expects an upgrade value from 0 to 1. With 0.6 and a draw of 0.25 the result is 0.4 * 0.25 =
// 0.1.
float JunkVehicle::CalcUpgradeErrorRange(float upgradeValue, engine::random::IRandom& random) {
    return (1.0f - upgradeValue) * random.Range(0.0f, MAX_ERROR_RANGE);
}

// The error is subtracted, so it makes the vehicle look worse, not better. Parts worth 3000 of at
// most 5000 with an error of 0.1 give 0.6 - 0.1 = 0.5.
float JunkVehicle::CalcCondition(float partsValue, float maxVehicleValue, float errorRange) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(maxVehicleValue > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(partsValue / maxVehicleValue - errorRange, 0.0f, 1.0f);
}

// The share of the parts' value saved by buying, less the error: a cost of 400 for parts worth
// 1000 with an error of 0.1 gives 1 - 0.4 - 0.1 = 0.5.
float JunkVehicle::CalcBargain(float partsValue, float vehCost, float errorRange) {
    if (!(partsValue > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(1.0f - vehCost / partsValue - errorRange, 0.0f, 1.0f);
}

// The name is ignored when random is set, and the random source is untouched otherwise. The name
// search skips null entries.
std::shared_ptr<JunkVehicleSO> JunkVehicle::GetBluePrintVehicle(const StageJunkVehicleGroupSO& group,
                                                                std::string_view name, bool random,
                                                                engine::random::IRandom& randomSource) {
    const auto& list = group.JunkVehicles;
    if (list.empty()) {
        return nullptr;
    }
    if (random) {
        return list[randomSource.Index(list.size())];
    }
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto& vehicle) { return vehicle && vehicle->Name == name; });
    return found == list.end() ? nullptr : *found;
}

// Converts hue, saturation and value to RGB. A hue of 0.5 with the other two at 1 gives sector 3
// and f = 0, so p = 0, q = 1 and the colour is (0, 1, 1), cyan.
engine::math::Color JunkVehicle::RandomColor(engine::random::IRandom& random) {
    // Separate statements fix the order of the draws; as arguments of one call their order would
    // be unspecified.
    const float h = random.Value();
    const float s = random.Value();
    const float v = random.Value();
    // Hue 1 is the same red as hue 0. Unwrapped it would give sector 6 and land in the default
    // case as magenta.
    const float scaled = (h >= 1.0f ? 0.0f : h) * 6.0f;
    const int sector = static_cast<int>(std::floor(scaled));
    const float f = scaled - static_cast<float>(sector);
    const float p = v * (1.0f - s);
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    // In each sector one channel sits at v, one at p, and the third falls along q or rises along
    // t. The default case serves sector 5.
    switch (sector) {
    case 0:
        return {v, t, p, 1.0f};
    case 1:
        return {q, v, p, 1.0f};
    case 2:
        return {p, v, t, 1.0f};
    case 3:
        return {p, q, v, 1.0f};
    case 4:
        return {t, p, v, 1.0f};
    default:
        return {v, p, q, 1.0f};
    }
}

// Either digit case is accepted and alpha is always 1. "#FF8000" gives 1, 128 / 255 (about 0.502)
// and 0.
std::optional<engine::math::Color> JunkVehicle::ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') {
        return std::nullopt;
    }
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        // Channel i takes characters 1 + 2i and 2 + 2i; green, for example, is read from positions
        // 3 and 4.
        const int high = HexDigit(text[static_cast<std::size_t>(1 + 2 * i)]);
        const int low = HexDigit(text[static_cast<std::size_t>(2 + 2 * i)]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::math::Color{channels[0], channels[1], channels[2], 1.0f};
}

namespace detail {

// Refuses before anything is built, so the factory can return null instead of a half-made vehicle.
// The spawn points are checked for saved vehicles too, because loading also picks a position.
std::shared_ptr<const JunkVehicleSO> ChooseVehicleBlueprint(const StageJunkVehicleGroupSO& group,
                                                            const ITrafficSpawnPoints& trafficState,
                                                            const App::Save::JunkVehicleSD* record,
                                                            Quillaret::Common::IFeatureLogger& logger,
                                                            engine::random::IRandom& random) {
    // An empty list would give null further down as well; testing it here logs the real cause
    // instead of reporting a saved vehicle as dropped.
    if (group.JunkVehicles.empty()) {
        logger.Error("JunkVehicle cannot be made: the stage has no vehicle blueprints");
        return nullptr;
    }
    if (trafficState.SpawnPoints().empty()) {
        logger.Error("JunkVehicle cannot be made: the stage has no traffic spawn points");
        return nullptr;
    }
    if (record == nullptr) {
        return JunkVehicle::GetBluePrintVehicle(group, {}, true, random);
    }
    const std::string name = record->Name.value_or("");
    auto blueprint = JunkVehicle::GetBluePrintVehicle(group, name, false, random);
    if (blueprint == nullptr) {
        // A random stand-in would look like the saved vehicle but have other parts and another id.
        logger.Warning("JunkVehicle " + name +
                       " could not be loaded.  Blueprint Not found.  The saved vehicle is dropped");
    }
    return blueprint;
}

} // namespace detail

} // namespace AppData::Entities
