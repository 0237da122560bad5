#pragma once

namespace engine::compose {
class ComponentInjectors;
}
namespace engine::content {
class ComponentRegistry;
}

namespace App {

// The content types of the world's looks and feedback: the render components (with the animator's
// clock injection), "EntityNotification", "BuyCrossBehavior" and "TutorialFocusEntity" {Type, Transform}.
void RegisterFeedbackContent(engine::content::ComponentRegistry& components,
                             engine::compose::ComponentInjectors& injectors);

} // namespace App
