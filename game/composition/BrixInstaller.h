#pragma once

namespace engine::di {
class Container;
}

namespace App {

// The stage scene's bindings ("BrixInstaller"), in the order the stage composes them.
void InstallBrix(engine::di::Container& stage);

// The part of them that reads no scene: the configuration views, entity factories and facades, the
// feature states and their aggregate, the start-of-stage loaders, the main loop, and the mediator
// with every command handler. The rules tests build their stage from it as the game does.
void InstallStageRules(engine::di::Container& stage);

// The stage's saver and the writers of what the states own; the game clock's records join it in the
// stage scene.
void InstallStageSaver(engine::di::Container& stage);

// The UI scene's bindings ("UIComponentInstaller").
void InstallUIComponents(engine::di::Container& ui);

} // namespace App
