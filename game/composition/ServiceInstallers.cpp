/*
 * Fills the project and stage containers with the bindings for ads, consent, remote settings,
 * attribution, reviews and analytics. Most services are bound by interface to a concrete class, so
 * swapping an implementation is a change to its line here and to the logger bound for it. The
 * stage function builds its two source bindings on one StageServiceSources, and binds the managers
 * that belong to a single stage. Nothing is resolved while these functions run; they only describe
 * what the containers make later.
 */
#include "game/composition/ServiceInstallers.h"

#include "game/composition/FeatureLoggerBinding.h"
#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/services/StageServiceSources.h"
#include "game/services/ads/AdNetworkService.h"
#include "game/services/ads/AdsManagerAndroid.h"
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
#include "game/services/reviews/GameReviewGP.h"
#include "game/services/reviews/GameReviewManager.h"
#include "game/services/reviews/SimulatedReviewLibrary.h"
#include "game/shared/Consts.h"

#include "engine/app/DataFolder.h"
#include "engine/async/Scheduler.h"
#include "engine/di/Container.h"
#include "engine/io/Log.h"
#include "engine/rx/MessageBus.h"

namespace App {

namespace {
using namespace Quillaret::Common;
using Levels = Consts::LoggingLevels;
} // namespace

void InstallAds(engine::di::Container& project) {
    // The local stand-ins: prompts answered from the data folder, a simulated ad network, remote
    // settings read from a file, attribution that sends nothing.
    project.Bind<LocalPromptAnswers>().AsSingle();
    // The pointer is converted to the interface type first, so the instance is registered as
    // ILocalDialogs and the container is handed its ownership.
    project.Bind<ILocalDialogs>().FromInstance(
        std::unique_ptr<ILocalDialogs>(std::make_unique<HeadlessDialogs>()));
    project.Bind<ITrackingConsent>().To<LocalConsentPrompt>().AsSingle();
    project.Bind<IRemoteConfigService>().To<FileRemoteConfigSource>().AsSingle();
    project.Bind<IAdsSdk>().To<SimulatedAdsSdk>().AsSingle();
    project.Bind<IAttributionSdk>().To<LocalAttributionSdk>().AsSingle();

    // The logger is bound for the implementing class, not for the interface. Whoever puts another
    // class behind IRemoteConfigManager must therefore bind a logger for that class too; the same
    // holds for the pairs below.
    BindFeatureLogger<RemoteConfigManager>(project, "RemoteConfig", Levels::REMOTE_CONFIG);
    project.Bind<IRemoteConfigManager>().To<RemoteConfigManager>().AsSingle();
    BindFeatureLogger<AppleTrackingManager>(project, "AppleTrackingManager", Levels::ADS);
    project.Bind<IAppleTrackingManager>().To<AppleTrackingManager>().AsSingle();
    BindFeatureLogger<AdNetworkService>(project, "AdNetworkService", Levels::ADS);
    project.Bind<IAdService>().To<AdNetworkService>().AsSingle();
    BindFeatureLogger<AttributionTrackingService>(project, "AttributionTrackingService", Levels::ADS);
    // This binding and the ads manager's are marked AsEager, while the others in this function are
    // AsSingle.
    project.Bind<IAttributionService>().To<AttributionTrackingService>().AsEager();
    BindFeatureLogger<AdsManagerAndroid>(project, "AdsManager", Levels::ADS);
    project.Bind<IAdsManager>().To<AdsManagerAndroid>().AsEager();
}

void InstallReviews(engine::di::Container& project) {
    // The two log lines enclose the bindings only. No review object is resolved between them, so
    // the end line says nothing about whether the library works.
    engine::io::Log::Plain("Reviews Installer Start");
    BindFeatureLogger<GameReviewGP>(project, "GooglePlayReviews", Levels::GAME_REVIEW);
    project.Bind<IReviewLibrary>().To<SimulatedReviewLibrary>().AsSingle();
    project.Bind<IGameReviews>().To<GameReviewGP>().AsSingle();
    engine::io::Log::Plain("Reviews Installer End");
}

void InstallAnalytics(engine::di::Container& project) {
    // The sink goes into the project container, while the analytics service and manager are bound
    // per stage in InstallStageServices.
    BindFeatureLogger<Services::JsonLinesAnalyticsSink>(project, "Analytics", Levels::ANALYTICS);
    project.Bind<Services::IAnalyticsSdk>().To<Services::JsonLinesAnalyticsSink>().AsSingle();
}

void InstallStageServices(engine::di::Container& stage) {
    stage.Bind<Services::StageServiceSources>().AsSingle();
    // The method returns the address of what StageServiceSources gives out instead of making an
    // object, so asking for AnalyticsSources resolves StageServiceSources first. The pointer is
    // good only as long as what it points to.
    stage.Bind<Services::AnalyticsSources>()
        .FromMethod(
            [](engine::di::Container& c) { return &c.Resolve<Services::StageServiceSources>().Analytics(); })
        .AsSingle();
    // Taken from the same single StageServiceSources as the analytics sources, so both look at one
    // set of stage streams.
    stage.Bind<Services::GameReviewSources>()
        .FromMethod(
            [](engine::di::Container& c) { return &c.Resolve<Services::StageServiceSources>().Reviews(); })
        .AsSingle();
    // The pair shares one logger object.
    BindFeatureLogger<Services::AnalyticsManager, Services::AnalyticsService>(stage, "AnalyticsManager",
                                                                              Levels::ANALYTICS);
    // Bound as its own class, without an interface, so code that wants it has to ask for
    // AnalyticsManager itself.
    stage.Bind<Services::AnalyticsManager>().AsEager();
    stage.Bind<Services::IAnalyticsService>().To<Services::AnalyticsService>().AsSingle();
    BindFeatureLogger<Services::GameReviewManager>(stage, "GameReview", Levels::GAME_REVIEW);
    stage.Bind<Services::GameReviewManager>().AsEager();
}

} // namespace App
