/*
 * Keeps a text label in step with the mean of a group of speed values. The two public Follow
 * functions differ only in the formatter they pass to the shared helper, which combines the
 * values, averages them and sets the label.
 */
#include "game/model/configs/SpeedLabels.h"

#include "game/model/configs/ConfigLookups.h"

#include "engine/rx/Operators.h"
#include "engine/text/Format.h"
#include "engine/text/Rounding.h"

#include <functional>

namespace AppData::Configs::SpeedLabels {

namespace {

// The pointer list is read only during this call, so callers may pass a local one. The label is
// captured by reference and has to outlive the returned subscription.
engine::rx::Subscription Follow(const Sources& speeds, engine::rx::ReactiveProperty<std::string>& label,
                                std::string (*text)(float)) {
    std::vector<engine::rx::Observable<float>> sources;
    sources.reserve(speeds.size());
    for (const auto* speed : speeds) {
        sources.emplace_back(*speed);
    }
    return engine::rx::CombineLatest(std::move(sources))
        .Subscribe([&label, text](const std::vector<float>& values) {
            float average = 0.0f;
            // A false result leaves the label as it was, without a text if none was ever set.
            if (Lookups::Average(values, average)) {
                label.Set(text(average));
            }
        });
}

} // namespace

std::string CashierSpeedText(float average) {
    // Rounding first hands the format a whole number, so halves go to the even side: 2.5 shows 2s
    // and 3.5 shows 4s.
    return engine::text::Format("Service Speed {0} {1:N0}s", "<sprite index=78>",
                                engine::text::RoundToEven(average));
}

std::string ServiceSpeedText(float average) {
    // P0 multiplies by 100 itself, so the average goes in as a fraction: 1.5 shows as 150%.
    return engine::text::Format("Service Speed {0}{1} {2:P0}", "<sprite index=70>", "<sprite index=51>",
                                average);
}

engine::rx::Subscription FollowCashierSpeed(const Sources& speeds,
                                            engine::rx::ReactiveProperty<std::string>& label) {
    return Follow(speeds, label, &CashierSpeedText);
}

engine::rx::Subscription FollowServiceSpeed(const Sources& speeds,
                                            engine::rx::ReactiveProperty<std::string>& label) {
    return Follow(speeds, label, &ServiceSpeedText);
}

} // namespace AppData::Configs::SpeedLabels
