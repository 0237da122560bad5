#pragma once

namespace Quillaret::Common {

// A pool of scene views as the rules see it: they hand views out and take them back, and only the
// world knows what a view is made of. The world's memory pools implement it next to their own Spawn
// and Despawn; a view given back twice is ignored, as the pools do.
template <class TView, class... Args>
class IViewPool {
public:
    virtual ~IViewPool() = default;
    virtual TView& SpawnView(Args... args) = 0;
    virtual void DespawnView(TView& view) = 0;
};

} // namespace Quillaret::Common
