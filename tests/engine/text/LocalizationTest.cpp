/*
 * Writes small JSON string tables into a scratch folder and checks how Localization loads, looks
 * up, formats and refuses them. The fixture builds a new folder for each test and deletes it
 * afterwards, and several tests begin with its Loaded() helper. A table is read once both the path
 * and the locale are known, so whichever setter comes second triggers the load, and later changes
 * load again. The last test does without the fixture and reads a real table from the source tree.
 */
#include "engine/text/Localization.h"

#include "engine/io/Log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace engine::text {
namespace {

using engine::io::LogChannel;
using engine::io::ScopedLogCapture;
namespace fs = std::filesystem;

// Lets a test pin the facts an error has to name without fixing its whole wording.
bool Mentions(const std::exception& error, std::string_view text) {
    return std::string_view(error.what()).find(text) != std::string_view::npos;
}

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the test name keeps the tests of
        // one process apart.
        _root = fs::temp_directory_path() / ("junkyard-locales-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that crashed may have left a folder of the same name; a stale table in it
        // could satisfy a lookup.
        fs::remove_all(_root);
        fs::create_directories(_root / "Locales");
        Write("Locales/en-US.json",
              R"({"Stage.Junkyard.Name": "Junkyard", "Toast.Sold": "Sold {0} for {1:C0}"})");
    }
    void TearDown() override { fs::remove_all(_root); }

    void Write(const std::string& relative, const std::string& content) {
        // An ofstream creates no directories, and by default it fails without throwing.
        fs::create_directories((_root / relative).parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a test reads the file.
        std::ofstream(_root / relative, std::ios::binary) << content;
    }

    Localization Loaded() {
        Localization localization(_root);
        localization.SetPath("Locales/");
        localization.SetLocale("en-US");
        return localization;
    }

    fs::path _root;
};

TEST_F(LocalizationTest, TextsComeFromTheSelectedTable) {
    Localization localization = Loaded();
    EXPECT_EQ(localization.Count(), 2u);
    EXPECT_EQ(localization.Get("Stage.Junkyard.Name"), "Junkyard");
    // C0 is currency without decimals. 1234.5 is an exact tie and goes away from zero to 1,235;
    // half to even would give 1,234.
    EXPECT_EQ(localization.Format("Toast.Sold", "Engine", 1234.5f), "Sold Engine for $1,235");
    EXPECT_TRUE(localization.Has("Toast.Sold"));
    // Keys match as a whole, so the prefix of a stored key is not found.
    EXPECT_FALSE(localization.Has("Toast"));
}

TEST_F(LocalizationTest, AMissingKeyShowsItselfAndWarnsOncePerKey) {
    Localization localization = Loaded();
    ScopedLogCapture log;
    EXPECT_EQ(localization.Get("Cards.Octopus.Name"), "Cards.Octopus.Name");
    EXPECT_EQ(localization.Get("Cards.Octopus.Name"), "Cards.Octopus.Name");
    EXPECT_EQ(localization.Get("Missions.Title"), "Missions.Title");
    const auto warnings = log.Lines(LogChannel::Warning);
    // Three lookups of two different keys give two warnings, in the order of the first miss.
    // ASSERT stops the test here, since the indexing below would run past the end of a shorter
    // vector.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("\"Cards.Octopus.Name\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("Locales/en-US.json"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"Missions.Title\""), std::string::npos) << warnings[1];
}

TEST_F(LocalizationTest, TheTableLoadsOnceBothPathAndLocaleAreKnownAndReloadsOnAChange) {
    Write("Other/en-US.json", R"({"Stage.Junkyard.Name": "Scrapyard"})");
    Localization localization(_root);
    localization.SetLocale("en-US");
    // A locale alone names no file yet, which is not an error: the table just stays empty.
    EXPECT_EQ(localization.Count(), 0u);
    localization.SetPath("Locales/");
    EXPECT_EQ(localization.Get("Stage.Junkyard.Name"), "Junkyard");
    // With the locale already set, a new path loads at once. The trailing slash is optional.
    localization.SetPath("Other");
    EXPECT_EQ(localization.Get("Stage.Junkyard.Name"), "Scrapyard");
    EXPECT_EQ(localization.Path(), "Other");
}

TEST_F(LocalizationTest, AMissingTableIsAnErrorNamingTheFileAndKeepsTheOldTable) {
    Localization localization = Loaded();
    try {
        localization.SetLocale("fr-FR");
        // Leaves the test at once, so the checks after the catch run only when the error was
        // thrown.
        FAIL() << "expected LocalizationError";
    } catch (const LocalizationError& error) {
        EXPECT_TRUE(Mentions(error, "Locales/fr-FR.json")) << error.what();
    }
    // A failed switch has to leave both the locale and the texts as they were, so neither may be
    // replaced before the new table has loaded.
    EXPECT_EQ(localization.Locale(), "en-US");
    EXPECT_EQ(localization.Get("Stage.Junkyard.Name"), "Junkyard");
}

TEST_F(LocalizationTest, BrokenTablesAreRefusedWithTheFileNamed) {
    // In order: a truncated object, an array at the top level, a nested object, a number as value,
    // and a repeated key, which many JSON parsers accept by quietly keeping one of the two.
    const struct {
        const char* Content;
        const char* Mentioned;
    } cases[] = {
        {R"({"a": "x",)", "not valid JSON"},
        {R"(["a", "b"])", "one object"},
        {R"({"a": {"b": "nested"}})", "\"a\""},
        {R"({"a": 5})", "\"a\""},
        {R"({"a": "x", "b": "y", "a": "z"})", "\"a\" twice"},
    };
    for (const auto& c : cases) {
        Write("Locales/xx.json", c.Content);
        // Each case overwrites the same file and starts with a new object, so no table from an
        // earlier case is involved.
        Localization localization(_root);
        localization.SetPath("Locales");
        try {
            localization.SetLocale("xx");
            ADD_FAILURE() << "expected LocalizationError for " << c.Content;
        } catch (const LocalizationError& error) {
            EXPECT_TRUE(Mentions(error, "Locales/xx.json")) << error.what();
            EXPECT_TRUE(Mentions(error, c.Mentioned)) << error.what();
        }
    }
}

TEST_F(LocalizationTest, TablesAreNeverReadFromOutsideTheContentFolder) {
    Write("../outside.json", R"({"secret": "x"})");
    Localization localization(_root);
    // No locale is set yet, so the path itself is what gets refused. "Locales/../.." starts inside
    // the root but ends one level above it, and an absolute path would replace the root when
    // joined with the / of fs::path.
    for (const char* path : {"../", "Locales/../..", "/etc"}) {
        EXPECT_THROW(localization.SetPath(path), LocalizationError) << path;
    }
    localization.SetPath("Locales");
    // The locale becomes a file name, so separators, an empty name and spaces are refused.
    for (const char* locale : {"../outside", "en/US", "", "en US"}) {
        EXPECT_THROW(localization.SetLocale(locale), LocalizationError) << locale;
    }
    // TearDown deletes only _root, and this file lies beside it.
    fs::remove(_root / "../outside.json");
}

TEST(ShippedLocalizationTest, TheGamesEnglishTableLoads) {
    const char* source = std::getenv("JUNKYARD_SOURCE_DIR");
    // An unset variable gives a null pointer, which must not reach fs::path; the working directory
    // is used instead.
    Localization localization(fs::path(source != nullptr ? source : ".") / "content");
    localization.SetPath("Locales/");
    localization.SetLocale("en-US");
    EXPECT_TRUE(localization.Has("BarnFind.YardFull"));
    EXPECT_TRUE(localization.Has("Advertising.AirMan"));
}

} // namespace
} // namespace engine::text
