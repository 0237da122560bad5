#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine::core {
class RectTransform;
}
namespace engine::ui {
class Image;
}

namespace Quillaret::Common {

// A ring of dots for loading indicators: the dots are laid out on a circle of half the rectangle's
// width, and one dimmed dot travels along the ring, one place every Speed seconds of game time.
// A spinner needs at least two dots; with fewer it stays still.
class SpinnerComponent final : public engine::core::Component {
public:
    SpinnerComponent() { SetWantsUpdate(true); }

    int Speed = 1; // seconds between two steps

    const std::vector<engine::ui::Image*>& Dots() const { return _dots; }
    int LastIndex() const { return lastIndex; }
    int Index() const { return index; }

protected:
    void Start() override;
    void OnEnable() override;
    void Update(const engine::core::FrameTime& frame) override;

private:
    void Step();

    engine::core::RectTransform* _parent = nullptr;
    std::vector<engine::ui::Image*> _dots;
    int lastIndex = 0;
    int index = 1;
    float _elapsed = 0.0f;
};

} // namespace Quillaret::Common
