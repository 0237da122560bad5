#pragma once

#include "game/shared/FeatureLogger.h"

#include "engine/di/Container.h"

#include <memory>
#include <string_view>

namespace App {

// Gives the consumers their own named logger in place of the default one.
template <class... Consumers>
void BindFeatureLogger(engine::di::Container& container, std::string_view name,
                       Quillaret::Common::FeatureLoggingLevel level) {
    container.Bind<Quillaret::Common::IFeatureLogger>()
        .FromInstance(std::unique_ptr<Quillaret::Common::IFeatureLogger>(
            std::make_unique<Quillaret::Common::FeatureLogger>(name, level)))
        .template WhenInjectedInto<Consumers...>();
}

} // namespace App
