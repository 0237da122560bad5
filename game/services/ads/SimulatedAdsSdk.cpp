/*
 * Plays an ad network on timers: start, load and show each queue a delayed call, which reports to
 * the registered listeners. A show takes a number and fills _currentShow; its end, by timer or
 * SkipCurrent, empties _currentShow and then reports. InitSucceeds and Result are read when the
 * timer fires, so a change made while waiting counts, whereas the delays are fixed when the call
 * is queued.
 */
#include "game/services/ads/SimulatedAdsSdk.h"

#include "game/shared/IFeatureLogger.h"

#include <algorithm>

namespace Quillaret::Common {

SimulatedAdsSdk::SimulatedAdsSdk(IFeatureLogger& logger, engine::async::Scheduler& scheduler,
                                 SimulatedAdsSettings settings)
    : _logger(logger)
    , _settings(settings)
    , _calls(scheduler) {
    _listeners.reserve(2);
}

template <class Call>
void SimulatedAdsSdk::ForEachListener(const Call& call) {
    // By index: a listener may come or go while it is being called.
    for (std::size_t i = 0; i < _listeners.size(); ++i) {
        if (_listeners[i] != nullptr) {
            call(*_listeners[i]);
        }
    }
    // Slots emptied by RemoveShowListener go only after the pass; erasing during it would shift
    // the indexes and skip a listener.
    std::erase(_listeners, nullptr);
}

void SimulatedAdsSdk::AddShowListener(IAdsShowListener& listener) {
    if (std::find(_listeners.begin(), _listeners.end(), &listener) == _listeners.end()) {
        _listeners.push_back(&listener);
    }
}

void SimulatedAdsSdk::RemoveShowListener(IAdsShowListener& listener) {
    // Emptied rather than erased, because this may run inside ForEachListener.
    std::replace(_listeners.begin(), _listeners.end(), &listener, static_cast<IAdsShowListener*>(nullptr));
    // A listener going away may be the start listener too (one object serving both).
    if (_initListener != nullptr && dynamic_cast<void*>(_initListener) == dynamic_cast<void*>(&listener)) {
        _initListener = nullptr;
    }
}

void SimulatedAdsSdk::Initialize(std::string_view, bool, bool, IAdsInitializationListener& listener) {
    if (_initRequested) {
        return;
    }
    _initRequested = true;
    _initListener = &listener;
    _logger.Info("simulated ad network starting");
    _calls.After(_settings.InitSeconds, [this] {
        _initialized = _settings.InitSucceeds;
        if (_initListener == nullptr) {
            return;
        }
        if (_initialized) {
            _initListener->OnAdsInitComplete();
        } else {
            _initListener->OnAdsInitFailed(AdsInitializationError::InternalError, "simulated start failure");
        }
    });
}

void SimulatedAdsSdk::Load(std::string_view placementId) {
    _logger.Info(std::string("simulated load ").append(placementId));
    // The id is copied because the view may be gone when the timer fires. The start is checked
    // then too, so a load asked for before the network is up can still succeed.
    _calls.After(_settings.LoadSeconds, [this, id = std::string(placementId)] {
        if (!_initialized) {
            ForEachListener(
                [](IAdsShowListener& listener) { listener.OnAdsDidError("simulated network not started"); });
            return;
        }
        ForEachListener([&id](IAdsShowListener& listener) { listener.OnAdsReady(id); });
    });
}

void SimulatedAdsSdk::Show(std::string_view placementId) {
    _logger.Info(std::string("simulated show ").append(placementId));
    // A show still on screen is ended first, as the network reports one outcome per show.
    if (!_currentShow.empty()) {
        _calls.After(0.0, [this, id = std::move(_currentShow)] { Report(id, AdsShowResult::Skipped); });
    }
    // Ties a timer to its show. With ShowSeconds 5, show 1 skipped at 2 s and show 2 begun at 3 s,
    // the timer at 5 s carries 1, no longer matches 2 and is ignored; show 2 ends at 8 s.
    const auto show = ++_showNumber;
    _currentShow = placementId;
    if (!_initialized) {
        _calls.After(0.0, [this, show] { Finish(show, AdsShowResult::Failed); });
        return;
    }
    _calls.After(0.0, [this, id = std::string(placementId)] {
        ForEachListener([&id](IAdsShowListener& listener) { listener.OnAdsDidStart(id); });
    });
    _calls.After(_settings.ShowSeconds, [this, show] { Finish(show, _settings.Result); });
}

void SimulatedAdsSdk::SkipCurrent() {
    if (!_currentShow.empty()) {
        Finish(_showNumber, AdsShowResult::Skipped);
    }
}

void SimulatedAdsSdk::Finish(std::uint64_t show, AdsShowResult result) {
    if (show != _showNumber || _currentShow.empty()) {
        return; // that show has ended already
    }
    const std::string id = std::move(_currentShow);
    // A moved-from string has no guaranteed content, so it is cleared; this comes before Report so
    // a listener may start the next show from its callback.
    _currentShow.clear();
    Report(id, result);
}

void SimulatedAdsSdk::Report(const std::string& id, AdsShowResult result) {
    ForEachListener([&id, result](IAdsShowListener& listener) { listener.OnAdsDidFinish(id, result); });
}

void SimulatedAdsSdk::ShowBanner(std::string_view placementId) {
    _logger.Info(std::string("simulated banner ").append(placementId));
    _bannerVisible = true;
}

void SimulatedAdsSdk::HideBanner() {
    _logger.Info("simulated banner hidden");
    _bannerVisible = false;
}

} // namespace Quillaret::Common
