#pragma once

// A junk vehicle: generated from a blueprint of the stage or rebuilt from its save record, with its
// parts, its offer estimates, its customer line and its link to the pooled 3D view.
//   - JunkVehicle, its formulas and part reservations
//   - JunkVehicleFactory<T>: picks the blueprint, refuses what cannot be built

#include "game/model/places/ICustomerLine.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/records/JunkVehicleCategory.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/math/Color.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/rx/ReactiveDictionary.h"
#include "engine/rx/ReactiveProperty.h"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace App {
struct PartSettings;
template <typename T>
class IIdGenerator;
} // namespace App
namespace App::Save {
struct JunkVehicleSD;
struct VehiclePartSD;
} // namespace App::Save
namespace AppData {
struct JunkVehicleSO;
struct StageJunkVehicleGroupSO;
} // namespace AppData
namespace AppData::Configs {
class MarketplaceConfig;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::core {
class SceneObject;
class Transform;
} // namespace engine::core
namespace engine::mediator {
class Mediator;
}
namespace engine::random {
class IRandom;
}
namespace engine::text {
class Localization;
}
namespace engine::tween {
class TweenManager;
}

namespace AppData::Entities {

class IJunkVehicleView;
class ITrafficSpawnPoints;
template <class TVehicle>
class JunkVehicleFactory;

class JunkVehicle : public ICustomerLine {
public:
    using Factory = JunkVehicleFactory<JunkVehicle>;
    using Inject =
        engine::di::Inject<Quillaret::Common::IFeatureLogger&, App::IIdGenerator<std::int64_t>&,
                           engine::mediator::Mediator&, ITrafficSpawnPoints&, Configs::MarketplaceConfig&,
                           VehiclePart::Factory&, ICircleCustomerLineFactory&, App::PartSettings&,
                           engine::random::IRandom&, engine::text::Localization&,
                           engine::tween::TweenManager&>;
    using PartMap = engine::rx::ReactiveDictionary<std::string, std::shared_ptr<VehiclePart>>;

    // A vehicle that is in no yard spot.
    static constexpr std::int64_t NoYardSpot = -1;
    static constexpr float MAX_ERROR_RANGE = 0.5f;
    static constexpr float HOOD_OPEN_ANGLE = 45.0f;
    static constexpr float DOOR_OPEN_ANGLE = 30.0f;
    static constexpr float TRUNK_OPEN_ANGLE = 45.0f;
    static constexpr float LAMBO_DOOR_ANGLE = 45.0f;
    static constexpr glm::vec3 HOOD_OPEN{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 DOOR_OPEN{0.0f, 0.0f, 1.0f};
    static constexpr glm::vec3 TRUNK_OPEN{1.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 LAMBO_DOOR_OPEN{1.0f, 0.0f, 0.0f};
    // Mesh object of a car model -> the part it shows.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 26> PartNameMap{{
        {"Hood", "Hood"},
        {"Trunk", "Trunk"},
        {"LamboDoor_LF", "LamboDoor1"},
        {"LamboDoor_RF", "LamboDoor2"},
        {"Door_LF", "Door1"},
        {"Door_RF", "Door2"},
        {"Door_LB", "Door3"},
        {"Door_RB", "Door4"},
        {"Wheel_LB", "Wheel1"},
        {"Wheel_LF", "Wheel2"},
        {"Wheel_RB", "Wheel3"},
        {"Wheel_RF", "Wheel4"},
        {"Engine4Cylinder", "Engine4Cylinder"},
        {"Engine6Cylinder", "Engine6Cylinder"},
        {"Engine8Cylinder", "Engine8Cylinder"},
        {"Engine10Cylinder", "Engine10Cylinder"},
        {"Engine12Cylinder", "Engine12Cylinder"},
        {"TransmissionAutomatic", "TransmissionAutomatic"},
        {"Transmission4Speed", "Transmission4Speed"},
        {"Transmission5Speed", "Transmission5Speed"},
        {"Transmission6Speed", "Transmission6Speed"},
        {"Seat1", "Seat1"},
        {"Seat2", "Seat2"},
        {"Seat3", "Seat3"},
        {"Seat4", "Seat4"},
        {"Battery", "Battery"},
    }};

    // Without a record the vehicle is generated from the blueprint; with one it is rebuilt, keeping the
    // saved parts the blueprint still has. The factory picks the blueprint.
    JunkVehicle(std::shared_ptr<const JunkVehicleSO> blueprint, const App::Save::JunkVehicleSD* record,
                Quillaret::Common::IFeatureLogger& logger, App::IIdGenerator<std::int64_t>& idGenerator,
                engine::mediator::Mediator& mediator, ITrafficSpawnPoints& trafficState,
                Configs::MarketplaceConfig& marketplaceConfig, VehiclePart::Factory& partFactory,
                ICircleCustomerLineFactory& customerLineFactory, App::PartSettings& partSettings,
                engine::random::IRandom& random, engine::text::Localization& localization,
                engine::tween::TweenManager& tweens);
    ~JunkVehicle() override;
    JunkVehicle(const JunkVehicle&) = delete;
    JunkVehicle& operator=(const JunkVehicle&) = delete;

    std::string Name;
    App::Save::JunkVehicleCategory Category = App::Save::JunkVehicleCategory::JunkVehicle;
    std::string DisplayName;
    engine::math::Color Color;
    float Cost = 0.0f;
    float Bargain = 0.0f;
    float BargainErrorRange = 0.0f;
    float Condition = 0.0f;
    float ConditionErrorRange = 0.0f;
    // The parts still on the vehicle, in blueprint (or record) order.
    PartMap Parts;
    engine::rx::ReactiveProperty<float> PartsValue{0.0f};
    IJunkVehicleView* JunkVehicleBehavior = nullptr;
    engine::core::Transform* BehaviorTransform = nullptr;
    // Where the vehicle waits to be fetched.
    glm::vec3 Position{0.0f};
    std::int64_t YardId = NoYardSpot;
    std::int64_t Year = 0;
    bool LoadedFromSave = false;

    const JunkVehicleSO& Blueprint() const { return *_blueprint; }
    // The parts of Parts that nobody has reserved, in Parts order.
    const std::vector<std::shared_ptr<VehiclePart>>& AvailableParts() const { return _availableParts; }

    // ICustomerLine, forwarded to the line the view link made; before that the line is empty.
    std::int64_t Id() const override { return _id; }
    glm::vec3 EnterCustomerLine(std::int64_t id) override;
    void ExitCustomerLine(std::int64_t id) override;
    bool IsCustomerWaitingInLineById(std::int64_t id) const override;
    int CustomerLineLength() const override;
    float SpeedSeconds() const override;
    const CustomerLinePositions& LinePositions() const override;
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override;

    void InitBehavior(IJunkVehicleView& behavior);
    // Opens hood, doors and trunk: at once for a vehicle from the save, over 1 s for a new delivery.
    void DroppedInYard();

    bool HasPartsRemaining() const { return Parts.Count() > 0; }
    // One unreserved part for every customer in line and one more.
    bool HasPartsAvailableToPick() const {
        return CustomerLineLength() < static_cast<int>(_availableParts.size());
    }
    // A random available part for null, else the available part of that name; null when there is none.
    std::shared_ptr<VehiclePart> GetPart(const VehiclePart* part);
    std::shared_ptr<VehiclePart> CustomerReservePart();
    std::shared_ptr<VehiclePart> PlayerReservePart(const std::string& name);
    std::shared_ptr<VehiclePart> ManagerReservePart(const std::string& partName);
    void RemovePart(const VehiclePart& part) { Parts.Remove(part.Name); }

    std::vector<App::Save::VehiclePartSD> GetPartsSaveData() const;
    App::Save::JunkVehicleSD GetSaveData() const;

    // A uniform price between 5 % of the parts' value and all of it.
    static float CalcVehicleCost(float partsValue, engine::random::IRandom& random);
    // The shown uncertainty: up to MAX_ERROR_RANGE, narrowed by the upgrade value (none at 1).
    static float CalcUpgradeErrorRange(float upgradeValue, engine::random::IRandom& random);
    // Both are 0 when their divisor is not positive.
    static float CalcCondition(float partsValue, float maxVehicleValue, float errorRange);
    static float CalcBargain(float partsValue, float vehCost, float errorRange);
    // A random blueprint, or the first of that name; null when there is none.
    static std::shared_ptr<JunkVehicleSO> GetBluePrintVehicle(const StageJunkVehicleGroupSO& group,
                                                              std::string_view name, bool random,
                                                              engine::random::IRandom& randomSource);
    // Hue, saturation and value each uniform in 0..1.
    static engine::math::Color RandomColor(engine::random::IRandom& random);
    // "#RRGGBB"; nothing for any other text.
    static std::optional<engine::math::Color> ParseHtmlColor(std::string_view text);

private:
    void RandomGenerateVehicle();
    void LoadSavedVehicle(const App::Save::JunkVehicleSD& record);
    glm::vec3 RandomSpawnPoint();
    void UpdatePartsValue();
    void UpdateAvailableParts();
    std::shared_ptr<VehiclePart> ReserveByName(const std::string& name, std::string_view taker,
                                               engine::rx::ReactiveProperty<bool> VehiclePart::*flag);
    std::string ReservedMessage(std::string_view prefix, const VehiclePart& part) const;

    std::shared_ptr<const JunkVehicleSO> _blueprint;
    std::int64_t _id = 0;
    Quillaret::Common::IFeatureLogger& _logger;
    App::IIdGenerator<std::int64_t>& _idGenerator;
    engine::mediator::Mediator& _mediator;
    ITrafficSpawnPoints& _trafficState;
    Configs::MarketplaceConfig& _marketplaceConfig;
    VehiclePart::Factory& _partFactory;
    ICircleCustomerLineFactory& _customerLineFactory;
    App::PartSettings& _partSettings;
    engine::random::IRandom& _random;
    engine::tween::TweenManager& _tweens;

    std::vector<std::shared_ptr<VehiclePart>> _availableParts;
    // Part name (from PartNameMap) -> the mesh that shows it on the linked view.
    std::vector<std::pair<std::string_view, engine::core::SceneObject*>> _partObjects;
    std::unique_ptr<ICustomerLine> _customerLine;
    CustomerLinePositions _noLinePositions;
    engine::rx::ReactiveProperty<glm::vec3> _noLineEnd{glm::vec3(0.0f)};
    engine::rx::CompositeDisposable _subscriptions;
};

// A vehicle accepted as a barn find; its context binds the barn-find vehicles and part settings.
class BarnFindJunkVehicle final : public JunkVehicle {
public:
    using Factory = JunkVehicleFactory<BarnFindJunkVehicle>;
    using JunkVehicle::JunkVehicle;
};

namespace detail {
// The blueprint a vehicle is built from, or null (logged) when none can be: no blueprints or spawn
// points in the context, or a saved vehicle whose blueprint the stage no longer has.
std::shared_ptr<const JunkVehicleSO> ChooseVehicleBlueprint(const StageJunkVehicleGroupSO& group,
                                                            const ITrafficSpawnPoints& trafficState,
                                                            const App::Save::JunkVehicleSD* record,
                                                            Quillaret::Common::IFeatureLogger& logger,
                                                            engine::random::IRandom& random);
} // namespace detail

// Create(null) makes a random new vehicle, Create(record) rebuilds a saved one; null when it cannot.
template <class TVehicle>
class JunkVehicleFactory {
public:
    using Inject = engine::di::Inject<engine::di::Container&, StageJunkVehicleGroupSO&, ITrafficSpawnPoints&,
                                      Quillaret::Common::IFeatureLogger&, engine::random::IRandom&>;
    JunkVehicleFactory(engine::di::Container& container, StageJunkVehicleGroupSO& group,
                       ITrafficSpawnPoints& trafficState, Quillaret::Common::IFeatureLogger& logger,
                       engine::random::IRandom& random)
        : _container(container)
        , _group(group)
        , _trafficState(trafficState)
        , _logger(logger)
        , _random(random) {}
    virtual ~JunkVehicleFactory() = default;

    virtual std::shared_ptr<TVehicle> Create(const App::Save::JunkVehicleSD* record) {
        auto blueprint = detail::ChooseVehicleBlueprint(_group, _trafficState, record, _logger, _random);
        if (blueprint == nullptr) {
            return nullptr;
        }
        return _container.template Instantiate<TVehicle>(std::move(blueprint), record);
    }

private:
    engine::di::Container& _container;
    StageJunkVehicleGroupSO& _group;
    ITrafficSpawnPoints& _trafficState;
    Quillaret::Common::IFeatureLogger& _logger;
    engine::random::IRandom& _random;
};

} // namespace AppData::Entities
