/*
 * The usual path is SampleTree into SaveRegistry's ToJson, then FromJson, so a test can compare
 * what comes back with what went in. SaveRegistry holds the serializers and the fake clock they
 * were registered with, which starts at the fixed TestNow moment, so its readings don't depend on
 * the machine. SampleTree takes its clock from the caller and picks values that a careless number
 * or optional conversion would damage. RecordingLogger stands in for the feature logger and is
 * queried after the code under test has run.
 */
#pragma once

// Helpers shared by the save tests: a temporary data folder, a logger that keeps its lines, a registry
// filled as the game fills it, and JSON text in and out of single records.

#include "game/records/SaveGameSD.h"
#include "game/records/SaveSerializers.h"
#include "game/shared/IFeatureLogger.h"
#include "tests/support/TempFolder.h"

#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"
#include "engine/io/SerializerRegistry.h"
#include "engine/time/FakeClock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace App::Save::Tests {

using ::tests::support::TempFolder;

using ::tests::support::ReadAll;
using ::tests::support::WriteAll;

inline std::filesystem::path FixturePath(const std::string& name) {
    // An unset variable gives a null pointer, which must not reach the path constructor. The
    // fallback "." resolves against the working directory, so tests then have to run from the
    // source root.
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "tests" / "fixtures" / "save" / name;
}

struct LoggedLine {
    std::string Level;
    std::string Text;
};

class RecordingLogger final : public Quillaret::Common::IFeatureLogger {
public:
    // The view doesn't own its characters, so the text is copied; the caller's buffer may be gone
    // by the time a test looks at Lines.
    void Trace(std::string_view message) override { Lines.push_back({"Trace", std::string(message)}); }
    void Info(std::string_view message) override { Lines.push_back({"Info", std::string(message)}); }
    void Warning(std::string_view message) override { Lines.push_back({"Warning", std::string(message)}); }
    void Error(std::string_view message) override { Lines.push_back({"Error", std::string(message)}); }
    void SetFeatureName(std::string) override {}

    std::size_t Count(const std::string& level) const {
        return static_cast<std::size_t>(std::count_if(
            Lines.begin(), Lines.end(), [&](const LoggedLine& line) { return line.Level == level; }));
    }
    // Level and text must match on the same line. The level is compared whole, the text as a
    // substring.
    bool Contains(const std::string& level, const std::string& text) const {
        return std::any_of(Lines.begin(), Lines.end(), [&](const LoggedLine& line) {
            return line.Level == level && line.Text.find(text) != std::string::npos;
        });
    }

    std::vector<LoggedLine> Lines;
};

inline engine::time::DateTime TestNow() {
    return engine::time::DateTime::FromParts(2026, 3, 14, 15, 9, 26);
}

// A registry as the save file fills it.
class SaveRegistry {
public:
    // The body runs after Clock and Registry are constructed, although they are declared further
    // down.
    SaveRegistry() { RegisterSaveSerializers(Registry, Clock); }

    template <class T>
    std::string ToJson(const T& value) const {
        engine::io::SaveWriter writer(Registry);
        writer.WriteByType(value);
        return writer.ToJson();
    }
    template <class T>
    T FromJson(const std::string& text) const {
        engine::io::SaveReader reader = engine::io::SaveReader::FromJson(text, Registry, "test");
        return reader.ReadByType<T>();
    }
    template <class T>
    T RoundTrip(const T& value) const {
        // T is deduced here from the argument, but FromJson has to be given it explicitly because
        // its parameter is plain text.
        return FromJson<T>(ToJson(value));
    }

    // Declared before Registry, so it is built first and destroyed last; a serializer that refers
    // to the clock can't outlive it.
    engine::time::FakeClock Clock{TestNow()};
    engine::io::SerializerRegistry Registry;
};

// A tree with a value in every field of every record, none of them a default.
inline SaveGameSD SampleTree(const engine::time::IClock& clock) {
    // The config names the stages the tree gets. "Yard" must stay in this list, because the lookup
    // below is dereferenced without a check.
    SaveGameSD tree(SaveGameConfig{{"Yard", "Desert"}}, clock);
    tree.Settings = SettingsSD(false, true);
    tree.General.InstallDate = engine::time::DateTime::FromParts(2025, 12, 24, 8, 30, 0, 123);
    // At this size doubles lie 128 apart, so a tick count passed through a double would come back
    // without its final 7.
    tree.General.LastLaunchedDate = engine::time::DateTime::FromTicks(638'000'000'000'000'007);
    // Seventeen significant digits: a writer that prints fewer would read back a different double.
    tree.General.HoursPlayed = 12.345678901234567;
    tree.General.LastIdGenerated = 9'007'199'254'740'993; // beyond a double's exact integers
    tree.Perks.Gems = 250;
    tree.Perks.ClaimedDailyRewards = 3;
    tree.Perks.OfflineIncomePerHour = 1800;
    tree.Perks.LastDailyRewardDate = engine::time::DateTime::FromParts(2026, 3, 13);
    tree.Perks.LastOfflineRewardDate = engine::time::DateTime::FromParts(2026, 3, 12, 23, 59, 59);
    // The second card has no name, so the absent case of the optional travels beside a present
    // one.
    tree.Perks.Cards = {{"EagleEye", 3, 0.1f}, {std::nullopt, 1, 1.0f}};
    tree.StageSettings.UnlockedStages = {"Yard", "Desert"};
    tree.StageSettings.LastStage = "Desert";

    StageSD& yard = *tree.Stages.Find("Yard");
    yard.Money = 1234.56f;
    // The values are positional and all different, so two swapped fields show up in a comparison.
    // The last is the largest 32-bit signed integer.
    yard.Statistics = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 2'147'483'647};
    yard.Upgrades = {{3, "CheckoutCashier_1"}, {1, "Forklift_2"}};
    yard.CollectedMissions = {"Mission_1", "Mission_4"};
    yard.ToolStorage = {{"Wrench", ToolGrade::Best, 0.25f}, {std::nullopt, ToolGrade::Better, 3.0f}};
    // 500 is the id of the Beetle below, which holds both this door and the wheel.
    const VehiclePartSD door{ItemConditionType::Excellent, 501, "Door", 0.5f, 120.75f, 500, "Beetle"};
    const VehiclePartSD wheel{ItemConditionType::New, 502, "Wheel", 0.0f, 80.0f, 500, std::nullopt};
    yard.PartStorage = {{ItemConditionType::Poor, 401, "Seat", 0.0f, 15.5f, 400, "Mini"}};
    yard.PartsShopQueue = {door};
    // No parts but a colour here, parts but no colour in the Beetle below: between them both
    // states of the list and of the optional are covered.
    yard.JunkPickupQueue = {{600, 0, "Van", 1979, JunkVehicleCategory::BarnFind, "#FF8000", 999.5f, {}}};
    yard.JunkVehicles = {
        {500, 3, "Beetle", 1968, JunkVehicleCategory::JunkVehicle, std::nullopt, 4500.0f, {door, wheel}}};
    yard.ScrapCubes = {45.0f, 12.5f};
    return tree;
}

} // namespace App::Save::Tests
