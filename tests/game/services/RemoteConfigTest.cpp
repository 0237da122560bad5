/*
 * Checks how remote switches are fetched and how they decide whether ad tracking is limited.
 * RemoteConfigManager requests the configuration from a service and publishes the result;
 * AttributionTrackingService waits for it, combines the Trackwell switch with the user's consent
 * and tells the attribution SDK. Most tests use the file-backed source, whose answer arrives on
 * the next scheduler frame. One uses a scripted service, so that it can complete the same fetch
 * twice.
 */
#include "ServicesTestSupport.h"
#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/services/attribution/AttributionTrackingService.h"
#include "game/services/attribution/FakeTrackingService.h"
#include "game/services/attribution/LocalAttributionSdk.h"
#include "game/services/consent/LocalConsentPrompt.h"
#include "game/services/remoteconfig/FileRemoteConfigSource.h"
#include "game/services/remoteconfig/RemoteConfigManager.h"
#include "game/services/remoteconfig/RemoteGameSettings.h"
#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace Quillaret::Common;
using engine::io::LogChannel;

// Distinctive values that the tests can search for in the captured log, to prove that neither
// identifier is written there.
constexpr std::string_view SecretEnvironment = "env-5d1e0c";
constexpr std::string_view SecretUser = "9.8.7-user";

// The manager passes the environment ID on as it is and sends the game version as the custom user
// ID, as the scripted test below confirms.
RemoteGameSettings Settings() {
    RemoteGameSettings settings;
    settings.ProductionEnvironmentID = std::string(SecretEnvironment);
    settings.GameVersion = std::string(SecretUser);
    return settings;
}

TEST(RemoteConfig, TheFileSetsTheSwitchesAndTheTrackingLimit) {
    struct Case {
        const char* Label;
        // An empty optional means no file is written at all, which is a different case from a file
        // with bad content.
        std::optional<std::string> File;
        TrackingConsent Consent;
        bool Zuv;
        bool Trackwell;
        ConfigRequestStatus Status;
        bool Limited;
    };
    // Tracking is unlimited only when the switch is on and consent is granted; the other rows end
    // limited. A missing file is a successful fetch with default values, whereas malformed text or
    // a non-object root is a failure. A value of the wrong type falls back to its default without
    // spoiling its neighbours: Trackwell set to "yes" stays false while Zuv in the same file is
    // still read as true.
    const Case cases[] = {
        {"no file", std::nullopt, TrackingConsent::Granted, false, false, ConfigRequestStatus::Success, true},
        {"tracking allowed", R"({"Trackwell_Android": true})", TrackingConsent::Granted, false, true,
         ConfigRequestStatus::Success, false},
        {"allowed without consent", R"({"Trackwell_Android": true})", TrackingConsent::Denied, false, true,
         ConfigRequestStatus::Success, true},
        {"not a boolean", R"({"Trackwell_Android": "yes", "Zuv_Android": true})", TrackingConsent::Granted,
         true, false, ConfigRequestStatus::Success, true},
        {"other keys", R"({"Zuv_Android": true, "Trackwell_IOS": true})", TrackingConsent::Granted, true,
         false, ConfigRequestStatus::Success, true},
        {"malformed", R"({"Trackwell_Android": tr)", TrackingConsent::Granted, false, false,
         ConfigRequestStatus::Failed, true},
        {"not an object", R"([true])", TrackingConsent::Granted, false, false, ConfigRequestStatus::Failed,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        services_test::TempDataFolder folder;
        if (c.File) {
            folder.Write(FileRemoteConfigSource::FileName, *c.File);
        }
        // Started before the services are built, so the search for identifiers at the end also
        // covers lines logged during construction.
        engine::io::ScopedLogCapture capture;
        FeatureLogger logger("RemoteConfig", FeatureLoggingLevel::Trace);
        engine::async::Scheduler scheduler;
        const RemoteGameSettings settings = Settings();
        FileRemoteConfigSource source(logger, folder.Folder, scheduler);
        LocalPromptAnswers answers(logger, folder.Folder);
        HeadlessDialogs dialogs({c.Consent, ReviewAnswer::None});
        LocalConsentPrompt consent(logger, answers, dialogs);
        LocalAttributionSdk attribution(logger);
        // The manager is built before the tracking service that depends on it. The file source
        // answers only on a later frame, so the tracking service is in place when the result
        // arrives.
        RemoteConfigManager manager(logger, settings, source);
        AttributionTrackingService tracking(logger, manager, consent, attribution);

        // Before the first frame nothing may be decided: the SDK must not have been told anything
        // yet, not even a default.
        EXPECT_FALSE(manager.RemoteSettings().Initialized.Value());
        EXPECT_FALSE(attribution.Limited().has_value()) << "undecided until the configuration arrives";
        services_test::NextFrame(scheduler);

        const RemoteConfig& config = manager.RemoteSettings();
        // Initialized becomes true after a failed fetch too. Code waiting for it therefore still
        // runs, and the tracking limit is applied with the default switches.
        EXPECT_TRUE(config.Initialized.Value());
        EXPECT_EQ(config.Zuv, c.Zuv);
        EXPECT_EQ(config.Trackwell, c.Trackwell);
        EXPECT_EQ(config.LastFetchStatus, c.Status);
        EXPECT_EQ(attribution.Limited(), std::optional<bool>(c.Limited));
        // Comparing two booleans checks both directions: the warning must appear on failure and
        // must be absent on success.
        EXPECT_EQ(capture.Contains(LogChannel::Warning, "RemoteConfig: remote configuration not fetched "
                                                        "(status=Failed), using held or default settings"),
                  c.Status == ConfigRequestStatus::Failed);
        EXPECT_TRUE(capture.Contains(LogChannel::Plain, std::string("RemoteConfig: [RemoteConfigOnInitialized Trackwell=") +
                                                            (c.Trackwell ? "true" : "false") + "]"))
            << "the flag is written into the line";
        // The tracking line carries the RemoteConfig prefix because this test gives both services
        // the same logger.
        EXPECT_TRUE(capture.Contains(LogChannel::Plain, c.Limited ? "RemoteConfig: [DisableTracking]"
                                                                  : "RemoteConfig: [EnableTracking]"));
        // Searches every captured line at Trace level, so a new log message that includes an
        // identifier fails here.
        EXPECT_FALSE(services_test::AnyLineContains(capture, SecretEnvironment));
        EXPECT_FALSE(services_test::AnyLineContains(capture, SecretUser));
    }
}

TEST(RemoteConfig, TheTraceLinesNameTheResponseAndTheSwitches) {
    services_test::TempDataFolder folder;
    folder.Write(FileRemoteConfigSource::FileName, R"({"Zuv_Android": true})");
    engine::io::ScopedLogCapture capture;
    FeatureLogger logger("RemoteConfig", FeatureLoggingLevel::Trace);
    engine::async::Scheduler scheduler;
    const RemoteGameSettings settings = Settings();
    FileRemoteConfigSource source(logger, folder.Folder, scheduler);
    RemoteConfigManager manager(logger, settings, source);
    // Drops the lines from construction, so the matches below can come only from handling the
    // response.
    capture.Clear();
    services_test::NextFrame(scheduler);

    const auto lines = capture.Lines(LogChannel::Plain);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "RemoteConfig: [ConfigResponse status=Success requestOrigin=Remote]"),
              lines.end());
    // This line spells the switches True and False with capitals, while the initialized line in
    // the test above uses lower case. The expected strings depend on that difference.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "RemoteConfig: [Settings Zuv=True Trackwell=False]"),
              lines.end());
}

// A remote service that completes when the test says so, with the values the test sets.
class ScriptedRemoteConfig final : public IRemoteConfigService {
public:
    // The handler is only kept. FetchConfigs counts the call without completing, so the test
    // chooses when, and how often, a result arrives.
    void SetFetchCompletedHandler(FetchCompleted handler) override { Handler = std::move(handler); }
    void SetCustomUserId(std::string_view id) override { UserId = id; }
    void SetEnvironmentId(std::string_view id) override { EnvironmentId = id; }
    void FetchConfigs(const RemoteConfigAttributes&, const RemoteConfigAttributes&) override { ++Fetches; }
    // A key the test has not set returns the caller's default. The map is searched by std::string,
    // hence the conversion from the view.
    bool GetBool(std::string_view key, bool defaultValue) const override {
        const auto found = Values.find(std::string(key));
        return found == Values.end() ? defaultValue : found->second;
    }

    FetchCompleted Handler;
    std::string UserId;
    std::string EnvironmentId;
    int Fetches = 0;
    std::map<std::string, bool> Values;
};

// Keeps each call in order, so a test can check how often the SDK was told as well as what it was
// told.
struct CountingAttributionSdk final : IAttributionSdk {
    void SetLimitAdTracking(bool limited) override { Calls.push_back(limited); }
    std::vector<bool> Calls;
};

// Consent is fixed to yes, which leaves the remote switch as the only thing that can change the
// tracking decision.
struct Granted final : ITrackingConsent {
    bool ConsentGranted() override { return true; }
};

TEST(RemoteConfig, OnlyTheFirstCompletionDecidesTracking) {
    FeatureLogger logger("RemoteConfig", FeatureLoggingLevel::Warning);
    const RemoteGameSettings settings = Settings();
    ScriptedRemoteConfig remote;
    Granted consent;
    CountingAttributionSdk sdk;
    RemoteConfigManager manager(logger, settings, remote);
    AttributionTrackingService tracking(logger, manager, consent, sdk);
    // Building the two services has already started exactly one fetch, with both identifiers set;
    // no frame is needed because the scripted service uses no scheduler.
    EXPECT_EQ(remote.Fetches, 1);
    EXPECT_EQ(remote.UserId, SecretUser);
    EXPECT_EQ(remote.EnvironmentId, SecretEnvironment);

    // The first completion has Trackwell on, so the SDK is told false, meaning not limited. The
    // second turns it off: the manager's settings follow, but the SDK is not called again. Acting
    // on both would have recorded false and then true.
    remote.Values["Trackwell_Android"] = true;
    remote.Handler({ConfigOrigin::Remote, ConfigRequestStatus::Success});
    remote.Values["Trackwell_Android"] = false;
    remote.Handler({ConfigOrigin::Remote, ConfigRequestStatus::Success});

    EXPECT_FALSE(manager.RemoteSettings().Trackwell);
    EXPECT_EQ(sdk.Calls, std::vector<bool>{false});
}

TEST(RemoteConfig, TheLoggingOnlyTrackingSwitchTouchesNothing) {
    engine::io::ScopedLogCapture capture;
    FeatureLogger logger("FakeTrackingService", FeatureLoggingLevel::Info);
    FakeTrackingService fake(logger);
    // This service has no SDK to call. Each method returns a task that is already complete, so no
    // scheduler is needed, and the two log lines are its visible effect.
    EXPECT_TRUE(fake.EnableTracking().IsCompletedSuccessfully());
    EXPECT_TRUE(fake.DisableTracking().IsCompletedSuccessfully());
    EXPECT_EQ(capture.Lines(LogChannel::Plain),
              (std::vector<std::string>{"FakeTrackingService: tracking enabled",
                                        "FakeTrackingService: tracking disabled"}));
}

} // namespace
