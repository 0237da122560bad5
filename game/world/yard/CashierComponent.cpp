/*
 * Places a cashier's desk view and drives its outline. Init subscribes once to purchases and to
 * the open manage screen; both handlers read what the latest Spawn stored, so a reused view reacts
 * for its new cashier without subscribing again. Spawn poses the object before activating it, and
 * Despawn only deactivates it.
 */
#include "game/world/yard/CashierComponent.h"

#include "game/frame/UIState.h"
#include "game/model/places/Cashier.h"
#include "game/model/upgrades/EntityUpgrade.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/world/feedback/OutlineHelper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Outline.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

namespace App {

void CashierComponent::Init(Upgrades::UpgradeState& upgrades, UIState& uiState) {
    // A repeated call stops here; a second set of subscriptions would run both handlers twice for
    // one event.
    if (_initialised)
        return;
    _initialised = true;
    if (Outline == nullptr)
        Outline = GetComponent<engine::render::Outline>();
    upgrades.UpgradePurchased
        .Subscribe([this](AppData::Upgrades::EntityUpgrade* upgrade) {
            if (_data != nullptr && upgrade != nullptr && Outline != nullptr && upgrade->Name == _data->Name)
                Outline->HitFlash();
        })
        .AddTo(_subscriptions);
    uiState.CurrentManageUI
        .Subscribe([this](GameUserInterfaceType current) {
            // No screen open is never a desk's screen, pooled or not.
            if (Outline != nullptr)
                Outline->SetHighlighted(current != GameUserInterfaceType::None && current == _matchingUI);
        })
        .AddTo(_subscriptions);
}

void CashierComponent::Spawn(std::shared_ptr<AppData::Entities::Cashier> cashier) {
    _data = std::move(cashier);
    if (_data != nullptr) {
        const engine::core::Transform& desk = _data->Desk;
        const glm::vec3 forward = desk.Forward();
        auto& transform = GetTransform();
        // A zero-length forward cannot be normalised, so such a desk passes on only its position
        // and the view keeps the rotation it had.
        if (glm::dot(forward, forward) > 0.0f)
            transform.SetPositionAndRotation(
                desk.Position(), glm::quatLookAtLH(glm::normalize(forward), glm::vec3(0.0f, 1.0f, 0.0f)));
        else
            transform.SetPosition(desk.Position());
        _matchingUI = OutlineHelper::GetManageUIType(_data->CategoryType);
    }
    Object().SetActive(true);
}

void CashierComponent::Despawn() {
    Object().SetActive(false);
}

} // namespace App
