#pragma once

#include "game/shared/IViewPool.h"

#include "engine/di/MemoryPool.h"

#include <utility>

namespace App {

// A memory pool of world views that the rules also use through the views' interface. Every view the
// rules give back came from this pool, so it is one of ours.
template <class TView, class TInterface, class... Args>
class ViewPool : public engine::di::MemoryPool<TView, Args...>,
                 public Quillaret::Common::IViewPool<TInterface, Args...> {
public:
    using engine::di::MemoryPool<TView, Args...>::MemoryPool;

    TInterface& SpawnView(Args... args) override { return this->Spawn(std::move(args)...); }
    void DespawnView(TInterface& view) override { this->Despawn(static_cast<TView&>(view)); }
};

} // namespace App
