#pragma once

#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/di/MemoryPool.h"

#include <glm/vec3.hpp>

namespace engine::tween {
class TweenManager;
}

namespace App {

// The buy marker over an area that can still be bought. From its creation it bobs between the world
// heights 0 and 3, a second each way, whatever height it was placed at; given back to its pool it
// pauses where it is and carries on from there at its next spawn.
class BuyCrossBehavior final : public engine::core::Component {
public:
    class Pool : public engine::di::MemoryPool<BuyCrossBehavior, glm::vec3> {
    public:
        using engine::di::MemoryPool<BuyCrossBehavior, glm::vec3>::MemoryPool;
    };

    static constexpr float TopHeight = 3.0f;
    static constexpr float BottomHeight = 0.0f;
    static constexpr float BobSeconds = 1.0f;

    using InitInject = engine::di::Inject<engine::tween::TweenManager&>;
    void Init(engine::tween::TweenManager& tweens);

    // Shows the marker at that world position.
    void Spawn(glm::vec3 position);
    void Despawn();

    glm::vec3 WorldPosition() const;

protected:
    void OnDestroy() override;

private:
    void Bob(float height);

    engine::tween::TweenManager* _tweens = nullptr;
};

} // namespace App
