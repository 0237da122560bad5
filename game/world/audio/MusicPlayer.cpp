#include "game/world/audio/MusicPlayer.h"

#include "game/frame/SettingsState.h"
#include "game/shared/SceneLoadMessage.h"
#include "game/world/audio/MusicBP.h"

#include "engine/async/Scheduler.h"
#include "engine/rx/MessageBus.h"

#include <chrono>

namespace App {

void MusicPlayer::Init(SettingsState& settingsState, MusicBP& musicBP, MusicLayerBehavior::Pool& layerPool,
                       engine::async::Scheduler& scheduler, engine::rx::MessageBus& bus) {
    _settingsState = &settingsState;
    _musicBP = &musicBP;
    _layerPool = &layerPool;
    _scheduler = &scheduler;
    _musicLayers.reserve(musicBP.AllLayersBP().size());
    _syncedTracks.reserve(musicBP.AllLayersBP().size());

    _sceneDisposables.Add(
        settingsState.MusicEnabled.Subscribe([this](const bool& enabled) { OnMusicEnabled(enabled); }));
    _sceneDisposables.Add(bus.Receive<Quillaret::Common::SceneLoadMessage>().Subscribe(
        [this](const Quillaret::Common::SceneLoadMessage&) { LeaveStage(); }));
}

MusicPlayer::~MusicPlayer() {
    // At quit the scene's objects (the layers among them) may already be gone: only let go.
    _sceneCancellation.Cancel();
    _sceneDisposables.Dispose();
}

void MusicPlayer::OnMusicEnabled(bool enabled) {
    if (!enabled) {
        ReturnLayers();
        return;
    }
    if (!_musicLayers.empty()) {
        return;
    }
    for (const AudioLayerBP& layer : _musicBP->AllLayersBP()) {
        _musicLayers.push_back(&_layerPool->Spawn(layer));
    }
    for (MusicLayerBehavior* layer : _musicLayers) {
        if (layer->MusicType == MusicType::GameLayer) {
            _syncedTracks.push_back(layer);
        }
    }
    for (MusicLayerBehavior* track : _syncedTracks) {
        track->SchedulePlay();
    }
    _scheduler->Spawn(SyncStep(_sceneCancellation.Token()));
}

void MusicPlayer::ReturnLayers() {
    // The synced tracks are layers too: forget them with the rest, so a later sync never reaches a
    // layer that went back to the pool.
    _syncedTracks.clear();
    for (MusicLayerBehavior* layer : _musicLayers) {
        _layerPool->Despawn(*layer);
    }
    _musicLayers.clear();
}

engine::async::Task<void> MusicPlayer::SyncStep(engine::async::CancellationToken token) {
    try {
        co_await _scheduler->Delay(std::chrono::milliseconds(SyncDelayMilliseconds),
                                   engine::async::TimeKind::Scaled, token);
    } catch (const engine::async::TaskCanceled&) {
        co_return;
    }
    if (!_settingsState->MusicEnabled.Value() || _syncedTracks.empty()) {
        co_return;
    }
    const std::int64_t samples = _syncedTracks.front()->TimeSamples();
    for (MusicLayerBehavior* track : _syncedTracks) {
        track->Sync(samples);
    }
}

void MusicPlayer::LeaveStage() {
    if (_left) {
        return;
    }
    _left = true;
    _sceneCancellation.Cancel();
    _sceneDisposables.Dispose();
    // The scene still stands here, so the layers go back to their pool and stop their fades.
    ReturnLayers();
}

} // namespace App
