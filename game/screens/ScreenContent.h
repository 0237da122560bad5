#pragma once

// The content side of the screens: how scenes and templates name the panels, heads-up buttons and
// badges, and the field readers that derived panels and buttons share.

#include "game/frame/GameUserInterfaceType.h"

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentBuildContext;
class ComponentRegistry;
class ContentNode;
} // namespace engine::content

namespace App {

class ManageUI;
class TargetItemUI;

// "Type": a screen's name ("Marketplace") or its number.
GameUserInterfaceType ReadInterfaceType(const engine::content::ContentNode& fields);

// "Type", "Background" (a rectangle) and "CloseButton" (a button), for every panel type.
void ReadManageUIFields(ManageUI& panel, const engine::content::ContentNode& fields,
                        engine::content::ComponentBuildContext& context);
// "Type" and "SelectButton" (a button; the object's own button when not named), for every heads-up button type.
void ReadTargetItemFields(TargetItemUI& button, const engine::content::ContentNode& fields,
                          engine::content::ComponentBuildContext& context);

// ManageUI, TargetItemUI, SelectAreaButtonComponent, CountNotifyUI, MainUIComponent.
void RegisterScreenContent(engine::content::ComponentRegistry& components,
                           engine::compose::ComponentInjectors& injectors);

} // namespace App
