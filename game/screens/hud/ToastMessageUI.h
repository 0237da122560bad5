#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <string>

namespace engine::core {
class Transform;
}
namespace engine::tween {
class TweenManager;
}
namespace engine::ui {
class CanvasGroup;
class Text;
} // namespace engine::ui

namespace App {

class ToastMessageContainerUI;

// A short notice: it fades in over a second, stays half a minute, fades out over a second and goes
// back to its pool. The newest toast comes last in its container.
class ToastMessageUI final : public engine::core::Component {
public:
    static constexpr float FadeSeconds = 1.0f;
    static constexpr float ShownSeconds = 30.0f;

    class Pool : public engine::di::MemoryPool<ToastMessageUI, const std::string&> {
    public:
        using engine::di::MemoryPool<ToastMessageUI, const std::string&>::MemoryPool;
    };

    engine::ui::Text* MessageText = nullptr;
    engine::ui::CanvasGroup* CanvasGroup = nullptr;

    using InitInject = engine::di::Inject<Pool&, ToastMessageContainerUI&, engine::tween::TweenManager&>;
    void Init(Pool& pool, ToastMessageContainerUI& container, engine::tween::TweenManager& tweens);

    void Spawn(const std::string& message);
    void Despawn();
    // Gives the toast back to its pool now, as the end of its fade-out would.
    void Dismiss();

protected:
    void OnDestroy() override;

private:
    Pool* _pool = nullptr;
    engine::core::Transform* _parent = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
};

} // namespace App
