#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::core {
class SceneObject;
}

namespace engine::ui {

class Button;
class Text;

// A selector of one option out of a list. Clicking opens the list; choosing an option closes it.
// OnValueChanged is raised only when the chosen index changes: choosing the option already
// shown raises nothing, unless the dropdown raises on re-selection (a sort selector that reverses
// its order when its option is picked again).
// The open list, when set, is an object of the scene shown while the dropdown is expanded, holding
// one button per option: pressing the i-th picks option i. A dropdown that is disabled closes.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string Text;
        std::string Image; // sprite name, may be empty
    };

    UiEvent<int> OnValueChanged;

    const std::vector<OptionData>& Options() const { return _options; }
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions(); // back to index 0, silently

    // Index of the chosen option, clamped into the list (0 for an empty list).
    int Value() const { return _value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }

    // The label that shows the chosen option's text; not owned.
    Text* CaptionText() const { return _captionText; }
    void SetCaptionText(Text* caption);
    void RefreshShownValue();

    bool RaisesOnReselect() const { return _raisesOnReselect; }
    void SetRaisesOnReselect(bool raises) { _raisesOnReselect = raises; }

    // Not owned; they live in the same UI tree.
    core::SceneObject* List() const { return _list; }
    void SetList(core::SceneObject* list);
    const std::vector<Button*>& Items() const { return _items; }
    void SetItems(std::vector<Button*> items);

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide();
    // What the player's pick in the open list does; refused when not interactable or out of range.
    bool Select(int index);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    void ShowList();

    std::vector<OptionData> _options;
    int _value = 0;
    bool _expanded = false;
    bool _raisesOnReselect = false;
    Text* _captionText = nullptr;
    core::SceneObject* _list = nullptr;
    std::vector<Button*> _items;
    std::vector<UiEvent<>::ListenerId> _itemListeners;
    // The items' listeners hold it weakly, so a click after the dropdown is gone does nothing.
    std::shared_ptr<Dropdown*> _self = std::make_shared<Dropdown*>(this);
};

} // namespace engine::ui
