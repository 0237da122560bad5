/*
 * Keeps a number and its text in step: Init places a value directly, while CountTo starts a tween
 * that feeds intermediate values through SetText.
 */
#include "game/screens/hud/CountingLabel.h"

#include "engine/text/Format.h"
#include "engine/text/Rounding.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

#include <array>

namespace App {

CountingLabel::CountingLabel(std::string_view spriteTag)
    : _spriteTag(spriteTag) {}

void CountingLabel::Stop() {
    if (_tweens != nullptr) {
        _tweens->Kill(this);
    }
}

void CountingLabel::Init(engine::ui::Text* label, engine::tween::TweenManager& tweens, float value) {
    _label = label;
    _tweens = &tweens;
    _target = value;
    SetText(value);
}

void CountingLabel::CountTo(float value) {
    if (_tweens == nullptr) {
        return;
    }
    // Without this, the old tween would go on calling SetText and fight the new count.
    _tweens->Kill(this);
    _target = value;
    if (value == _shown) {
        SetText(value);
        return;
    }
    // The callback holds this object, so the tween carries it as its target, by which Kill finds
    // it.
    _tweens->Value(_shown, value, CountSeconds, [this](float current) { SetText(current); }).SetTarget(this);
}

void CountingLabel::SetText(float value) {
    _shown = value;
    const std::int64_t whole = engine::text::RoundAwayFromZero64(value);
    // Going from 10.2 to 10.4 updates the shown value but leaves the text at 10.
    if (_label == nullptr || (_hasWritten && whole == _written)) {
        return;
    }
    _written = whole;
    _hasWritten = true;
    _buffer.clear();
    const std::array<engine::text::FormatArg, 2> args{engine::text::FormatArg(_spriteTag),
                                                      engine::text::FormatArg(whole)};
    engine::text::AppendFormat(_buffer, "{0} {1:N0}", args);
    _label->SetText(_buffer);
}

} // namespace App
