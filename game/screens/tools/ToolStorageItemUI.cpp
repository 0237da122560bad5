/*
 * Shows one stored tool in a pooled row and scraps it when the row is dropped on the trash can.
 * Spawn binds the row to a tool and subscribes to its health and speed, each change redraws the
 * row through UpdateUI, and Despawn undoes the binding. Init must come first, as it supplies the
 * sounds that DroppedOnTarget plays.
 */
#include "game/screens/tools/ToolStorageItemUI.h"

#include "game/frame/IInterfaceSounds.h"
#include "game/model/places/Tool.h"
#include "game/screens/tools/ToolShopItemUI.h"
#include "game/screens/tools/ToolStorageUI.h"
#include "game/shared/Consts.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/rx/Operators.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utility>

namespace App {

engine::math::Color ToolStorageItemUI::HealthColor(float health) {
    // Health runs from 0 to 1 and is cut into quarters: 0.74 gives floor(2.96) = 2, dark orange,
    // while 0.75 gives exactly 3, dark green. Anything under 0.5 falls through to dark red.
    const float quarter = std::floor(health * 4.0f);
    if (quarter >= 4.0f) {
        return Consts::Colors::LightGreen;
    }
    if (quarter == 3.0f) {
        return Consts::Colors::DarkGreen;
    }
    if (quarter == 2.0f) {
        return Consts::Colors::DarkOrange;
    }
    return Consts::Colors::DarkRed;
}

void ToolStorageItemUI::Init(IInterfaceSounds& sounds) {
    _soundPool = &sounds;
    CanDrag = false;
}

// The tool must not be null, since its icon and properties are read without a check;
// ToolStorageUI::AddItem filters null tools out.
void ToolStorageItemUI::Spawn(std::shared_ptr<AppData::Entities::Tool> tool, ToolStorageUI& view) {
    _tool = std::move(tool);
    DropTarget(view.TrashCan);
    ParentContainer = view.ToolStorageItemContainer;
    CanDrag = true;
    UpdateUI();
    if (Icon != nullptr) {
        Icon->SetSprite(_tool->Icon);
    }
    GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The combined pair only signals that something changed; UpdateUI reads the current values
    // from the tool itself.
    _toolSub = engine::rx::CombineLatest(_tool->Health, _tool->ToolSpeed, [](float health, float speed) {
                   return std::pair<float, float>(health, speed);
               }).Subscribe([this](const std::pair<float, float>&) { UpdateUI(); });
    Object().SetActive(true);
}

void ToolStorageItemUI::Despawn() {
    CancelDrag();
    // The subscription ends with the binding, so a pooled row no longer reacts to the tool it used
    // to show.
    _toolSub.Dispose();
    _tool = nullptr;
    CanDrag = false;
    Object().SetActive(false);
}

void ToolStorageItemUI::UpdateUI() {
    if (_tool == nullptr) {
        return;
    }
    if (ToolGrade != nullptr) {
        ToolGrade->SetText(std::string(ToolGradeName(*_tool)));
        ToolGrade->SetColor(_tool->Color);
    }
    if (ToolName != nullptr) {
        ToolName->SetText(_tool->DisplayName);
    }
    if (ToolRentalPrice != nullptr) {
        // The green runs to the end of the text.
        ToolRentalPrice->SetText(
            engine::text::Format("{0}Rental Price {1:N0}", Consts::TextColor::LightGreen, _tool->RentalCost));
    }
    const float health = _tool->Health.Value();
    if (BoostBar != nullptr) {
        BoostBar->SetValueWithoutNotify(_tool->ToolSpeed.Value());
    }
    if (HealthBar != nullptr) {
        HealthBar->SetValueWithoutNotify(health);
        auto colors = HealthBar->Colors();
        // The tint goes into the disabled colour, the one a slider shows while it is not
        // interactable.
        colors.DisabledColor = HealthColor(health);
        HealthBar->SetColors(colors);
    }
}

void ToolStorageItemUI::DroppedOnTarget() {
    if (_tool == nullptr) {
        return;
    }
    // A local share keeps the tool alive through Scrap: its removal from the container can despawn
    // this row, which clears _tool.
    const std::shared_ptr<AppData::Entities::Tool> tool = _tool;
    if (tool->Scrap()) {
        _soundPool->PlayInterfaceSound(GameSoundType::Discard, 1.0f);
    }
}

} // namespace App
