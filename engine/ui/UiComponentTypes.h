#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::content {
class ComponentBuildContext;
class ComponentRegistry;
class ContentNode;
} // namespace engine::content

namespace engine::ui {

// Registers every UI component under its type name, so scenes and templates can author them:
// Canvas, CanvasScaler, CanvasGroup, RectMask2D, Cutout, Image, Text, LineStrip, Button, Toggle, ToggleGroup,
// Slider, Scrollbar, Dropdown, ScrollRect, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup,
// ContentSizeFitter, LayoutElement and EventSystem. Fields are named as the components' properties ("Color",
// "FillAmount", "Interactable", ...); references to other objects are paths in the same tree
// ("TargetGraphic", "Group", "FillRect", "CaptionText", "Content"); enumerations are written by
// name ("Filled", "MiddleCenter", "FixedColumnCount"); a padding is [left, right, top, bottom].
void RegisterUiComponents(content::ComponentRegistry& registry);

class Selectable;
// The fields every pressable widget shares ("Interactable", "TargetGraphic", "Colors"), for widget
// types of the game derived from the toolkit's.
void ReadSelectable(Selectable& selectable, const content::ContentNode& fields,
                    content::ComponentBuildContext& context);

// A layout group's "Padding": [left, right, top, bottom] or {"Left", "Right", "Top", "Bottom"};
// `fallback` when absent.
RectOffset ReadPadding(const content::ContentNode& fields, const RectOffset& fallback);

} // namespace engine::ui
