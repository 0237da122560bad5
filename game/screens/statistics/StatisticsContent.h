#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The statistics screen: StatisticsUI, StatisticItemUI, DepartmentItemUI and StatisticProgressBarUI
// (its charts, StatisticGraphUI, are registered with the heads-up bars, which share them).
void RegisterStatisticsContent(engine::content::ComponentRegistry& components,
                               engine::compose::ComponentInjectors& injectors);

} // namespace App
