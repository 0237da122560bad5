#pragma once

namespace engine::core {
class RectTransform;
}

namespace App {

// Where the UI scene's pooled panels, rows and popups go, and the containers of the seven areas'
// upgrade panels. Authored on the UI scene's pool installer; any of them may be absent.
struct SceneUIContainerSettings {
    engine::core::RectTransform* PanelContainer = nullptr;
    engine::core::RectTransform* MainUIButtons = nullptr;
    engine::core::RectTransform* ToastMessageContainer = nullptr;
    engine::core::RectTransform* RewardClaimedContainer = nullptr;
    engine::core::RectTransform* RewardParticleContainer = nullptr;
    engine::core::RectTransform* RootCanvas = nullptr;
    engine::core::RectTransform* ServiceAreaUpgradesContainer = nullptr;
    engine::core::RectTransform* YardUpgradesContainer = nullptr;
    engine::core::RectTransform* ParkingUpgradesContainer = nullptr;
    engine::core::RectTransform* CheckoutUpgradesContainer = nullptr;
    engine::core::RectTransform* MarketplaceUpgradesContainer = nullptr;
    engine::core::RectTransform* BarnFindUpgradesContainer = nullptr;
    engine::core::RectTransform* AdvertisingUpgradesContainer = nullptr;
};

} // namespace App
