#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace engine::ui {

class Text;

// A selector of one option out of a list. Clicking opens the list; choosing an option closes it.
// OnValueChanged is raised only when the chosen index changes: choosing the option already
// shown raises nothing.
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

    bool IsExpanded() const { return _expanded; }
    void Show();
    void Hide() { _expanded = false; }
    // What the player's pick in the open list does; refused when not interactable or out of range.
    bool Select(int index);

    void OnPointerClick(PointerEventData& event) override;

private:
    void Set(int value, bool notify);

    std::vector<OptionData> _options;
    int _value = 0;
    bool _expanded = false;
    Text* _captionText = nullptr;
};

} // namespace engine::ui
