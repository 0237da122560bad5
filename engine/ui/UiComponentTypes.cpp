/*
 * Teaches the component registry how to build UI components from content nodes. Each registered
 * name goes with a callback that copies fields into a fresh component, mostly with the component's
 * current value as the fallback, so a missing key leaves the default in place. Shared readers
 * cover what several widgets have in common, such as colours, padding and the selectable fields.
 * References to other objects go through the build context, which runs the given callback once the
 * object can be handed over, so plain fields are set directly and links follow later.
 */
#include "engine/ui/UiComponentTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Cutout.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LineStrip.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::ui {

namespace {

using content::ComponentBuildContext;
using content::ContentNode;

// Maps a string field to an enum value by exact, case-sensitive comparison with the given names. A
// missing or null field gives the fallback, while an unknown name fails and lists the accepted
// ones. No return follows Fail, so the function relies on Fail not coming back.
template <class Enum>
Enum ReadEnum(const ContentNode& fields, std::string_view key, Enum fallback,
              std::initializer_list<std::pair<std::string_view, Enum>> names) {
    const auto value = fields.Find(key);
    if (!value || value->IsNull()) {
        return fallback;
    }
    const std::string text = value->AsString();
    std::string known;
    for (const auto& [name, item] : names) {
        if (name == text) {
            return item;
        }
        // Collected during the search, so the list is complete just when no name matched, for
        // example "Simple, Filled, Sliced".
        known += (known.empty() ? "" : ", ") + std::string(name);
    }
    value->Fail("unknown value " + text + " (known: " + known + ")");
}

math::Color ReadColor(const ContentNode& fields, std::string_view key, const math::Color& fallback) {
    // The fallback is repacked in R, G, B, A order, the same order in which the result is
    // unpacked.
    const glm::vec4 c = fields.GetColor(key, glm::vec4(fallback.R, fallback.G, fallback.B, fallback.A));
    return {c.r, c.g, c.b, c.a};
}

TextAnchor ReadAnchor(const ContentNode& fields, std::string_view key, TextAnchor fallback) {
    return ReadEnum<TextAnchor>(fields, key, fallback,
                                {{"UpperLeft", TextAnchor::UpperLeft},
                                 {"UpperCenter", TextAnchor::UpperCenter},
                                 {"UpperRight", TextAnchor::UpperRight},
                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                 {"MiddleRight", TextAnchor::MiddleRight},
                                 {"LowerLeft", TextAnchor::LowerLeft},
                                 {"LowerCenter", TextAnchor::LowerCenter},
                                 {"LowerRight", TextAnchor::LowerRight}});
}


// Fields shared by the drawn components. The concrete callbacks call this first and then read
// their own fields.
void ReadGraphic(Graphic& graphic, const ContentNode& fields) {
    graphic.SetColor(ReadColor(fields, "Color", graphic.Color()));
    graphic.SetRaycastTarget(fields.GetBool("RaycastTarget", graphic.RaycastTarget()));
}

// A reference to a component on another object of the tree, handed over once the tree exists.
template <class T, class Assign>
void ReadRef(const ContentNode& fields, std::string_view key, ComponentBuildContext& context,
             std::string_view typeName, Assign assign) {
    const auto value = fields.Find(key);
    // A missing key leaves the reference unset. A null value is not filtered out here and is
    // passed on to ObjectRef.
    if (!value) {
        return;
    }
    // The callback may run after this function has returned, so it owns what it needs: a copy of
    // the node for error reports, the moved assign function and a std::string made from the type
    // name view.
    context.ObjectRef(*value, [value = *value, assign = std::move(assign),
                               typeName = std::string(typeName)](core::SceneObject& object) {
        T* component = object.GetComponent<T>();
        // The object exists but lacks the component, so the error is reported on the node that
        // holds the reference, with the object's name in the message.
        if (component == nullptr) {
            value.Fail(object.Name() + " has no " + typeName);
        }
        assign(*component);
    });
}

// Fields common to the linear groups and the grid. Spacing is left to the callers because it is
// one number for a linear group and a pair for a grid.
void ReadLayoutGroup(LayoutGroup& group, const ContentNode& fields) {
    group.SetPadding(ReadPadding(fields, group.Padding()));
    group.SetChildAlignment(ReadAnchor(fields, "ChildAlignment", group.ChildAlignment()));
}

void ReadLinearGroup(HorizontalOrVerticalLayoutGroup& group, const ContentNode& fields) {
    ReadLayoutGroup(group, fields);
    group.SetSpacing(fields.GetFloat("Spacing", group.Spacing()));
    // The setter takes both axes at once, so each axis falls back to its own current value.
    // Content that names just the width leaves the height setting as it was.
    group.SetChildControlSize(fields.GetBool("ChildControlWidth", group.ChildControlWidth()),
                              fields.GetBool("ChildControlHeight", group.ChildControlHeight()));
    group.SetChildForceExpand(fields.GetBool("ChildForceExpandWidth", group.ChildForceExpandWidth()),
                              fields.GetBool("ChildForceExpandHeight", group.ChildForceExpandHeight()));
    group.SetReverseArrangement(fields.GetBool("ReverseArrangement", group.ReverseArrangement()));
}

// The fallback is fixed at Unconstrained and not taken from the fitter, so a missing key resets
// that axis to Unconstrained whatever it held before.
ContentSizeFitter::FitMode ReadFit(const ContentNode& fields, std::string_view key) {
    return ReadEnum<ContentSizeFitter::FitMode>(
        fields, key, ContentSizeFitter::FitMode::Unconstrained,
        {{"Unconstrained", ContentSizeFitter::FitMode::Unconstrained},
         {"PreferredSize", ContentSizeFitter::FitMode::PreferredSize}});
}

} // namespace

// Accepts two forms: an array in the order left, right, top, bottom, or an object with named
// sides. [10, 20, 5, 0] and an object with Left 10, Right 20 and Top 5 give the same padding.
RectOffset ReadPadding(const ContentNode& fields, const RectOffset& fallback) {
    const auto value = fields.Find("Padding");
    if (!value || value->IsNull()) {
        return fallback;
    }
    if (value->IsArray()) {
        // A shorter or longer array is an error, since there is no rule for filling in missing
        // sides or sharing one number among several.
        if (value->Size() != 4) {
            value->Fail("a padding is [left, right, top, bottom]");
        }
        return {value->At(0).AsFloat(), value->At(1).AsFloat(), value->At(2).AsFloat(),
                value->At(3).AsFloat()};
    }
    // Once the object form is present, sides left out become 0 and do not keep the fallback. With
    // a fallback of 8 on each side, an object holding just Left 4 gives 4, 0, 0, 0.
    return {value->GetFloat("Left", 0.0f), value->GetFloat("Right", 0.0f), value->GetFloat("Top", 0.0f),
            value->GetFloat("Bottom", 0.0f)};
}

// Reads what the pressable widgets share; their callbacks call it before reading their own fields.
// The target graphic arrives later through ObjectRef, and until then the widget keeps the target
// it has, or the one Awake finds on its own object.
void ReadSelectable(Selectable& selectable, const ContentNode& fields, ComponentBuildContext& context) {
    selectable.SetInteractable(fields.GetBool("Interactable", selectable.Interactable()));
    if (const auto target = fields.Find("TargetGraphic")) {
        // The widget is captured by reference, so it must still exist at the same address when the
        // reference is resolved. The node is copied because the callback can outlive this
        // function.
        context.ObjectRef(*target, [&selectable, value = *target](core::SceneObject& object) {
            auto* graphic = object.GetComponent<Graphic>();
            if (graphic == nullptr) {
                value.Fail(object.Name() + " has no graphic");
            }
            selectable.SetTargetGraphic(graphic);
        });
    }
    if (const auto colors = fields.Find("Colors"); colors && !colors->IsNull()) {
        // Starts from the current colours so that content may override just one of them. The block
        // is handed over whole, which refreshes the tint once and not once per colour.
        ColorBlock block = selectable.Colors();
        block.NormalColor = ReadColor(*colors, "NormalColor", block.NormalColor);
        block.PressedColor = ReadColor(*colors, "PressedColor", block.PressedColor);
        block.DisabledColor = ReadColor(*colors, "DisabledColor", block.DisabledColor);
        block.ColorMultiplier = colors->GetFloat("ColorMultiplier", block.ColorMultiplier);
        selectable.SetColors(block);
    }
}

// Binds the names used in content to component types. A name given here is part of the content
// format: renaming it breaks content that uses the old one. The callbacks keep no state between
// components and capture nothing themselves, while the deferred ones inside them hold on to the
// component being built.
void RegisterUiComponents(content::ComponentRegistry& registry) {
    registry.Register<Canvas>("Canvas",
                              [](Canvas& canvas, const ContentNode& fields, ComponentBuildContext&) {
                                  canvas.SetSortOrder(fields.GetInt("SortOrder", canvas.SortOrder()));
                                  canvas.SetScreenSize(fields.GetVec2("ScreenSize", canvas.ScreenSize()));
                              });
    registry.Register<CanvasScaler>(
        "CanvasScaler", [](CanvasScaler& scaler, const ContentNode& fields, ComponentBuildContext&) {
            const glm::vec2 reference = fields.GetVec2("ReferenceResolution", scaler.ReferenceResolution());
            // Written as a negated comparison so that a NaN side is rejected too; a test for x <=
            // 0 would let NaN through.
            if (!(reference.x > 0.0f && reference.y > 0.0f)) {
                fields.Get("ReferenceResolution").Fail("both sides of a reference resolution are positive");
            }
            scaler.SetReferenceResolution(reference);
        });
    // Registered without a callback, so these two have no fields read here.
    registry.Register<RectMask2D>("RectMask2D");
    registry.Register<Cutout>("Cutout");
    registry.Register<LineStrip>("LineStrip",
                                 [](LineStrip& line, const ContentNode& fields, ComponentBuildContext&) {
                                     ReadGraphic(line, fields);
                                     line.SetThickness(fields.GetFloat("Thickness", line.Thickness()));
                                     if (const auto points = fields.Find("Points")) {
                                         // The points are gathered first and handed over in one
                                         // move, replacing the previous line as a whole. Without
                                         // the key the line keeps the points it has.
                                         std::vector<glm::vec2> read;
                                         for (const ContentNode& point : points->Items()) {
                                             read.push_back(point.AsVec2());
                                         }
                                         line.SetPoints(std::move(read));
                                     }
                                 });
    registry.Register<CanvasGroup>(
        "CanvasGroup", [](CanvasGroup& group, const ContentNode& fields, ComponentBuildContext&) {
            group.SetAlpha(fields.GetFloat("Alpha", group.Alpha()));
            group.SetInteractable(fields.GetBool("Interactable", group.Interactable()));
            group.SetBlocksRaycasts(fields.GetBool("BlocksRaycasts", group.BlocksRaycasts()));
            group.SetIgnoreParentGroups(fields.GetBool("IgnoreParentGroups", group.IgnoreParentGroups()));
        });
    registry.Register<Image>("Image", [](Image& image, const ContentNode& fields, ComponentBuildContext&) {
        ReadGraphic(image, fields);
        // The sprite is passed on as the string found in the content; nothing is looked up here.
        image.SetSprite(fields.GetString("Sprite", image.Sprite()));
        image.SetType(ReadEnum<Image::ImageType>(fields, "Type", image.Type(),
                                                 {{"Simple", Image::ImageType::Simple},
                                                  {"Filled", Image::ImageType::Filled},
                                                  {"Sliced", Image::ImageType::Sliced}}));
        image.SetFillAmount(fields.GetFloat("FillAmount", image.FillAmount()));
        image.SetCornerRadius(fields.GetFloat("CornerRadius", image.CornerRadius()));
    });
    registry.Register<Text>("Text", [](Text& text, const ContentNode& fields, ComponentBuildContext&) {
        ReadGraphic(text, fields);
        // The string is handed over as written, tags included. RichText decides later whether
        // PlainText strips them, so the order of these two fields does not matter.
        text.SetText(fields.GetString("Text", text.GetText()));
        text.SetFontSize(fields.GetFloat("FontSize", text.FontSize()));
        text.SetAlignment(ReadAnchor(fields, "Alignment", text.Alignment()));
        text.SetRichTextEnabled(fields.GetBool("RichText", text.RichTextEnabled()));
        text.SetWrap(fields.GetBool("Wrap", text.Wrap()));
    });
    registry.Register<Button>("Button",
                              [](Button& button, const ContentNode& fields, ComponentBuildContext& context) {
                                  // A button reads no fields beyond the selectable ones.
                                  ReadSelectable(button, fields, context);
                              });
    registry.Register<ToggleGroup>(
        "ToggleGroup", [](ToggleGroup& group, const ContentNode& fields, ComponentBuildContext&) {
            group.SetAllowSwitchOff(fields.GetBool("AllowSwitchOff", group.AllowSwitchOff()));
        });
    registry.Register<Toggle>(
        "Toggle", [](Toggle& toggle, const ContentNode& fields, ComponentBuildContext& context) {
            ReadSelectable(toggle, fields, context);
            // Loading is not a change made by the player, so OnValueChanged stays quiet. The group
            // from the content is not joined yet, so its rules do not act on this value.
            toggle.SetIsOnWithoutNotify(fields.GetBool("IsOn", toggle.IsOn()));
            // SetCheckmark shows or hides the graphic by the current value, so a checkmark that
            // arrives late still matches IsOn.
            ReadRef<Graphic>(fields, "Checkmark", context, "graphic",
                             [&toggle](Graphic& graphic) { toggle.SetCheckmark(&graphic); });
            // Joining applies the group's rule. If two toggles are both loaded as on, the second
            // to join turns the first off, and here the first one's event is raised.
            ReadRef<ToggleGroup>(fields, "Group", context, "ToggleGroup",
                                 [&toggle](ToggleGroup& group) { toggle.SetGroup(&group); });
        });
    registry.Register<Slider>("Slider", [](Slider& slider, const ContentNode& fields,
                                           ComponentBuildContext& context) {
        ReadSelectable(slider, fields, context);
        slider.SetDirection(ReadEnum<Slider::Direction>(fields, "Direction", slider.GetDirection(),
                                                        {{"LeftToRight", Slider::Direction::LeftToRight},
                                                         {"RightToLeft", Slider::Direction::RightToLeft},
                                                         {"BottomToTop", Slider::Direction::BottomToTop},
                                                         {"TopToBottom", Slider::Direction::TopToBottom}}));
        // Bounds and rounding come before the value, or it would be clamped to the old range: with
        // the default 0 to 1, a value of 5 would end up as 1. The order of the bounds is free,
        // since Clamp sorts them. For a range of 10 to 20, the initial 0 moves to 1 after the
        // minimum and to 10 after the maximum.
        slider.SetMinValue(fields.GetFloat("MinValue", slider.MinValue()));
        slider.SetMaxValue(fields.GetFloat("MaxValue", slider.MaxValue()));
        slider.SetWholeNumbers(fields.GetBool("WholeNumbers", slider.WholeNumbers()));
        // Without the key, this falls back to the value as already moved into the new range, not
        // to the initial 0.
        slider.SetValueWithoutNotify(fields.GetFloat("Value", slider.Value()));
        // The setter places the rectangle by the value already loaded, so the fill and the handle
        // can arrive in either order.
        ReadRef<core::RectTransform>(fields, "FillRect", context, "RectTransform",
                                     [&slider](core::RectTransform& rect) { slider.SetFillRect(&rect); });
        ReadRef<core::RectTransform>(fields, "HandleRect", context, "RectTransform",
                                     [&slider](core::RectTransform& rect) { slider.SetHandleRect(&rect); });
    });
    registry.Register<Scrollbar>(
        "Scrollbar", [](Scrollbar& scrollbar, const ContentNode& fields, ComponentBuildContext& context) {
            ReadSelectable(scrollbar, fields, context);
            scrollbar.SetVertical(fields.GetBool("Vertical", scrollbar.Vertical()));
            scrollbar.SetSize(fields.GetFloat("Size", scrollbar.Size()));
            scrollbar.SetNumberOfSteps(fields.GetInt("NumberOfSteps", scrollbar.NumberOfSteps()));
            // Set after the other plain fields, in the same order as for the slider.
            scrollbar.SetValueWithoutNotify(fields.GetFloat("Value", scrollbar.Value()));
            ReadRef<core::RectTransform>(
                fields, "HandleRect", context, "RectTransform",
                [&scrollbar](core::RectTransform& rect) { scrollbar.SetHandleRect(&rect); });
        });
    registry.Register<Dropdown>(
        "Dropdown", [](Dropdown& dropdown, const ContentNode& fields, ComponentBuildContext& context) {
            ReadSelectable(dropdown, fields, context);
            if (const auto options = fields.Find("Options"); options && !options->IsNull()) {
                // The texts are read in full before the old options are cleared. A missing or null
                // list keeps the options as they are, while an empty one clears them.
                std::vector<std::string> texts;
                for (const ContentNode& option : options->Items()) {
                    texts.push_back(option.AsString());
                }
                dropdown.ClearOptions();
                dropdown.AddOptions(texts);
            }
            // Follows the options so that the value is applied to the list just loaded and not to
            // the old one.
            dropdown.SetValueWithoutNotify(fields.GetInt("Value", dropdown.Value()));
            ReadRef<Text>(fields, "CaptionText", context, "Text",
                          [&dropdown](Text& caption) { dropdown.SetCaptionText(&caption); });
            dropdown.SetRaisesOnReselect(fields.GetBool("RaiseOnReselect", dropdown.RaisesOnReselect()));
            if (const auto list = fields.Find("List"); list && !list->IsNull()) {
                // The list is the object itself and not a component on it, so ReadRef does not fit
                // here.
                context.ObjectRef(*list,
                                  [&dropdown](core::SceneObject& object) { dropdown.SetList(&object); });
            }
            if (const auto items = fields.Find("Items"); items && !items->IsNull()) {
                // Resolved one by one; the buttons are handed over once the last one is known.
                auto buttons = std::make_shared<std::vector<Button*>>(items->Items().size(), nullptr);
                // Counts the references still open. With three items it goes from 3 to 0, and the
                // third callback hands the buttons over. An empty array creates no callback, so
                // SetItems is not called for it.
                auto left = std::make_shared<std::size_t>(buttons->size());
                std::size_t index = 0;
                for (const ContentNode& item : items->Items()) {
                    // The index is captured by value, which ties the callback to its slot although
                    // the loop goes on counting. Buttons and left are copied as shared pointers
                    // and so still point to the common list and counter.
                    auto assign = [&dropdown, item, buttons, left, index](core::SceneObject& object) {
                        auto* button = object.GetComponent<Button>();
                        // Checked before the slot is filled and the counter lowered, so an item
                        // without a button does not count as resolved.
                        if (button == nullptr) {
                            item.Fail(object.Name() + " has no Button");
                        }
                        (*buttons)[index] = button;
                        if (--*left == 0) {
                            dropdown.SetItems(*buttons);
                        }
                    };
                    context.ObjectRef(item, std::move(assign));
                    ++index;
                }
            }
        });
    registry.Register<ScrollRect>(
        "ScrollRect", [](ScrollRect& scroll, const ContentNode& fields, ComponentBuildContext& context) {
            scroll.SetHorizontal(fields.GetBool("Horizontal", scroll.Horizontal()));
            scroll.SetVertical(fields.GetBool("Vertical", scroll.Vertical()));
            // Content and viewport are separate references, and each is assigned when its own
            // object is resolved, so neither setter can count on the other having run.
            ReadRef<core::RectTransform>(fields, "Content", context, "RectTransform",
                                         [&scroll](core::RectTransform& rect) { scroll.SetContent(&rect); });
            ReadRef<core::RectTransform>(fields, "Viewport", context, "RectTransform",
                                         [&scroll](core::RectTransform& rect) { scroll.SetViewport(&rect); });
        });
    // The two linear groups differ here in type alone; their fields are read through the common
    // base.
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                             [](HorizontalLayoutGroup& group, const ContentNode& fields,
                                                ComponentBuildContext&) { ReadLinearGroup(group, fields); });
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup",
                                           [](VerticalLayoutGroup& group, const ContentNode& fields,
                                              ComponentBuildContext&) { ReadLinearGroup(group, fields); });
    registry.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& group,
                                                             const ContentNode& fields,
                                                             ComponentBuildContext&) {
        ReadLayoutGroup(group, fields);
        group.SetCellSize(fields.GetVec2("CellSize", group.CellSize()));
        // A pair for the grid, where the linear groups read a single number under the same key.
        group.SetSpacing(fields.GetVec2("Spacing", group.Spacing()));
        group.SetStartAxis(ReadEnum<GridLayoutGroup::Axis>(fields, "StartAxis", group.StartAxis(),
                                                           {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                                                            {"Vertical", GridLayoutGroup::Axis::Vertical}}));
        group.SetConstraint(ReadEnum<GridLayoutGroup::Constraint>(
            fields, "Constraint", group.GetConstraint(),
            {{"Flexible", GridLayoutGroup::Constraint::Flexible},
             {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
             {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}}));
        const int count = fields.GetInt("ConstraintCount", group.ConstraintCount());
        // Checked whatever the constraint is, so a count of 0 fails even with Flexible.
        if (count < 1) {
            fields.Get("ConstraintCount").Fail("a constraint count is at least 1");
        }
        group.SetConstraintCount(count);
    });
    registry.Register<ContentSizeFitter>(
        "ContentSizeFitter",
        [](ContentSizeFitter& fitter, const ContentNode& fields, ComponentBuildContext&) {
            // A fitter with neither key ends up unconstrained on both axes.
            fitter.SetHorizontalFit(ReadFit(fields, "HorizontalFit"));
            fitter.SetVerticalFit(ReadFit(fields, "VerticalFit"));
        });
    registry.Register<LayoutElement>(
        "LayoutElement", [](LayoutElement& element, const ContentNode& fields, ComponentBuildContext&) {
            // These are public members with no setter, so each is its own fallback and is assigned
            // in place.
            element.PreferredWidth = fields.GetFloat("PreferredWidth", element.PreferredWidth);
            element.PreferredHeight = fields.GetFloat("PreferredHeight", element.PreferredHeight);
            element.IgnoreLayout = fields.GetBool("IgnoreLayout", element.IgnoreLayout);
        });
    registry.Register<EventSystem>(
        "EventSystem", [](EventSystem& system, const ContentNode& fields, ComponentBuildContext&) {
            system.SetDragThreshold(fields.GetFloat("DragThreshold", system.DragThreshold()));
        });
}

} // namespace engine::ui
