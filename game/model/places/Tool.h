#pragma once

#include "game/model/places/ToolCommands.h"
#include "game/records/ToolGrade.h"

#include "engine/di/Factory.h"
#include "engine/di/Inject.h"
#include "engine/math/Color.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <cstdint>
#include <memory>
#include <string>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace App::Save {
struct ToolSD;
}
namespace AppData {
struct ToolSO;
}
namespace AppData::Configs {
class ToolRentalConfig;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::mediator {
class Mediator;
}
namespace engine::text {
class Localization;
}

namespace AppData::Entities {

// A rental tool. Its health, durability and speed follow the rental's quality, durability and
// removal-speed upgrades at once; wear taken through use stays subtracted.
class Tool : public std::enable_shared_from_this<Tool> {
public:
    using Inject = engine::di::Inject<engine::mediator::Mediator&, App::IIdGenerator<std::int64_t>&,
                                      Configs::ToolRentalConfig&, engine::text::Localization&,
                                      Quillaret::Common::IFeatureLogger&>;
    using Factory = engine::di::Factory<Tool, std::shared_ptr<const ToolSO>, const App::Save::ToolSD*>;

    // A saved tool keeps its name, grade and damage and gets a new id.
    Tool(std::shared_ptr<const ToolSO> blueprint, const App::Save::ToolSD* saveData,
         engine::mediator::Mediator& mediator, App::IIdGenerator<std::int64_t>& idGenerator,
         Configs::ToolRentalConfig& config, engine::text::Localization& localization,
         Quillaret::Common::IFeatureLogger& logger);
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    std::int64_t Id = 0;
    std::string Name;
    std::string DisplayName;
    App::Save::ToolGrade Grade = App::Save::ToolGrade::Good;
    engine::math::Color Color;
    std::string Icon;
    float PurchasePrice = 0.0f;
    float RentalCost = 0.0f;
    engine::rx::ReactiveProperty<float> DamageTaken{0.0f};
    engine::rx::ReactiveProperty<float> Health{0.0f};
    engine::rx::ReactiveProperty<float> ToolSpeed{0.0f};
    engine::rx::ReactiveProperty<float> ToolSpeedSeconds{0.0f};
    engine::rx::ReactiveProperty<float> Durability{0.0f};

    const ToolSO& Blueprint() const { return *_blueprint; }
    float ToolUseDamage() const { return _toolUseDamage; }
    App::Save::ToolSD GetSaveData() const;

    bool Buy();
    bool Rent();
    bool Return();
    bool Scrap();
    bool Use();
    // Wears the tool by one use; health never falls below 0.01 through use, and a use never heals.
    void UseToRemovePart();
    // By id, as signed 64-bit numbers: negative, 0 or positive.
    int CompareTo(const Tool& other) const;

    static float CalcToolSpeedSeconds(float baseSpeed, float toolSpeed);
    static float CalcToolHealth(float baseHealth, float totalDamage, float toolQuality);
    static float CalcToolUseDamage(float durability);
    static float CalcToolDurability(float baseDurability, float toolDurability);
    // How much faster than the slowest speed the tool removes a part, 0 to 1.
    static float CalcToolSpeed(float toolSpeedSeconds);

private:
    void Refresh(float quality, float durability, float removalSpeed);

    std::shared_ptr<const ToolSO> _blueprint;
    App::ToolRental::Commands::BuyToolCommand _buyToolCommand;
    App::ToolRental::Commands::RentToolCommand _rentToolCommand;
    App::ToolRental::Commands::ReturnToolCommand _returnToolCommand;
    App::ToolRental::Commands::ScrapToolCommand _scrapToolCommand;
    App::ToolRental::Commands::UseToolCommand _useToolCommand;
    engine::mediator::Mediator& _mediator;
    Quillaret::Common::IFeatureLogger& _logger;
    float _toolUseDamage = 0.0f;
    float _baseHealth = 0.0f;
    float _baseSpeed = 0.0f;
    float _baseDurability = 0.0f;
    engine::rx::Subscription _upgradesSubscription;
};

} // namespace AppData::Entities
