#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"

#include <algorithm>
#include <utility>

namespace engine::ui {

void Dropdown::SetOptions(std::vector<OptionData> options) {
    _options = std::move(options);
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

void Dropdown::Show() {
    if (IsInteractable()) {
        _expanded = true;
    }
}

bool Dropdown::Select(int index) {
    if (!IsInteractable() || index < 0 || index >= static_cast<int>(_options.size())) {
        return false;
    }
    Hide();
    SetValue(index);
    return true;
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
