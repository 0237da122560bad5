#pragma once

#include "game/world/audio/MusicLayerBehavior.h"

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/di/Inject.h"
#include "engine/rx/CompositeDisposable.h"

#include <vector>

namespace engine::async {
class Scheduler;
}
namespace engine::rx {
class MessageBus;
}

namespace App {

class MusicBP;
class SettingsState;

// Runs the stage music: while the music switch is on, all five layers are spawned and the game
// layers play in sync; switching it off gives every layer back. A stage switch ends it.
class MusicPlayer final : public engine::core::Component {
public:
    // How long after a start the game layers are put back on one sample (scaled game time).
    static constexpr int SyncDelayMilliseconds = 5000;

    using InitInject = engine::di::Inject<SettingsState&, MusicBP&, MusicLayerBehavior::Pool&,
                                          engine::async::Scheduler&, engine::rx::MessageBus&>;
    void Init(SettingsState& settingsState, MusicBP& musicBP, MusicLayerBehavior::Pool& layerPool,
              engine::async::Scheduler& scheduler, engine::rx::MessageBus& bus);
    ~MusicPlayer() override;

    const std::vector<MusicLayerBehavior*>& MusicLayers() const { return _musicLayers; }
    const std::vector<MusicLayerBehavior*>& SyncedTracks() const { return _syncedTracks; }

private:
    void OnMusicEnabled(bool enabled);
    void ReturnLayers();
    engine::async::Task<void> SyncStep(engine::async::CancellationToken token);
    void LeaveStage();

    std::vector<MusicLayerBehavior*> _musicLayers;
    std::vector<MusicLayerBehavior*> _syncedTracks;
    SettingsState* _settingsState = nullptr;
    MusicBP* _musicBP = nullptr;
    MusicLayerBehavior::Pool* _layerPool = nullptr;
    engine::async::Scheduler* _scheduler = nullptr;
    engine::rx::CompositeDisposable _sceneDisposables;
    engine::async::CancellationSource _sceneCancellation;
    bool _left = false;
};

} // namespace App
