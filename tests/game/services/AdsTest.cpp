/*
 * Tests how ad requests travel from a platform manager through the shared network service to an ad
 * SDK, and how SDK callbacks come back as readiness flags and show streams. The first fixture uses
 * a recording SDK whose callbacks the test fires by hand, so each step can be checked alone; the
 * second uses the simulated SDK, which answers only as scheduler frames pass. A show returns a
 * stream that yields true for a finished ad and nothing for a skipped or failed one, and it
 * completes in all of these cases. Starting the network has to precede a video show.
 */
#include "ServicesTestSupport.h"
#include "game/services/ads/AdNetworkService.h"
#include "game/services/ads/AdsManagerAndroid.h"
#include "game/services/ads/AdsManagerIOS.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/ads/SimulatedAdsSdk.h"
#include "game/services/consent/IAppleTrackingManager.h"
#include "game/shared/FeatureLogger.h"
#include "game/shared/SceneLoadMessage.h"

#include "engine/async/Scheduler.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Quillaret::Common;
using engine::io::LogChannel;

// An ad network that records what it is asked and fires callbacks when the test says so.
class ScriptedAdsSdk final : public IAdsSdk {
public:
    // There is one listener slot, so a later registration replaces the earlier one.
    void AddShowListener(IAdsShowListener& listener) override { Show_ = &listener; }
    void RemoveShowListener(IAdsShowListener& listener) override {
        // Clears the slot only for the listener that holds it, so removing an older listener
        // cannot disconnect a newer one.
        if (Show_ == &listener)
            Show_ = nullptr;
    }
    void Initialize(std::string_view gameId, bool testMode, bool loadPerPlacement,
                    IAdsInitializationListener& listener) override {
        ++Initializations;
        GameId = gameId;
        TestMode = testMode;
        PerPlacement = loadPerPlacement;
        // Kept so that the test can answer later. Nothing is reported from inside this call, which
        // leaves a gap where the start is requested but not yet settled.
        Init = &listener;
    }
    // Stays false even after a test reports a successful start. Shows and the start-once rule
    // therefore have to work from state kept by the code under test, not from this answer.
    bool IsInitialized() const override { return false; }
    void Load(std::string_view placementId) override { Loads.emplace_back(placementId); }
    void Show(std::string_view placementId) override { Shows.emplace_back(placementId); }
    void SetBannerPosition(AdsBannerPosition position) override { Position = position; }
    void ShowBanner(std::string_view placementId) override { Banners.emplace_back(placementId); }
    void HideBanner() override { ++Hides; }

    int Initializations = 0;
    std::string GameId;
    // TestMode and PerPlacement begin with the opposite of what the start test expects, so its
    // checks pass only if Initialize really delivered the values.
    bool TestMode = true;
    bool PerPlacement = false;
    IAdsInitializationListener* Init = nullptr;
    IAdsShowListener* Show_ = nullptr;
    std::vector<std::string> Loads;
    std::vector<std::string> Shows;
    std::vector<std::string> Banners;
    std::optional<AdsBannerPosition> Position;
    int Hides = 0;
};

// What a caller of a show hears.
struct Outcome {
    std::vector<bool> Values;
    bool Completed = false;
    engine::rx::Subscription Subscription;

    // The callbacks capture this, so an Outcome must stay where it is while its subscription is
    // active. Values and Completed are not reset, which is why the tests use a fresh Outcome for
    // each show.
    void Watch(const AdCompletion& stream) {
        Subscription =
            stream->Subscribe([this](const bool& v) { Values.push_back(v); }, [this] { Completed = true; });
    }
};

// Shared by the settings and by the test that searches the log, so both use the same text.
constexpr std::string_view SecretGameId = "game-id-7f3a91";

class AdsTest : public testing::Test {
protected:
    static AdsSettings MakeSettings() {
        AdsSettings settings;
        settings.Android_GameId = std::string(SecretGameId);
        return settings;
    }

    void StartAds() {
        // InitAds has to run first: it is what makes the service pass its listener to the SDK, and
        // sdk.Init is null until then.
        manager.InitAds();
        sdk.Init->OnAdsInitComplete();
    }

    // Declared in dependency order: the service is built from the logger, settings, SDK and bus
    // above it, and the manager from the service. Destruction runs in reverse, so the service goes
    // before the SDK and bus it was given.
    engine::io::ScopedLogCapture capture;
    FeatureLogger serviceLogger{"AdNetworkService", FeatureLoggingLevel::Trace};
    FeatureLogger managerLogger{"AdsManager", FeatureLoggingLevel::Trace};
    AdsSettings settings = MakeSettings();
    ScriptedAdsSdk sdk;
    engine::rx::MessageBus bus;
    AdNetworkService service{serviceLogger, settings, sdk, bus};
    AdsManagerAndroid manager{managerLogger, service};
};

TEST_F(AdsTest, InitialisesTheNetworkOnceAndLoadsOnlyTheRewardedVideo) {
    EXPECT_FALSE(manager.Initialized());
    manager.InitAds();
    // Drops the lines of the first call, so the exact comparison below covers the second call
    // alone. That call still logs its start line but does not reach the SDK again.
    capture.Clear();
    manager.InitAds();

    // Already true although the network has not answered: this flag records that a start was
    // requested, not that it succeeded.
    EXPECT_TRUE(manager.Initialized());
    EXPECT_EQ(sdk.Initializations, 1);
    EXPECT_FALSE(sdk.TestMode);
    EXPECT_TRUE(sdk.PerPlacement);
    EXPECT_EQ(sdk.GameId, SecretGameId);
    EXPECT_EQ(capture.Lines(LogChannel::Plain), std::vector<std::string>{"AdsManager: [InitAds Start]"});
    EXPECT_TRUE(sdk.Loads.empty());

    sdk.Init->OnAdsInitComplete();
    // The load waits for the success callback, and the skippable video and banner are not fetched
    // with it.
    EXPECT_EQ(sdk.Loads, std::vector<std::string>{"rewardedVideo"});
    EXPECT_EQ(service.InitState().Value(), AdsInitState::Ready);
}

TEST_F(AdsTest, AFailedStartIsLoggedAndNothingLoads) {
    manager.InitAds();
    sdk.Init->OnAdsInitFailed(AdsInitializationError::InternalError, "no network");

    // A failure leaves the manager marked as initialised; the service's InitState is where the two
    // outcomes differ.
    EXPECT_TRUE(manager.Initialized());
    EXPECT_EQ(service.InitState().Value(), AdsInitState::Failed);
    EXPECT_TRUE(sdk.Loads.empty());
    EXPECT_EQ(capture.Lines(LogChannel::Error),
              std::vector<std::string>{"AdNetworkService: OnInitializationFailed INTERNAL_ERROR no network"});
}

TEST_F(AdsTest, ReadyCallbacksSetTheMatchingFlagOnly) {
    StartAds();
    sdk.Show_->OnAdsReady("video");
    // An unknown placement id and an empty one must be ignored without raising a flag.
    sdk.Show_->OnAdsReady("somethingElse");
    sdk.Show_->OnAdsReady("");

    EXPECT_FALSE(manager.RewardVideoIsReady()->Value());
    EXPECT_TRUE(manager.SkippableAdIsReady()->Value());
    EXPECT_FALSE(manager.BannerAdIsReady()->Value());

    // A ready placement is not loaded again.
    service.LoadPlacement(AdPlacementType::Skippable);
    service.LoadPlacement(AdPlacementType::Banner);
    // The first entry comes from the start itself. The skippable request adds nothing because that
    // flag is set, while the banner, which is not ready, is passed on.
    EXPECT_EQ(sdk.Loads, (std::vector<std::string>{"rewardedVideo", "bannerPlacement"}));
}

TEST_F(AdsTest, EveryOutcomeOfAShowEndsTheCallersStream) {
    struct Case {
        AdsShowResult Result;
        std::vector<bool> Values;
    };
    const Case cases[] = {
        {AdsShowResult::Finished, {true}},
        {AdsShowResult::Skipped, {}},
        {AdsShowResult::Failed, {}},
    };
    StartAds();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.Result)));
        // Each round has to announce the video again, because the previous round ended with the
        // flag down.
        sdk.Show_->OnAdsReady("rewardedVideo");
        ASSERT_TRUE(manager.RewardVideoIsReady()->Value());
        // Forgets earlier loads, so the single entry checked below must be the reload caused by
        // this round's finish.
        sdk.Loads.clear();

        Outcome outcome;
        outcome.Watch(manager.ShowAd());
        EXPECT_FALSE(manager.RewardVideoIsReady()->Value()) << "the manager clears the flag when it shows";
        EXPECT_EQ(sdk.Shows.back(), "rewardedVideo");

        sdk.Show_->OnAdsDidFinish("rewardedVideo", c.Result);
        EXPECT_EQ(outcome.Values, c.Values);
        EXPECT_TRUE(outcome.Completed) << "nobody waits for ever";
        EXPECT_EQ(sdk.Loads, std::vector<std::string>{"rewardedVideo"}) << "the placement is fetched again";
        EXPECT_FALSE(manager.RewardVideoIsReady()->Value()) << "ready again only when the network says so";
    }
}

TEST_F(AdsTest, TheFirstShowWarnsThatThereWasNoEarlierStream) {
    StartAds();
    // Removes the start-up lines so that the warning list can be compared exactly.
    capture.Clear();
    Outcome outcome;
    // Starting a show first tries to end the stream of an earlier one. Here there is none, so the
    // service warns and carries on. No ready callback was sent either, yet the show still reaches
    // the SDK: readiness is information for callers and does not block ShowAd.
    outcome.Watch(manager.ShowAd());

    EXPECT_EQ(capture.Lines(LogChannel::Warning),
              std::vector<std::string>{
                  "AdNetworkService: unable to complete reward ad. ad completed observable is null"});
    EXPECT_EQ(sdk.Shows, std::vector<std::string>{"rewardedVideo"});
}

TEST_F(AdsTest, AFinishNobodyListensToIsLoggedAndDropped) {
    StartAds();
    // The returned stream is dropped on purpose, which leaves the service holding a stream without
    // observers.
    static_cast<void>(manager.ShowAd());
    capture.Clear();
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);

    EXPECT_TRUE(capture.Contains(LogChannel::Plain,
                                 "AdNetworkService: reward ad completion and disposing.  no observers."));
    EXPECT_TRUE(capture.Contains(LogChannel::Plain,
                                 "AdNetworkService: ad finished id=rewardedVideo result=Finished"));
}

TEST_F(AdsTest, TheTwoVideoKindsCompleteIndependently) {
    StartAds();
    Outcome reward;
    Outcome skippable;
    reward.Watch(manager.ShowAd());
    skippable.Watch(manager.ShowSkippableAd());

    sdk.Show_->OnAdsDidFinish("video", AdsShowResult::Finished);
    EXPECT_EQ(skippable.Values, std::vector<bool>{true});
    EXPECT_FALSE(reward.Completed);

    // A finish for the banner placement must not end a video stream, so the reward show is still
    // waiting afterwards.
    sdk.Show_->OnAdsDidFinish("bannerPlacement", AdsShowResult::Finished);
    EXPECT_FALSE(reward.Completed);
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);
    EXPECT_EQ(reward.Values, std::vector<bool>{true});
}

TEST_F(AdsTest, ASecondShowSupersedesTheFirstStream) {
    StartAds();
    Outcome first;
    Outcome second;
    first.Watch(manager.ShowAd());
    // Asking again ends the first stream without a value, so the earlier caller is released and
    // cannot receive a reward meant for the second.
    second.Watch(manager.ShowAd());
    EXPECT_TRUE(first.Completed);
    EXPECT_TRUE(first.Values.empty());

    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);
    EXPECT_EQ(second.Values, std::vector<bool>{true});
}

// Covers re-entry: the reward callback asks for another show while the service is still delivering
// the first result. The completion that follows the reward must go to the old stream; if it went
// to whichever stream is current, the new caller would be ended before its ad had run.
TEST_F(AdsTest, ACallerMayStartTheNextShowFromTheReward) {
    StartAds();
    Outcome next;
    Outcome first;
    first.Subscription = manager.ShowAd()->Subscribe([&](const bool&) { next.Watch(manager.ShowAd()); });
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);

    // Confirms that the callback ran and that its subscription is live, without which the check
    // for not being completed would pass for the wrong reason.
    ASSERT_TRUE(next.Subscription.IsActive());
    EXPECT_FALSE(next.Completed) << "the new stream is not ended by the old one's completion";
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);
    EXPECT_EQ(next.Values, std::vector<bool>{true});
}

TEST_F(AdsTest, BannerPositions) {
    struct Case {
        // The number is the manager's own position value, which is translated to the SDK's type.
        // Value 5 maps to Center, so the translation is checked beyond the first two entries.
        int Position;
        AdsBannerPosition Expected;
    };
    const Case cases[] = {{0, AdsBannerPosition::BottomCenter},
                          {1, AdsBannerPosition::TopCenter},
                          {5, AdsBannerPosition::Center}};
    for (const auto& c : cases) {
        // The network is not started in this test, and the banner request is passed to the SDK all
        // the same.
        manager.ShowBannerAd(static_cast<AddBannerPosition>(c.Position));
        EXPECT_EQ(sdk.Position, c.Expected) << c.Position;
        EXPECT_EQ(sdk.Banners.back(), "bannerPlacement");
        EXPECT_TRUE(manager.BannerAdShowing()->Value());
        manager.DismissBanner();
        EXPECT_FALSE(manager.BannerAdShowing()->Value());
    }
    // One hide for each of the three positions.
    EXPECT_EQ(sdk.Hides, 3);
    EXPECT_TRUE(sdk.Loads.empty()) << "showing the banner loads nothing first";
}

TEST_F(AdsTest, AStageSwitchReplacesTheFlagsButKeepsTheirValuesAndThePendingShow) {
    StartAds();
    sdk.Show_->OnAdsReady("video");
    const ReadinessFlag oldFlag = manager.SkippableAdIsReady();
    bool oldEnded = false;
    std::vector<bool> heard;
    // Subscribing delivers the current value at once, so heard starts with one true. The
    // subscription is held in a variable to keep it active for the rest of the test.
    auto watch = oldFlag->Subscribe([&](const bool& v) { heard.push_back(v); }, [&] { oldEnded = true; });
    Outcome pending;
    pending.Watch(manager.ShowAd());

    // The switch completes the old flag objects and puts new ones with the same values in their
    // place. Code that holds a flag across a stage switch has to fetch it again from the manager
    // to hear further changes.
    bus.Publish(SceneLoadMessage{});

    EXPECT_TRUE(oldEnded);
    EXPECT_NE(manager.SkippableAdIsReady(), oldFlag);
    EXPECT_TRUE(manager.SkippableAdIsReady()->Value());
    sdk.Show_->OnAdsReady("rewardedVideo");
    sdk.Show_->OnAdsDidFinish("video", AdsShowResult::Finished);
    EXPECT_EQ(heard, std::vector<bool>{true}) << "the old flag hears nothing after the switch";
    EXPECT_TRUE(oldFlag->Value()) << "a holder of the old flag still reads a valid object";

    // The stream handed out before the switch still gets its result: only the flags are replaced,
    // not the show in progress.
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Finished);
    EXPECT_EQ(pending.Values, std::vector<bool>{true});
}

TEST_F(AdsTest, TheConsentAskingManagerAsksBeforeStartingAndKeepsTheFlags) {
    struct CountingTracking final : IAppleTrackingManager {
        // Stores how many starts the SDK had seen at the moment of asking. A single 0 therefore
        // proves both that the question came before the start and that the second InitAds did not
        // repeat it.
        void TrackingAuthorization() override { Calls.push_back(Network.Initializations); }
        ScriptedAdsSdk& Network;
        std::vector<int> Calls;
        explicit CountingTracking(ScriptedAdsSdk& network)
            : Network(network) {}
    } tracking(sdk);
    AdsManagerIOS ios(managerLogger, tracking, service);
    ios.InitAds();
    ios.InitAds();
    EXPECT_EQ(tracking.Calls, std::vector<int>{0}) << "asked once, before the network starts";
    sdk.Init->OnAdsInitComplete();
    sdk.Show_->OnAdsReady("rewardedVideo");
    static_cast<void>(ios.ShowAd());
    // Unlike the Android manager, which lowers the flag when it shows, this one leaves it raised.
    EXPECT_TRUE(ios.RewardVideoIsReady()->Value());
}

TEST_F(AdsTest, TheGameIdNeverReachesTheLog) {
    StartAds();
    static_cast<void>(manager.ShowAd());
    sdk.Show_->OnAdsDidFinish("rewardedVideo", AdsShowResult::Failed);
    // The error callback is included so that the failure paths are searched for the id too, not
    // just a normal start and show.
    sdk.Show_->OnAdsDidError("failure");
    EXPECT_FALSE(services_test::AnyLineContains(capture, SecretGameId));
}

// The local ad network, driven by frames as the game drives it.
class SimulatedAdsTest : public testing::Test {
protected:
    engine::io::ScopedLogCapture capture;
    FeatureLogger logger{"AdNetworkService", FeatureLoggingLevel::Trace};
    engine::async::Scheduler scheduler;
    SimulatedAdsSdk sdk{logger, scheduler};
    AdsSettings settings;
    engine::rx::MessageBus bus;
    AdNetworkService service{logger, settings, sdk, bus};
    AdsManagerAndroid manager{logger, service};
};

TEST_F(SimulatedAdsTest, HeadlessShowsCompleteWithTheConfiguredResult) {
    struct Case {
        AdsShowResult Result;
        std::vector<bool> Values;
    };
    const Case cases[] = {
        {AdsShowResult::Finished, {true}},
        {AdsShowResult::Skipped, {}},
        {AdsShowResult::Failed, {}},
    };
    manager.InitAds();
    // The simulated SDK needs one frame to report its start and another to finish the load which
    // that start triggers.
    services_test::NextFrame(scheduler); // started
    services_test::NextFrame(scheduler); // rewarded video loaded
    ASSERT_TRUE(manager.RewardVideoIsReady()->Value());

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.Result)));
        // Changed on the live settings between shows, so the result is picked up without
        // restarting the network.
        sdk.Settings().Result = c.Result;
        Outcome outcome;
        outcome.Watch(manager.ShowAd());
        EXPECT_FALSE(outcome.Completed) << "never answered from inside the call";
        services_test::NextFrame(scheduler);
        EXPECT_EQ(outcome.Values, c.Values);
        EXPECT_TRUE(outcome.Completed);
        // The finish in the previous frame requested a reload, and that load needs a frame of its
        // own before the next round can begin.
        services_test::NextFrame(scheduler);
        EXPECT_TRUE(manager.RewardVideoIsReady()->Value()) << "reloaded after the show";
    }
    // Nothing may be left queued once the last reload has arrived.
    EXPECT_EQ(sdk.PendingCount(), 0u);
}

TEST_F(SimulatedAdsTest, AWindowedShowLastsItsTimeAndCanBeSkipped) {
    // Replaced before InitAds so that the start and the first load already run with the windowed
    // settings.
    sdk.Settings() = SimulatedAdsSettings::Windowed();
    manager.InitAds();
    // 120 frames of 0.05 add up to 6 units of time, which leaves room for the start and the load
    // before the show.
    for (int i = 0; i < 120; ++i)
        services_test::NextFrame(scheduler, 0.05);

    Outcome watched;
    watched.Watch(manager.ShowAd());
    services_test::NextFrame(scheduler, 1.0);
    EXPECT_EQ(sdk.CurrentShow(), "rewardedVideo");
    EXPECT_FALSE(watched.Completed);
    // Five more steps bring the show to 6 units in total, by which point it must have finished by
    // itself.
    for (int i = 0; i < 5; ++i)
        services_test::NextFrame(scheduler, 1.0);
    EXPECT_EQ(watched.Values, std::vector<bool>{true});

    Outcome skipped;
    skipped.Watch(manager.ShowSkippableAd());
    services_test::NextFrame(scheduler, 1.0);
    // Ends the show from outside the frame loop: the stream completes immediately and without a
    // value.
    sdk.SkipCurrent();
    EXPECT_TRUE(skipped.Completed);
    EXPECT_TRUE(skipped.Values.empty());
    EXPECT_TRUE(sdk.CurrentShow().empty());
    // Runs past the time at which the skipped show would have finished, so a leftover timer would
    // have had its chance to deliver a reward.
    for (int i = 0; i < 6; ++i)
        services_test::NextFrame(scheduler, 1.0);
    EXPECT_TRUE(skipped.Values.empty()) << "the skipped show's timer finishes nothing";
}

TEST_F(SimulatedAdsTest, AShowBeforeTheNetworkStartedEndsAtOnce) {
    Outcome reward;
    Outcome skippable;
    // InitAds is left out on purpose. The stream is already over when it is returned, and a late
    // subscriber must still hear the completion; otherwise a caller would wait for an ad that
    // cannot come.
    reward.Watch(manager.ShowAd());
    skippable.Watch(manager.ShowSkippableAd());
    EXPECT_TRUE(reward.Completed);
    EXPECT_TRUE(skippable.Completed);
    EXPECT_TRUE(reward.Values.empty());
    EXPECT_TRUE(sdk.CurrentShow().empty());
    EXPECT_TRUE(capture.Contains(LogChannel::Warning,
                                 "AdNetworkService: unable to show rewardedVideo: ads not initialised"));
}

} // namespace

namespace {

TEST(SimulatedAdsLifetime, AServiceGoneBeforeTheNetworkAnswersIsNotCalled) {
    Quillaret::Common::FeatureLogger logger("AdNetworkService",
                                            Quillaret::Common::FeatureLoggingLevel::Warning);
    engine::async::Scheduler scheduler;
    Quillaret::Common::SimulatedAdsSdk sdk(logger, scheduler);
    Quillaret::Common::AdsSettings settings;
    engine::rx::MessageBus bus;
    {
        // The inner scope destroys the service while its start request is still pending. The SDK
        // and scheduler outlive it, so the answer arrives when the listener is gone and must not
        // be sent to it.
        Quillaret::Common::AdNetworkService service(logger, settings, sdk, bus);
        service.InitAds();
    }
    services_test::NextFrame(scheduler);
    services_test::NextFrame(scheduler);
    // Shows that the network did finish starting, so there really was an answer to withhold.
    EXPECT_TRUE(sdk.IsInitialized());
}

} // namespace
