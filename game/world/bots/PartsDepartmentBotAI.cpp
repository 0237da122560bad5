/*
 * Turns a rate per minute into reserved parts. Each round adds the rate to an accumulator, caps it
 * by the free storage, rounds it to a count, asks the config for that many parts and reserves them
 * one by one through their vehicles. Only parts really reserved are taken off the accumulator, so
 * fractions and refusals carry over. A tally per vehicle is rebuilt on the way and serves only the
 * toast.
 */
#include "game/world/bots/PartsDepartmentBotAI.h"

#include "game/model/bots/PartsDepartmentBot.h"
#include "game/model/vehicles/JunkVehicle.h"
#include "game/model/vehicles/VehiclePart.h"
#include "game/rules/partsshop/PartsShopState.h"

#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

#include <algorithm>
#include <array>
#include <string>

namespace App {

using Quillaret::Common::FeatureLoggingLevel;

PartsDepartmentBotAI::PartsDepartmentBotAI(engine::mediator::Mediator& mediator,
                                           PartsShop::PartsShopState& partsShopState,
                                           TickTimer::Pool& tickTimerPool,
                                           AppData::Bots::PartsDepartmentBot& config,
                                           Quillaret::Common::FeatureLogger::Factory& loggerFactory,
                                           engine::rx::MessageBus& bus)
    : BaseBot(mediator, tickTimerPool, config.Name, bus)
    , _config(config)
    , _loggerFactory(loggerFactory)
    , _logger(loggerFactory.Create(config.DisplayName, FeatureLoggingLevel::Warning))
    , _partsShopState(partsShopState) {}

void PartsDepartmentBotAI::SetLoggingLevel(FeatureLoggingLevel level) {
    // The old logger is destroyed here, so nobody may keep a pointer to it across this call.
    _logger = _loggerFactory.Create(_config.DisplayName, level);
}

void PartsDepartmentBotAI::OnTimer() {
    const bool tracing = _logger->Level() >= FeatureLoggingLevel::Trace;
    // Leaves before the rate is added, so nothing is saved up while the level is 0.
    if (_config.PartsDepartmentLevel == 0) {
        if (tracing) {
            _logger->Trace("need to upgrade " + _config.DisplayName + " for bot to function");
        }
        return;
    }
    // Added before the storage is looked at, so a full storage does not stop it growing: four
    // rounds at 1.5 without room add up to 6, which a later round may pick at once.
    _partsPerMinuteAccumulator += _config.PickPartsPerMinute;
    const int storageRemaining = _partsShopState.StorageRemaining.Value();
    const float pickRange = ClampToLimit(_partsPerMinuteAccumulator, static_cast<float>(storageRemaining));
    const int toPick = engine::text::RoundToEven(static_cast<double>(pickRange));
    if (toPick == 0) {
        if (tracing) {
            std::string line = "cannot pick parts.  ";
            engine::text::AppendFormat(line, "accumulator={0:N2} ",
                                       std::array<engine::text::FormatArg, 1>{_partsPerMinuteAccumulator});
            engine::text::AppendFormat(line, "partsCanPick={0} ",
                                       std::array<engine::text::FormatArg, 1>{storageRemaining});
            engine::text::AppendFormat(line, "partsPickRange={0} ",
                                       std::array<engine::text::FormatArg, 1>{pickRange});
            engine::text::AppendFormat(line, "partsToPick={0}", std::array<engine::text::FormatArg, 1>{0});
            _logger->Trace(line);
        }
        return;
    }
    // The accumulator is left as it is, so the amount waits until the yard has parts again.
    if (_config.AvailablePartsInYard == 0) {
        _logger->Trace("no available parts in yard to pick");
        return;
    }

    const auto parts = _config.GetPartsOrderByValueDesc(toPick);
    // Each vehicle among the chosen parts gets one entry at 0. The counts rise only in the loop
    // below, once a reservation succeeds.
    _vehicleCounts.clear();
    for (const auto& part : parts) {
        const bool counted =
            std::any_of(_vehicleCounts.begin(), _vehicleCounts.end(),
                        [&](const VehicleCount& entry) { return entry.VehicleId == part->VehicleId; });
        if (!counted) {
            _vehicleCounts.push_back({part->VehicleId, 0});
        }
    }

    int reserved = 0;
    float partValue = 0.0f;
    for (const auto& part : parts) {
        const auto vehicle = _config.GetVehicleForPart(*part);
        if (vehicle == nullptr) {
            _logger->Warning("vehicle " + part->VehicleName +
                             " does not exist in the yard when trying to pick " + part->DisplayName +
                             " part");
            continue;
        }
        // Gone or taken meanwhile: not counted, so the saved-up amount stays for the next round.
        if (vehicle->ManagerReservePart(part->Name) == nullptr) {
            continue;
        }
        ++reserved;
        partValue += part->Value;
        // The entries were made from the part's VehicleId but are searched by the vehicle's own
        // id. If the two differ, the part still counts as reserved and only the number of vehicles
        // in the toast comes out too low.
        auto entry =
            std::find_if(_vehicleCounts.begin(), _vehicleCounts.end(),
                         [&](const VehicleCount& count) { return count.VehicleId == vehicle->Id(); });
        if (entry != _vehicleCounts.end()) {
            ++entry->Count;
        } else {
            _logger->Warning("vehicle " + vehicle->DisplayName +
                             " not found in vehicle part counting dictionary");
        }
    }

    if (reserved > 0) {
        // Vehicles whose parts were all refused stay at 0 and are left out: two parts reserved
        // from one vehicle and one refused by another make 2 parts from 1 vehicle.
        const auto vehicles = std::count_if(_vehicleCounts.begin(), _vehicleCounts.end(),
                                            [](const VehicleCount& entry) { return entry.Count > 0; });
        std::string toast = engine::text::Format("{0}Parts Shop {1}+{2:N0} ", BotIcon,
                                                 "<sprite name=CarPart-Engine>", reserved);
        engine::text::AppendFormat(toast, "from {0}{1:N0} ",
                                   std::array<engine::text::FormatArg, 2>{VehicleIcon, vehicles});
        engine::text::AppendFormat(toast, "{0}{1:N0} part value",
                                   std::array<engine::text::FormatArg, 2>{MoneyIcon, partValue});
        Notification(std::move(toast));
    }
    // Can end below 0, since the count may have been rounded up: 1.6 picks 2 parts and leaves
    // -0.4, which the next rounds make up before anything more is picked.
    _partsPerMinuteAccumulator -= static_cast<float>(reserved);
}

} // namespace App
