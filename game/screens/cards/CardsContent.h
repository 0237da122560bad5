#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The cards screen: CardsUI, CardItemUI and UI_Cards_Button.
void RegisterCardsContent(engine::content::ComponentRegistry& components,
                          engine::compose::ComponentInjectors& injectors);

} // namespace App
