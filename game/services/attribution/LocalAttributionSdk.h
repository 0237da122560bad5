#pragma once

#include "game/services/attribution/IAttributionSdk.h"

#include "engine/di/Inject.h"

#include <optional>

namespace Quillaret::Common {

class IFeatureLogger;

// Keeps the ad-tracking limit locally and sends nothing anywhere.
class LocalAttributionSdk final : public IAttributionSdk {
public:
    using Inject = engine::di::Inject<IFeatureLogger&>;
    explicit LocalAttributionSdk(IFeatureLogger& logger)
        : _logger(logger) {}

    void SetLimitAdTracking(bool limited) override;
    // Empty until the game has decided.
    const std::optional<bool>& Limited() const { return _limited; }

private:
    IFeatureLogger& _logger;
    std::optional<bool> _limited;
};

} // namespace Quillaret::Common
