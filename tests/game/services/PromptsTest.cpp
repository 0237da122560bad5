/*
 * Checks how answers to the consent and review prompts are asked for, stored and reloaded, and
 * when a review prompt is triggered. LocalPromptAnswers keeps the answers in a JSON file, and the
 * tests build a second instance on the same folder to prove that a value reached the disk. The
 * consent prompt asks a dialog only while no answer is stored. The review flow runs in two steps,
 * request then launch, on a scheduler the test steps by hand.
 */
#include "ServicesTestSupport.h"
#include "game/model/assets/StageSO.h"
#include "game/services/ILocalDialogs.h"
#include "game/services/LocalPromptAnswers.h"
#include "game/services/consent/LocalConsentPrompt.h"
#include "game/services/reviews/GameReviewGP.h"
#include "game/services/reviews/GameReviewManager.h"
#include "game/services/reviews/SimulatedReviewLibrary.h"
#include "game/shared/FeatureLogger.h"

#include "engine/io/Log.h"
#include "engine/rx/Subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Quillaret::Common;
using engine::io::LogChannel;

// Answers from a script and counts how often it was asked.
class CountingDialogs final : public ILocalDialogs {
public:
    // Counting each call lets a test tell a stored answer from a repeated question, which the
    // returned value alone cannot show.
    TrackingConsent AskTrackingConsent() override {
        ++ConsentAsked;
        return Consent;
    }
    ReviewAnswer AskForReview() override {
        ++ReviewAsked;
        return Review;
    }
    TrackingConsent Consent = TrackingConsent::Granted;
    ReviewAnswer Review = ReviewAnswer::Rated;
    int ConsentAsked = 0;
    int ReviewAsked = 0;
};

// The framework builds a new fixture for each test, so files, captured lines and counters do not
// carry over from one test to the next.
class PromptsTest : public testing::Test {
protected:
    services_test::TempDataFolder folder;
    engine::io::ScopedLogCapture capture;
    // The name becomes the prefix of each expected line, and Trace lets the plain lines of the
    // review flow through.
    FeatureLogger logger{"GooglePlayReviews", FeatureLoggingLevel::Trace};
    CountingDialogs dialogs;
};

TEST_F(PromptsTest, TheConsentAnswerIsAskedOnceAndStored) {
    {
        // The inner scope ends the first instance, so the one built after it can know the answer
        // only from the file.
        LocalPromptAnswers answers(logger, folder.Folder);
        LocalConsentPrompt prompt(logger, answers, dialogs);
        EXPECT_TRUE(prompt.ConsentGranted());
        EXPECT_TRUE(prompt.ConsentGranted());
    }
    LocalPromptAnswers reloaded(logger, folder.Folder);
    LocalConsentPrompt prompt(logger, reloaded, dialogs);
    // Read before the prompt is used, so the value must come from the file and not from a new
    // question.
    EXPECT_EQ(reloaded.Consent(), TrackingConsent::Granted);
    EXPECT_TRUE(prompt.ConsentGranted());
    EXPECT_EQ(dialogs.ConsentAsked, 1);
    // Storing must leave no temporary file beside the real one.
    EXPECT_FALSE(folder.Exists(std::string(LocalPromptAnswers::FileName) + ".tmp"));
}

TEST_F(PromptsTest, NoAnswerMeansNoConsentAndIsAskedAgain) {
    // Unknown means the dialog gave no answer. It counts as no consent but is not stored, so two
    // calls ask twice and no answers file appears.
    dialogs.Consent = TrackingConsent::Unknown;
    LocalPromptAnswers answers(logger, folder.Folder);
    LocalConsentPrompt prompt(logger, answers, dialogs);
    EXPECT_FALSE(prompt.ConsentGranted());
    EXPECT_FALSE(prompt.ConsentGranted());
    EXPECT_EQ(dialogs.ConsentAsked, 2);
    EXPECT_FALSE(folder.Exists(LocalPromptAnswers::FileName));
}

TEST_F(PromptsTest, HeadlessDialogsDeclineByDefault) {
    HeadlessDialogs headless;
    LocalPromptAnswers answers(logger, folder.Folder);
    LocalConsentPrompt prompt(logger, answers, headless);
    EXPECT_FALSE(prompt.ConsentGranted());
    // Denied is a real answer and is kept, unlike Unknown in the test above.
    EXPECT_EQ(answers.Consent(), TrackingConsent::Denied);
    EXPECT_EQ(headless.AskForReview(), ReviewAnswer::None);
}

TEST_F(PromptsTest, AnUnreadableAnswersFileCountsAsNoAnswers) {
    // The text stops before the value, so parsing fails. Reading then falls back to Unknown and
    // zero prompts with a warning.
    folder.Write(LocalPromptAnswers::FileName, "{\"TrackingConsent\": ");
    LocalPromptAnswers answers(logger, folder.Folder);
    EXPECT_EQ(answers.Consent(), TrackingConsent::Unknown);
    EXPECT_EQ(answers.ReviewPrompts(), 0);
    EXPECT_TRUE(capture.Contains(
        LogChannel::Warning,
        "GooglePlayReviews: local_prompts.json is not a JSON object; the prompts will be asked again"));
    // A broken file does not block later writes: the new answer replaces it, and a fresh instance
    // reads it back.
    answers.SetConsent(TrackingConsent::Denied);
    EXPECT_EQ(LocalPromptAnswers(logger, folder.Folder).Consent(), TrackingConsent::Denied);
}

TEST_F(PromptsTest, TheReviewFlowLogsEachOutcomeAndStoresTheAnswer) {
    // Request and Launch are the outcome codes the library is told to report for the two steps.
    // Lines is the full expected log in order, and Asked says whether the dialog was reached and
    // its answer stored.
    struct Case {
        int Request;
        int Launch;
        std::vector<engine::io::LogLine> Lines;
        bool Asked;
    };
    using engine::io::LogLine;
    // Zero is success. A failed request ends the flow before the launch, so its log has two lines;
    // a failed launch still shows the request as completed. Codes without a message of their own,
    // here 9 and -4, are logged with their number.
    const Case cases[] = {
        {0,
         0,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: LaunchReviewFlow Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: ReviewFlowOnCompleted: completed"},
          {LogChannel::Plain, "GooglePlayReviews: LaunchReviewFlowCompleted: completed"}},
         true},
        {1,
         0,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Error, "GooglePlayReviews: ReviewFlowOnCompleted: error requesting flow"}},
         false},
        {2,
         0,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Error, "GooglePlayReviews: ReviewFlowOnCompleted: error launching flow"}},
         false},
        {3,
         0,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Error, "GooglePlayReviews: ReviewFlowOnCompleted: play store not found"}},
         false},
        {9,
         0,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Error, "GooglePlayReviews: ReviewFlowOnCompleted: unknown outcome 9"}},
         false},
        {0,
         3,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: LaunchReviewFlow Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: ReviewFlowOnCompleted: completed"},
          {LogChannel::Error, "GooglePlayReviews: LaunchReviewFlowCompleted: play store not found"}},
         false},
        {0,
         -4,
         {{LogChannel::Plain, "GooglePlayReviews: PromptReview Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: LaunchReviewFlow Google Play"},
          {LogChannel::Plain, "GooglePlayReviews: ReviewFlowOnCompleted: completed"},
          {LogChannel::Error, "GooglePlayReviews: LaunchReviewFlowCompleted: unknown outcome -4"}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Request << "/" << c.Launch);
        // Each case gets its own folder, because the stored prompt count would otherwise add up
        // across cases.
        services_test::TempDataFolder caseFolder;
        engine::async::Scheduler scheduler;
        // The library and the answers log through a separate logger at Warning, which keeps their
        // plain lines out of the exact comparison below.
        FeatureLogger silent("Library", FeatureLoggingLevel::Warning);
        LocalPromptAnswers answers(silent, caseFolder.Folder);
        CountingDialogs caseDialogs;
        SimulatedReviewLibrary library(silent, scheduler, answers, caseDialogs, {c.Request, c.Launch});
        GameReviewGP reviews(logger, library);
        // The fixture's capture spans the whole loop, so lines from the previous case and from
        // construction are dropped here.
        capture.Clear();

        reviews.PromptReview();
        for (int i = 0; i < 3; ++i)
            services_test::NextFrame(scheduler);

        EXPECT_EQ(capture.Lines(), c.Lines);
        // The dialog opens only when both steps succeed. For 0/3 the launch is attempted but
        // fails, so the count stays 0.
        EXPECT_EQ(caseDialogs.ReviewAsked, c.Launch == 0 && c.Request == 0 ? 1 : 0);
        EXPECT_EQ(answers.LastReviewAnswer(), c.Asked ? ReviewAnswer::Rated : ReviewAnswer::None);
        // Counted through a new instance, which proves that the prompt was written to disk.
        EXPECT_EQ(LocalPromptAnswers(silent, caseFolder.Folder).ReviewPrompts(), c.Asked ? 1 : 0);
    }
}

// Replaces the whole review flow, so the manager test measures only the decision to prompt.
struct CountingReviews final : IGameReviews {
    void PromptReview() override { ++Prompts; }
    int Prompts = 0;
};

TEST(GameReviewManager, PromptsAfterTheTwoMissions) {
    struct Case {
        int Stage;
        const char* Mission;
        int Prompts;
    };
    // EarninBurnin prompts in stage 1 but not in stage 2, while TurboBrix prompts in stages 1 and
    // 3. Names must match exactly: a lower-case name or a trailing space gives no prompt.
    const Case cases[] = {
        {1, "EarninBurnin", 1}, {2, "EarninBurnin", 0}, {1, "TurboBrix", 1},     {3, "TurboBrix", 1},
        {1, "turbobrix", 0},    {1, "Other", 0},        {1, "EarninBurnin ", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Stage << " " << c.Mission);
        FeatureLogger logger("GameReview", FeatureLoggingLevel::Trace);
        AppData::StageSO stage;
        stage.StageNumber = c.Stage;
        engine::rx::Subject<App::Services::MissionView> collected;
        const App::Services::GameReviewSources sources{stage, collected};
        CountingReviews reviews;
        // Construction alone must subscribe to the collected missions, since the test calls
        // nothing else on the manager before publishing.
        App::Services::GameReviewManager manager(logger, reviews, sources);

        // The same mission is published with both values of the flag. Neither the flag nor the
        // repeat matters, so a matching case counts 2 prompts and any other 0.
        collected.OnNext({c.Mission, false});
        collected.OnNext({c.Mission, true});
        EXPECT_EQ(reviews.Prompts, 2 * c.Prompts) << "nothing is remembered between prompts";
    }
}

} // namespace
