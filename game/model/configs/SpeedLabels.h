#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subscription.h"

#include <string>
#include <vector>

// The average-speed labels of the statistics screen. Each follows the speed values of a group of
// machines or desks: once every value is there, and after every later change, the label is written
// again from the mean. An empty group writes nothing.
namespace AppData::Configs::SpeedLabels {

using Sources = std::vector<const engine::rx::IReadOnlyReactiveProperty<float>*>;

// "Service Speed <sprite index=78> 3s": the mean of the cashiers' speed values, rounded half to even.
std::string CashierSpeedText(float average);
// "Service Speed <sprite index=70><sprite index=51> 150%": the mean of the machines' speed values as a
// percentage. The mean is shown unrounded, since rounding it first could only ever show 0, 100 or 200 %.
std::string ServiceSpeedText(float average);

[[nodiscard]] engine::rx::Subscription FollowCashierSpeed(const Sources& speeds,
                                                          engine::rx::ReactiveProperty<std::string>& label);
[[nodiscard]] engine::rx::Subscription FollowServiceSpeed(const Sources& speeds,
                                                          engine::rx::ReactiveProperty<std::string>& label);

} // namespace AppData::Configs::SpeedLabels
