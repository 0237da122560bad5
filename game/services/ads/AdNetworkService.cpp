/*
 * Runs the ad network from start to outcome. InitAds registers the listener and starts the SDK,
 * success leads to a load, and the ready callback raises that placement's flag. A show hands its
 * caller a new stream and keeps a pointer to it; the finish callback looks the stream up by
 * placement id, ends it and loads the placement again. Reward and skippable shows have separate
 * pending streams, and banners have none. Scene loads replace the flag objects but leave pending
 * streams alone.
 */
#include "game/services/ads/AdNetworkService.h"

#include "game/services/ads/IAdsSettings.h"
#include "game/shared/IFeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/rx/MessageBus.h"

#include <string>
#include <utility>

namespace Quillaret::Common {

AdNetworkService::AdNetworkService(IFeatureLogger& logger, const IAdsSettings& adsSettings, IAdsSdk& sdk,
                                   engine::rx::MessageBus& messageBus)
    : _rewardVideoReady(std::make_shared<engine::rx::ReactiveProperty<bool>>(false))
    , _skippableAdReady(std::make_shared<engine::rx::ReactiveProperty<bool>>(false))
    , _bannerAdReady(std::make_shared<engine::rx::ReactiveProperty<bool>>(false))
    , _bannerAdShowing(std::make_shared<engine::rx::ReactiveProperty<bool>>(false))
    , _logger(logger)
    , _gameId(adsSettings.GameId())
    , _sdk(sdk) {
    _logger.Info("started");
    _sceneLoad = messageBus.Receive<SceneLoadMessage>().Subscribe(
        [this](const SceneLoadMessage&) { InitSceneObservables(); });
    _adsEvents = std::make_unique<AdNetworkEvents>(logger, *this);
}

// The body runs before the members are destroyed, so the listener still exists while the SDK drops
// its pointer to it. The SDK only has that pointer if InitAds got as far as registering.
AdNetworkService::~AdNetworkService() {
    if (_initialized) {
        _sdk.RemoveShowListener(*_adsEvents);
    }
}

void AdNetworkService::InitAds() {
    if (_initialized || _sdk.IsInitialized()) {
        return;
    }
    _sdk.AddShowListener(*_adsEvents);
    // Test mode is off and loading per placement is on, so placements are requested one by one
    // through Load.
    _sdk.Initialize(_gameId, false, true, *_adsEvents);
    _initialized = true;
}

void AdNetworkService::OnInitialized(bool succeeded) {
    _initState.Set(succeeded ? AdsInitState::Ready : AdsInitState::Failed);
    if (succeeded) {
        LoadPlacement(AdPlacementType::Reward);
    }
}

// An id left empty means the placement is already ready and needs no request. With the reward flag
// false the id is "rewardedVideo" and goes to Load; with it true nothing is sent.
void AdNetworkService::LoadPlacement(AdPlacementType type) {
    std::string_view id;
    switch (type) {
    case AdPlacementType::Banner:
        id = _bannerAdReady->Value() ? std::string_view() : BANNER_PLACEMENT_ID;
        break;
    case AdPlacementType::Skippable:
        id = _skippableAdReady->Value() ? std::string_view() : SKIPPABLE_PLACEMENT_ID;
        break;
    case AdPlacementType::Reward:
        id = _rewardVideoReady->Value() ? std::string_view() : REWARD_PLACEMENT_ID;
        break;
    }
    if (id.empty()) {
        return;
    }
    _logger.Info(std::string("LoadPlacement ").append(id));
    _sdk.Load(id);
}

void AdNetworkService::OnPlacementReady(std::string_view placementId) {
    if (placementId == REWARD_PLACEMENT_ID) {
        _rewardVideoReady->Set(true);
    } else if (placementId == SKIPPABLE_PLACEMENT_ID) {
        _skippableAdReady->Set(true);
    } else if (placementId == BANNER_PLACEMENT_ID) {
        _bannerAdReady->Set(true);
    }
}

void AdNetworkService::MarkShown(AdPlacementType type) {
    switch (type) {
    case AdPlacementType::Reward:
        _rewardVideoReady->Set(false);
        break;
    case AdPlacementType::Skippable:
        _skippableAdReady->Set(false);
        break;
    case AdPlacementType::Banner:
        _bannerAdReady->Set(false);
        break;
    }
}

AdCompletion AdNetworkService::ShowAd() {
    if (!_initialized) {
        return NotStarted(REWARD_PLACEMENT_ID);
    }
    _logger.Trace("Show rewardedVideo");
    // A reward stream still waiting from an earlier call is ended as cancelled, because the member
    // below can hold only one.
    CompleteReward(true);
    _sdk.Show(REWARD_PLACEMENT_ID);
    // Set after Show, which works because the SDK never calls back from inside the call; an
    // outcome delivered during Show would find no stream to complete.
    _rewardAdCompleted = std::make_shared<engine::rx::Subject<bool>>();
    return _rewardAdCompleted;
}

AdCompletion AdNetworkService::ShowSkippableAd() {
    if (!_initialized) {
        return NotStarted(SKIPPABLE_PLACEMENT_ID);
    }
    _logger.Info("Show video");
    CompleteSkippable(true);
    _sdk.Show(SKIPPABLE_PLACEMENT_ID);
    _skippableAdCompleted = std::make_shared<engine::rx::Subject<bool>>();
    return _skippableAdCompleted;
}

AdCompletion AdNetworkService::NotStarted(std::string_view placementId) {
    // Without a started network no outcome can ever come, so the caller hears the end at once.
    _logger.Warning(std::string("unable to show ").append(placementId).append(": ads not initialised"));
    auto ended = std::make_shared<engine::rx::Subject<bool>>();
    ended->OnCompleted();
    return ended;
}

void AdNetworkService::OnShowFinished(std::string_view placementId, AdsShowResult result) {
    // Failed and Skipped are both cancellations: the stream then completes without a value.
    // Finished gives false here, so the caller gets true and then completion.
    const bool cancel = result != AdsShowResult::Finished;
    if (placementId == REWARD_PLACEMENT_ID) {
        CompleteReward(cancel);
    } else if (placementId == SKIPPABLE_PLACEMENT_ID) {
        CompleteSkippable(cancel);
    }
    // Every shown placement is fetched again; its flag waits for the network's ready callback.
    _sdk.Load(placementId);
}

void AdNetworkService::CompleteReward(bool cancel) {
    CompleteAdObservable("reward", _rewardAdCompleted, cancel);
}

void AdNetworkService::CompleteSkippable(bool cancel) {
    CompleteAdObservable("skippable", _skippableAdCompleted, cancel);
}

void AdNetworkService::CompleteAdObservable(std::string_view adName,
                                            std::shared_ptr<engine::rx::Subject<bool>>& pending,
                                            bool cancel) {
    if (!pending) {
        _logger.Warning(
            std::string("unable to complete ").append(adName).append(" ad. ad completed observable is null"));
        return;
    }
    // Cleared before anyone hears of it, so a subscriber that starts the next show gets a fresh stream.
    const auto stream = std::move(pending);
    pending.reset();
    // Without observers the value is left out, but the stream is still completed below for whoever
    // holds it.
    if (!stream->HasObservers()) {
        _logger.Info(std::string(adName).append(" ad completion and disposing.  no observers."));
    } else if (!cancel) {
        _logger.Info(std::string("completed ").append(adName).append(" ad"));
        stream->OnNext(true);
    }
    stream->OnCompleted();
}

void AdNetworkService::ShowBannerAd(AddBannerPosition position) {
    _logger.Info("Show bannerPlacement");
    switch (position) {
    case AddBannerPosition::BottomCenter:
        _sdk.SetBannerPosition(AdsBannerPosition::BottomCenter);
        break;
    case AddBannerPosition::TopCenter:
        _sdk.SetBannerPosition(AdsBannerPosition::TopCenter);
        break;
    // A value outside the two named positions, such as 2, is centred.
    default:
        _sdk.SetBannerPosition(AdsBannerPosition::Center);
        break;
    }
    _sdk.ShowBanner(BANNER_PLACEMENT_ID);
    // Follows the request, as the listener has no banner callback to confirm it.
    _bannerAdShowing->Set(true);
}

void AdNetworkService::DismissBanner() {
    _logger.Info("dismissed banner ad");
    _sdk.HideBanner();
    _bannerAdShowing->Set(false);
}

// The new flag starts with the old one's value, so a placement that was ready stays ready. It is
// in place before the old one completes, so a completion handler that reads the flag again gets
// the new object.
void AdNetworkService::Replace(Flag& flag) {
    auto old = std::move(flag);
    flag = std::make_shared<engine::rx::ReactiveProperty<bool>>(old->Value());
    // Ends the old flag's subscriptions; whoever still holds it keeps a valid, finished object.
    old->Complete();
}

void AdNetworkService::InitSceneObservables() {
    _logger.Info("InitSceneObservables");
    Replace(_rewardVideoReady);
    Replace(_skippableAdReady);
    Replace(_bannerAdReady);
    Replace(_bannerAdShowing);
}

} // namespace Quillaret::Common
