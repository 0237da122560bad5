#include "ServicesTestSupport.h"
#include "game/model/assets/StageSO.h"
#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/services/ads/AdNetworkService.h"
#include "game/services/ads/AdsManagerAndroid.h"
#include "game/services/ads/AdsSettings.h"
#include "game/services/ads/SimulatedAdsSdk.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/JsonLinesAnalyticsSink.h"
#include "game/services/attribution/AttributionTrackingService.h"
#include "game/services/attribution/LocalAttributionSdk.h"
#include "game/services/consent/AppleTrackingManager.h"
#include "game/services/consent/LocalConsentPrompt.h"
#include "game/services/remoteconfig/FileRemoteConfigSource.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/services/remoteconfig/RemoteGameSettings.h"
#include "game/services/reviews/GameReviewGP.h"
#include "game/services/reviews/GameReviewManager.h"
#include "game/services/reviews/SimulatedReviewLibrary.h"
#include "game/shared/FeatureLogger.h"

#include "engine/di/Container.h"
#include "engine/rx/MessageBus.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/rx/Subject.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>

namespace {

using namespace Quillaret::Common;
using namespace App::Services;
using engine::di::Container;

// Binds a logger that is handed only to Consumer, so each service logs under its own name and
// level. A consumer without such a binding falls back to the unconditional logger bound first in
// the test.
template <class Consumer>
void BindLogger(Container& c, std::string_view name, FeatureLoggingLevel level) {
    c.Bind<IFeatureLogger>()
        .FromInstance(std::make_unique<FeatureLogger>(name, level))
        .template WhenInjectedInto<Consumer>();
}

// The services wired the way the project and stage contexts bind them, on the local stand-ins.
TEST(ServicesComposition, TheStandInsResolveAndRunHeadless) {
    // The folder, scheduler, bus, clock and settings are declared before the container that is
    // given them, so they are destroyed after it.
    services_test::TempDataFolder folder;
    // Written before any service is built. With this switch on and consent granted below, the
    // attribution SDK must end up not limited; without the file the switch would stay off and
    // tracking would be limited.
    folder.Write(FileRemoteConfigSource::FileName, R"({"Trackwell_Android": true})");
    engine::async::Scheduler scheduler;
    engine::rx::MessageBus bus;
    engine::time::FakeClock clock;
    AdsSettings adsSettings;
    RemoteGameSettings remoteSettings;

    Container project;
    project.Bind<IFeatureLogger>().FromInstance(
        std::make_unique<FeatureLogger>("DefaultLogger", FeatureLoggingLevel::Warning));
    project.Bind<engine::async::Scheduler>().FromInstance(scheduler);
    project.Bind<engine::rx::MessageBus>().FromInstance(bus);
    project.Bind<engine::app::DataFolder>().FromInstance(folder.Folder);
    project.Bind<engine::time::IClock>().FromInstance(clock);
    project.Bind<IAdsSettings>().FromInstance(adsSettings);
    project.Bind<IRemoteGameSettings>().FromInstance(remoteSettings);
    // One shared instance: the consent prompt and the review library store into it, and the test
    // resolves the same object at the end to read both answers.
    project.Bind<LocalPromptAnswers>().AsSingle();
    // Scripted answers replace real dialogs, so the run never waits for a person. Both differ from
    // what default-built headless dialogs return, which shows that they came from here.
    project.Bind<ILocalDialogs>()
        .FromMethod([](Container&) {
            return std::make_unique<HeadlessDialogs>(
                HeadlessDialogAnswers{TrackingConsent::Granted, ReviewAnswer::Rated});
        })
        .AsSingle();
    project.Bind<ITrackingConsent>().To<LocalConsentPrompt>().AsSingle();
    project.Bind<IAdsSdk>().To<SimulatedAdsSdk>().AsSingle();
    project.Bind<IRemoteConfigService>().To<FileRemoteConfigSource>().AsSingle();
    project.Bind<IAttributionSdk>().To<LocalAttributionSdk>().AsSingle();
    project.Bind<IReviewLibrary>().To<SimulatedReviewLibrary>().AsSingle();

    BindLogger<RemoteConfigManager>(project, "RemoteConfig", FeatureLoggingLevel::Warning);
    project.Bind<IRemoteConfigManager>().To<RemoteConfigManager>().AsSingle();
    BindLogger<AppleTrackingManager>(project, "AppleTrackingManager", FeatureLoggingLevel::Warning);
    project.Bind<IAppleTrackingManager>().To<AppleTrackingManager>().AsSingle();
    BindLogger<AdNetworkService>(project, "AdNetworkService", FeatureLoggingLevel::Warning);
    project.Bind<IAdService>().To<AdNetworkService>().AsSingle();
    BindLogger<AttributionTrackingService>(project, "AttributionTrackingService",
                                           FeatureLoggingLevel::Warning);
    // Nothing below asks for this service, yet its effect on the SDK is checked at the end. The
    // eager binding gets it built without a request.
    project.Bind<IAttributionService>().To<AttributionTrackingService>().AsEager();
    BindLogger<AdsManagerAndroid>(project, "AdsManager", FeatureLoggingLevel::Warning);
    project.Bind<IAdsManager>().To<AdsManagerAndroid>().AsEager();
    // Trace instead of Warning, because the completion line checked at the end is a plain line
    // from this logger.
    BindLogger<GameReviewGP>(project, "GooglePlayReviews", FeatureLoggingLevel::Trace);
    project.Bind<IGameReviews>().To<GameReviewGP>().AsSingle();
    project.Bind<IAnalyticsSdk>().To<JsonLinesAnalyticsSink>().AsSingle();
    project.Start();

    // The stage's states, as the composition maps them.
    engine::rx::ReactiveProperty<std::int32_t> missionsCompleted{0};
    engine::rx::Subject<MissionView> missionComplete;
    engine::rx::ReactiveProperty<double> totalHours{1.0};
    engine::rx::ReactiveProperty<double> sessionMinutes{0.0};
    AppData::StageSO stage;
    // The stage number matters: the review manager prompts for TurboBrix in this stage.
    stage.StageNumber = 1;
    engine::rx::ReactiveProperty<std::int32_t> stars{0};
    engine::rx::Subject<UpgradeView> upgrades;
    engine::rx::Subject<CardView> cards;
    engine::rx::Subject<MissionView> collected;
    engine::rx::Subject<BarnFindView> barnFinds;
    engine::rx::Subject<std::optional<DailyRewardView>> daily;
    engine::rx::Subject<std::optional<OfflineRewardView>> offline;
    // The initializers are positional and several share a type: two integer properties, two double
    // properties and two mission subjects. Swapping a pair would still compile but would feed
    // analytics the wrong stream.
    AnalyticsSources analyticsSources{
        missionsCompleted, missionComplete, totalHours, sessionMinutes, stage, stars,
        upgrades,          cards,           collected,  barnFinds,      daily, offline};
    // Uses the same collected subject as analytics, so a single event reaches both managers.
    GameReviewSources reviewSources{stage, collected};

    // Capture begins after the project container has started, so the exact warning list checked
    // below covers the stage and the session, not project startup.
    engine::io::ScopedLogCapture capture;
    {
        // The child container finds what it does not bind itself, such as IGameReviews, in the
        // project container. The scope destroys it before the final checks, while the project
        // services live on.
        Container stageContext(project);
        stageContext.Bind<AnalyticsSources>().FromInstance(analyticsSources);
        stageContext.Bind<GameReviewSources>().FromInstance(reviewSources);
        // Held by a shared pointer because one logger serves two consumers; BindLogger covers just
        // one consumer per call.
        auto analyticsLogger =
            std::make_shared<FeatureLogger>("AnalyticsManager", FeatureLoggingLevel::Warning);
        stageContext.Bind<IFeatureLogger>()
            .FromInstance(analyticsLogger)
            .WhenInjectedInto<AnalyticsManager, AnalyticsService>();
        stageContext.Bind<AnalyticsManager>().AsEager();
        stageContext.Bind<IAnalyticsService>().To<AnalyticsService>().AsSingle();
        BindLogger<GameReviewManager>(stageContext, "GameReview", FeatureLoggingLevel::Trace);
        // The stage managers only react to events and are never resolved by hand. They must exist
        // before the mission is published, or the event would pass with nobody listening.
        stageContext.Bind<GameReviewManager>().AsEager();
        stageContext.Start();

        project.Resolve<IAppleTrackingManager>().TrackingAuthorization();
        auto& ads = project.Resolve<IAdsManager>();
        ads.InitAds();
        for (int i = 0; i < 3; ++i)
            services_test::NextFrame(scheduler);
        EXPECT_TRUE(ads.RewardVideoIsReady()->Value());

        bool rewarded = false;
        // The subscription is kept in a variable so that it is still alive when the next frame
        // delivers the reward. The flag it captures is declared first and so outlives it.
        auto watch = ads.ShowAd()->Subscribe([&](const bool& v) { rewarded = v; });
        services_test::NextFrame(scheduler);
        EXPECT_TRUE(rewarded);

        // Triggers an analytics record and a review prompt together. The frames that follow let
        // the review flow finish its request and its launch before the stage ends.
        collected.OnNext({"TurboBrix", false});
        for (int i = 0; i < 3; ++i)
            services_test::NextFrame(scheduler);
    }

    EXPECT_EQ(project.Resolve<LocalPromptAnswers>().Consent(), TrackingConsent::Granted);
    EXPECT_EQ(project.Resolve<LocalPromptAnswers>().LastReviewAnswer(), ReviewAnswer::Rated);
    // The downcast is valid only while IAttributionSdk is bound to LocalAttributionSdk above;
    // change both together.
    auto& attribution = static_cast<LocalAttributionSdk&>(project.Resolve<IAttributionSdk>());
    EXPECT_EQ(attribution.Limited(), std::optional<bool>(false));
    EXPECT_NE(folder.Read(JsonLinesAnalyticsSink::FileName).find("\"MissionCollected\""), std::string::npos);
    EXPECT_TRUE(capture.Contains(engine::io::LogChannel::Plain,
                                 "GooglePlayReviews: LaunchReviewFlowCompleted: completed"));
    // The first show of a process has no earlier stream to drop, and says so.
    EXPECT_EQ(capture.Lines(engine::io::LogChannel::Warning),
              std::vector<std::string>{
                  "AdNetworkService: unable to complete reward ad. ad completed observable is null"});
    EXPECT_TRUE(capture.Lines(engine::io::LogChannel::Error).empty());
}

} // namespace
