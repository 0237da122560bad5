#include "game/screens/tools/ToolShopItemUI.h"

#include "game/frame/IInterfaceSounds.h"
#include "game/model/places/Tool.h"
#include "game/rules/toolrental/ToolRentalState.h"
#include "game/screens/tools/ToolShopUI.h"
#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace App {

std::string_view ToolGradeName(const AppData::Entities::Tool& tool) {
    switch (tool.Grade) {
    case Save::ToolGrade::Better:
        return "Better";
    case Save::ToolGrade::Best:
        return "Best";
    default:
        return "Good";
    }
}

void ToolShopItemUI::Init(ToolRental::ToolRentalState& toolRentalState, IInterfaceSounds& sounds) {
    _toolRentalState = &toolRentalState;
    _soundPool = &sounds;
    if (BackgroundImage == nullptr) {
        BackgroundImage = GetComponent<engine::ui::Image>();
    }
    // Nothing to drag until a tool is shown.
    CanDrag = false;
}

void ToolShopItemUI::Spawn(std::shared_ptr<AppData::Entities::Tool> tool, ToolShopUI& shop) {
    _tool = std::move(tool);
    engine::core::Transform& transform = GetTransform();
    if (shop.ShopItemContainer != nullptr) {
        transform.SetParent(&shop.ShopItemContainer->GetTransform(), false);
        transform.SetAsLastSibling();
        transform.SetLocalPosition(glm::vec3(0.0f));
    }
    DropTarget(shop.ShoppingCart);
    ParentContainer = shop.ShopItemContainer;
    transform.SetLocalScale(glm::vec3(1.0f));
    UpdateUI();
    Object().SetActive(true);
}

void ToolShopItemUI::Despawn() {
    // Given back mid-gesture (a refresh, the bot buying the tool): the row stops where it is and the
    // rest of the gesture finds nothing to drag or buy.
    CancelDrag();
    _tool = nullptr;
    CanDrag = false;
    Object().SetActive(false);
}

void ToolShopItemUI::UpdateUI() {
    if (_tool == nullptr) {
        return;
    }
    CanDrag = _toolRentalState->CanAddStorageItem.Value();
    if (ToolGrade != nullptr) {
        ToolGrade->SetText(std::string(ToolGradeName(*_tool)));
        ToolGrade->SetColor(_tool->Color);
    }
    if (ToolName != nullptr) {
        ToolName->SetText(_tool->DisplayName);
    }
    if (Price != nullptr) {
        Price->SetText(engine::text::Format("{0:C0}", _tool->PurchasePrice));
    }
    if (Icon != nullptr) {
        Icon->SetSprite(_tool->Icon);
    }
    if (BackgroundImage != nullptr) {
        BackgroundImage->SetColor(CanDrag ? Consts::Colors::DarkBlue : Consts::Colors::DarkGray);
    }
}

void ToolShopItemUI::DroppedOnTarget() {
    if (_tool == nullptr) {
        return;
    }
    // Held: an accepted purchase gives this row back, which lets go of its tool.
    const std::shared_ptr<AppData::Entities::Tool> tool = _tool;
    if (tool->Buy()) {
        _soundPool->PlayInterfaceSound(GameSoundType::MoneyCollected, 1.0f);
    }
}

} // namespace App
