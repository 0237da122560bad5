#pragma once

namespace App {

// The tutorial's overlay as the UI start-up sees it: put on screen while the stage's tutorial runs,
// taken away when it ends. The guided screens implement it; a UI scene without one has no tutorial.
class ITutorialOverlay {
public:
    virtual ~ITutorialOverlay() = default;

    // False when the overlay could not start (the scene lacks what the tutorial points at); the
    // overlay has then switched the tutorial off itself.
    virtual bool Spawn() = 0;
    virtual void Despawn() = 0;
};

} // namespace App
