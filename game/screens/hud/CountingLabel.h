#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class Text;
}

namespace App {

// The label of a heads-up counter: "<sprite tag> 1,234", counting smoothly to each new value. A new
// value cancels the count still running and counts on from the number on screen, so two quick changes
// never flicker between two counts; the label always ends at the newest value.
class CountingLabel {
public:
    static constexpr float CountSeconds = 3.0f;

    CountingLabel(std::string_view spriteTag);
    CountingLabel(const CountingLabel&) = delete;
    CountingLabel& operator=(const CountingLabel&) = delete;

    // Shows `value` at once, with no count.
    void Init(engine::ui::Text* label, engine::tween::TweenManager& tweens, float value);
    // Counts from the number shown to `value`.
    void CountTo(float value);
    // Ends a running count where it is; its owner calls it before it goes.
    void Stop();
    // Writes the label for `value`, rounded to whole units with thousands separators.
    void SetText(float value);

    // The last value counted to.
    float Target() const { return _target; }
    // The value on the label now.
    float Shown() const { return _shown; }

private:
    std::string _spriteTag;
    engine::ui::Text* _label = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    float _target = 0.0f;
    float _shown = 0.0f;
    // The whole number written last, so a count that has not moved it builds no text.
    std::int64_t _written = 0;
    bool _hasWritten = false;
    std::string _buffer;
};

} // namespace App
