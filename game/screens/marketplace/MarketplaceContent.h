#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// MarketplaceUI, JunkBuyUI, JunkPickupUI, MarketplaceButtonComponent and the offers' SpinnerComponent.
void RegisterMarketplaceContent(engine::content::ComponentRegistry& components,
                                engine::compose::ComponentInjectors& injectors);

} // namespace App
