#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The heads-up bars, the options panel, the toasts and the statistic chart they use:
// GemStatusUI, IncomeStatusUI, StageProgressUI, OptionsUI, ToggleSliderUI, ToastMessageContainerUI,
// ToastMessageUI and StatisticGraphUI.
void RegisterHudContent(engine::content::ComponentRegistry& components,
                        engine::compose::ComponentInjectors& injectors);

} // namespace App
