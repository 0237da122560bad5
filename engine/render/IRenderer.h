#pragma once

#include <glm/glm.hpp>

namespace engine::render {

struct DrawList;

// Draws a frame's list: the GL backend on screen or offscreen, the null renderer in tests.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    // The size in pixels of what it draws into; the list is built for it.
    virtual glm::vec2 TargetSize() const = 0;
    virtual void Render(const DrawList& list) = 0;
};

// Draws nothing: it only counts frames and remembers the last list, for tests and tools that need
// to see what would be drawn.
class NullRenderer final : public IRenderer {
public:
    explicit NullRenderer(glm::vec2 targetSize = {1080.0f, 1920.0f})
        : _targetSize(targetSize) {}

    glm::vec2 TargetSize() const override { return _targetSize; }
    void SetTargetSize(glm::vec2 size) { _targetSize = size; }
    void Render(const DrawList& list) override {
        _last = &list;
        ++_frames;
    }

    unsigned long long Frames() const { return _frames; }
    const DrawList* Last() const { return _last; }

private:
    glm::vec2 _targetSize;
    const DrawList* _last = nullptr;
    unsigned long long _frames = 0;
};

} // namespace engine::render
