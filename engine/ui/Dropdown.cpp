/*
 * Keeps a chosen index within the option list, mirrors its text in a caption, and shows or hides a
 * list object to match the expanded flag. Index changes go through Set, except in ClearOptions,
 * which resets the index directly. A pick from an item button arrives at Select, which closes the
 * list and then passes the index on.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
    // A shorter list can pull the index back and raise the event: index 4 with 3 new options
    // becomes 2. The refresh that follows covers an index that stayed put while its text changed.
    Set(_value, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
        _options.push_back({text, {}});
    }
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    _options.clear();
    _value = 0;
    RefreshShownValue();
}

void Dropdown::SetCaptionText(Text* caption) {
    _captionText = caption;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (_captionText == nullptr) {
        return;
    }
    _captionText->SetText(_options.empty() ? std::string() : _options[static_cast<std::size_t>(_value)].Text);
}

void Dropdown::Set(int value, bool notify) {
    const int clamped = _options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(_options.size()) - 1);
    if (clamped == _value) {
        return;
    }
    _value = clamped;
    RefreshShownValue();
    if (notify) {
        OnValueChanged.Invoke(_value);
    }
}

void Dropdown::SetList(core::SceneObject* list) {
    _list = list;
    ShowList();
}

void Dropdown::SetItems(std::vector<Button*> items) {
    // Listener ids match buttons by position, so the old ones are removed before either vector is
    // replaced. The old buttons are still used here.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _items[i]->OnClick.RemoveListener(_itemListeners[i]);
    }
    _items = std::move(items);
    _itemListeners.clear();
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _itemListeners.push_back(_items[i]->OnClick.AddListener(
            [self = std::weak_ptr<Dropdown*>(_self), index = static_cast<int>(i)] {
                if (const auto dropdown = self.lock()) {
                    (*dropdown)->Select(index);
                }
            }));
    }
}

void Dropdown::Show() {
    if (IsInteractable()) {
        _expanded = true;
        ShowList();
    }
}

void Dropdown::Hide() {
    _expanded = false;
    ShowList();
}

void Dropdown::ShowList() {
    if (_list != nullptr && _list->ActiveSelf() != _expanded) {
        _list->SetActive(_expanded);
    }
}

bool Dropdown::Select(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) {
        return false;
    }
    // Closed before the event is raised, so listeners find the dropdown already collapsed. Set
    // returns early on an unchanged index, hence the direct call for a re-selection.
    Hide();
    if (index == _value && _raisesOnReselect) {
        OnValueChanged.Invoke(_value);
    } else {
        SetValue(index);
    }
    return true;
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.Button != PointerEventData::InputButton::Left || !IsInteractable()) {
        return;
    }
    if (_expanded) {
        Hide();
    } else {
        Show();
    }
}

} // namespace engine::ui
