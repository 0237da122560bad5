/*
 * Binds the installer's two template settings objects, each under its own type, for injection
 * elsewhere.
 */
#include "game/frame/composition/TemplateInstaller.h"

#include "engine/di/Container.h"

namespace App {

void TemplateInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<TemplateSettings>().FromInstance(Templates);
    container.Bind<UITemplateSettings>().FromInstance(UITemplates);
}

} // namespace App
