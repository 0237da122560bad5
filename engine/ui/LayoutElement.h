#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

// Overrides the size a layout group reads for a child; a negative value leaves that axis to the
// child's own rectangle. An ignored child is neither measured nor placed.
class LayoutElement : public core::Component {
public:
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    bool IgnoreLayout = false;
};

} // namespace engine::ui
