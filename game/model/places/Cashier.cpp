/*
 * Builds a desk's cashier and keeps its service time and bartering in step with the desk's
 * upgrade. The factory looks up the two needed properties by name and refuses an upgrade without
 * them. The constructor looks them up again, subscribes to their values and only then updates the
 * upgrade.
 */
#include "game/model/places/Cashier.h"

#include "game/model/upgrades/EntityUpgrade.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/IIdGenerator.h"

#include "engine/di/Container.h"
#include "engine/text/Format.h"

#include <algorithm>

namespace AppData::Entities {

namespace {

// A case-sensitive substring search: the first hit in property order wins, and null entries are
// skipped.
const Upgrades::EntityProperty* FirstPropertyNamed(const Upgrades::EntityUpgrade& upgrade,
                                                   std::string_view part) {
    for (const auto& property : upgrade.Properties()) {
        if (property != nullptr && property->Name.find(part) != std::string::npos) {
            return property.get();
        }
    }
    return nullptr;
}

} // namespace

Cashier::Cashier(engine::core::Transform& desk, engine::core::Transform& lineStart,
                 Upgrades::EntityUpgrade& upgrade, Quillaret::Common::IFeatureLogger& logger,
                 IStraightCustomerLineFactory& lineFactory, App::IIdGenerator<std::int64_t>& idGenerator)
    : Name(upgrade.Name)
    , Desk(desk)
    , CategoryType(upgrade.Category)
    // Every desk's queue gets its own id, so customers can tell the queues apart.
    , _id(idGenerator.GenerateId())
    , _customerLine(lineFactory.Create(lineStart)) {
    const auto* speed = FirstPropertyNamed(upgrade, "Speed");
    const auto* bartering = FirstPropertyNamed(upgrade, "Barter");
    if (speed != nullptr) {
        // The logger is captured by reference, so it must outlive the cashier.
        _subscriptions.Add(speed->Value.Subscribe([this, &logger](float value) {
            TotalSpeed = CalcTotalSpeed(value);
            logger.Trace(engine::text::Format("{0}", TotalSpeed));
        }));
    }
    if (bartering != nullptr) {
        _subscriptions.Add(bartering->Value.Subscribe([this](float value) { TotalBartering = value; }));
    }
    // Runs after both subscriptions, so values it changes reach this cashier.
    upgrade.Update();
}

Cashier::~Cashier() = default;

float Cashier::CalcTotalSpeed(float speedValue) {
    // Higher values mean shorter service: 1.25 gives 7.5 seconds, 1 or less gives 10, and 1.5 or
    // more gives 5.
    return std::clamp(20.0f - 10.0f * speedValue, 5.0f, 10.0f);
}

std::unique_ptr<Cashier> Cashier::Factory::Create(engine::core::Transform& desk,
                                                  engine::core::Transform& lineStart,
                                                  Upgrades::EntityUpgrade& upgrade) {
    // Checked here because the constructor silently skips a missing property, leaving 10 seconds
    // or zero bartering.
    if (FirstPropertyNamed(upgrade, "Speed") == nullptr || FirstPropertyNamed(upgrade, "Barter") == nullptr) {
        _logger.Error("Cashier " + upgrade.Name +
                      " cannot be made: its upgrade needs a Speed and a Barter property");
        return nullptr;
    }
    return _container.Instantiate<Cashier>(desk, lineStart, upgrade);
}

} // namespace AppData::Entities
