#pragma once

#include "game/model/places/ICustomerLine.h"
#include "game/model/upgrades/UpgradeCurveType.h"

#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <cstdint>
#include <memory>
#include <string>

namespace App {
template <typename T>
class IIdGenerator;
}
namespace AppData::Upgrades {
class EntityUpgrade;
}
namespace Quillaret::Common {
class IFeatureLogger;
}
namespace engine::core {
class Transform;
}
namespace engine::di {
class Container;
}

namespace AppData::Entities {

// The cashier of a checkout, parts-department or tool-rental desk, with the queue in front of it. Its
// service time and bartering follow the desk's upgrade.
class Cashier final : public ICustomerLine {
public:
    class Factory;
    using Inject = engine::di::Inject<Quillaret::Common::IFeatureLogger&, IStraightCustomerLineFactory&,
                                      App::IIdGenerator<std::int64_t>&>;

    // The upgrade must have a property whose name contains "Speed" and one whose name contains
    // "Barter"; the factory checks.
    Cashier(engine::core::Transform& desk, engine::core::Transform& lineStart,
            Upgrades::EntityUpgrade& upgrade, Quillaret::Common::IFeatureLogger& logger,
            IStraightCustomerLineFactory& lineFactory, App::IIdGenerator<std::int64_t>& idGenerator);
    ~Cashier() override;
    Cashier(const Cashier&) = delete;
    Cashier& operator=(const Cashier&) = delete;

    std::string Name;
    float TotalBartering = 0.0f;
    // Seconds to serve one customer, 5 to 10.
    float TotalSpeed = 10.0f;
    engine::core::Transform& Desk;
    UpgradeCategoryType CategoryType = UpgradeCategoryType::None;

    static float CalcTotalSpeed(float speedValue);

    std::int64_t Id() const override { return _id; }
    glm::vec3 EnterCustomerLine(std::int64_t id) override { return _customerLine->EnterCustomerLine(id); }
    void ExitCustomerLine(std::int64_t id) override { _customerLine->ExitCustomerLine(id); }
    bool IsCustomerWaitingInLineById(std::int64_t id) const override {
        return _customerLine->IsCustomerWaitingInLineById(id);
    }
    int CustomerLineLength() const override { return _customerLine->CustomerLineLength(); }
    float SpeedSeconds() const override { return TotalSpeed; }
    const CustomerLinePositions& LinePositions() const override { return _customerLine->LinePositions(); }
    const engine::rx::IReadOnlyReactiveProperty<glm::vec3>& WorldPositionEndOfLine() const override {
        return _customerLine->WorldPositionEndOfLine();
    }

private:
    const std::int64_t _id;
    std::unique_ptr<ICustomerLine> _customerLine;
    engine::rx::CompositeDisposable _subscriptions;
};

// Refuses (null, with an error) an upgrade that lacks the speed or the bartering property.
class Cashier::Factory {
public:
    using Inject = engine::di::Inject<engine::di::Container&, Quillaret::Common::IFeatureLogger&>;
    Factory(engine::di::Container& container, Quillaret::Common::IFeatureLogger& logger)
        : _container(container)
        , _logger(logger) {}
    virtual ~Factory() = default;

    virtual std::unique_ptr<Cashier> Create(engine::core::Transform& desk, engine::core::Transform& lineStart,
                                            Upgrades::EntityUpgrade& upgrade);

private:
    engine::di::Container& _container;
    Quillaret::Common::IFeatureLogger& _logger;
};

} // namespace AppData::Entities
