#pragma once

#include "game/shared/MyListExtensions.h"

#include "engine/core/SceneObject.h"

#include <vector>

namespace App::Managers {

// Sets each variant object of a building active by `show(index)`, counted from 0 in list order.
// Setting the same flags again changes nothing, so a level may be applied any number of times.
template <class Show>
void ApplyVariants(std::vector<engine::core::SceneObject*>& variants, Show&& show) {
    Quillaret::Common::ForIndex(variants, [&](engine::core::SceneObject* variant, int index) {
        if (variant != nullptr) {
            variant->SetActive(show(index));
        }
    });
}

// The dressing of a level: exactly the variant whose index equals the level is shown.
inline void ApplyLevel(std::vector<engine::core::SceneObject*>& variants, int level) {
    ApplyVariants(variants, [level](int index) { return index == level; });
}

} // namespace App::Managers
