#pragma once

#include "game/rules/IEntityNotifications.h"

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"
#include "engine/math/Color.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine::render {
class TextLabel3D;
}
namespace engine::tween {
class TweenManager;
}

namespace App {

class CameraControlComponent;

// A floating text in the world, shown for a display time above whatever the caller puts it under:
// it fades in over a second, stays, fades out over the last second while it rises to world height
// 10, then goes back to its pool by itself. It always faces the way the camera looks.
//
// Callers spawn it and then move it under their target as its last child, either keeping the
// numbers of its spawn position as its local position (one unit above the target's origin) or at
// the target's origin.
class EntityNotification final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<EntityNotification, std::string, engine::math::Color, float>,
                 public IEntityNotifications {
    public:
        using engine::di::MemoryPool<EntityNotification, std::string, engine::math::Color, float>::MemoryPool;

        void Show(std::string text, engine::math::Color color, float seconds,
                  engine::core::Transform& parent) override;
    };

    static constexpr glm::vec3 SpawnPosition{0.0f, 1.0f, 0.0f};
    static constexpr float RiseHeight = 10.0f;
    static constexpr float FadeSeconds = 1.0f;

    EntityNotification();

    // The camera is optional: without one the text keeps its rotation.
    using InitInject = engine::di::Inject<Pool&, engine::tween::TweenManager&, CameraControlComponent*>;
    void Init(Pool& pool, engine::tween::TweenManager& tweens, CameraControlComponent* camera);

    void Spawn(std::string text, engine::math::Color color, float displaySeconds);
    void Despawn();

    // The label as shown (the template's, or one of its own when the object has none).
    engine::render::TextLabel3D& Label() const { return *_label; }
    const std::string& Text() const;
    const engine::math::Color& Color() const;
    float Alpha() const;
    float DisplaySeconds() const { return _displaySeconds; }
    bool IsShown() const { return _shown; }

protected:
    void Update(const engine::core::FrameTime& time) override;
    void OnDestroy() override;

private:
    void FaceCamera();
    void StopTweens();
    void FadeOut(float delay, float seconds);

    Pool* _pool = nullptr;
    engine::tween::TweenManager* _tweens = nullptr;
    engine::core::Transform* _transform = nullptr;
    engine::core::Transform* _camTransform = nullptr;
    engine::render::TextLabel3D* _label = nullptr;
    float _displaySeconds = 0.0f;
    bool _shown = false;
};

} // namespace App
