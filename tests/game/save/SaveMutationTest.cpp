// The save loader against damaged and hostile files: a few thousand mutations of the late-game save,
// each loaded as the game loads it at start, with the good save as its backup. Whatever the bytes, the
// load never throws or crashes; a file that cannot be used leaves the backup's tree whole; a file that
// can be used keeps every paid vehicle it holds and writes back what it read. A few of the mutated
// files also boot the real game, which must reach its stage.
//
// JUNKYARD_SAVE_MUTATIONS and JUNKYARD_SAVE_MUTATION_SEED change the count and the seed for long runs
// (tools/fuzz_saves.py); the defaults keep the test under a minute with the sanitizers (2,000 mutations
// take about 8 s in the optimised build).

#include "game/composition/GameHost.h"
#include "game/records/SaveState.h"
#include "game/shared/IdGenerator.h"
#include "tests/game/records/SaveTestSupport.h"

#include "engine/app/DataFolder.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/io/FakeHttpTransport.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace App::Save::Tests {
namespace {

using Json = nlohmann::ordered_json;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

std::filesystem::path SourceDir() {
    const char* root = std::getenv("JUNKYARD_SOURCE_DIR");
    return root != nullptr ? root : ".";
}

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// Values a hostile or unlucky file puts where a number, text or list was.
Json OddValue(std::mt19937_64& random) {
    switch (random() % 14) {
    case 0:
        return nullptr;
    case 1:
        return std::numeric_limits<std::int64_t>::max();
    case 2:
        return std::numeric_limits<std::int64_t>::min();
    case 3:
        return -1;
    case 4:
        return 1e300;
    case 5:
        return -3.5e38;
    case 6:
        return "";
    case 7:
        return "#ZZZZZZ";
    case 8:
        return Json::array();
    case 9:
        return Json::object();
    case 10:
        return true;
    case 11:
        return std::numeric_limits<std::uint64_t>::max();
    case 12:
        return 0.5;
    default:
        return static_cast<std::int64_t>(random() % 2000) - 1000;
    }
}

// Every value in the tree, for picking one at random.
void Collect(Json& value, std::vector<Json*>& into) {
    into.push_back(&value);
    if (value.is_structured()) {
        for (auto& child : value) {
            Collect(child, into);
        }
    }
}

class Mutator {
public:
    Mutator(std::string good, std::uint64_t seed)
        : _good(std::move(good))
        , _tree(Json::parse(_good))
        , _random(seed) {}

    // Mutated text; `structural` says whether it was built as a JSON tree (so it parses).
    std::string Next(bool& structural) {
        structural = _random() % 2 == 0;
        return structural ? TreeMutation() : ByteMutation();
    }

private:
    std::size_t Below(std::size_t bound) { return bound == 0 ? 0 : static_cast<std::size_t>(_random() % bound); }

    std::string TreeMutation() {
        Json tree = _tree;
        std::vector<std::pair<std::string, std::string>> nestings;
        const std::size_t edits = 1 + Below(4);
        for (std::size_t e = 0; e < edits; ++e) {
            std::vector<Json*> values;
            Collect(tree, values);
            Json& target = *values[1 + Below(values.size() - 1)];
            switch (Below(6)) {
            case 0:
            case 1:
                target = OddValue(_random);
                break;
            case 2:
                if (target.is_array() && !target.empty()) {
                    target.erase(Below(target.size()));
                } else if (target.is_object() && !target.empty()) {
                    const std::string key =
                        std::next(target.begin(), static_cast<std::ptrdiff_t>(Below(target.size()))).key();
                    target.erase(key);
                }
                break;
            case 3:
                if (target.is_array() && !target.empty()) {
                    for (std::size_t copies = 1 + Below(50); copies > 0; --copies) {
                        target.push_back(target[Below(target.size())]);
                    }
                }
                break;
            case 4:
                if (target.is_object()) {
                    target["Unknown" + std::to_string(Below(100))] = OddValue(_random);
                }
                break;
            default: {
                // Nesting, sometimes past what a save may hold; a deep one is spliced into the text.
                const std::size_t depth = Below(2) == 0 ? 3 : 60 + Below(50'000);
                const std::string marker = "@nest" + std::to_string(nestings.size()) + "@";
                nestings.emplace_back("\"" + marker + "\"", std::string(depth, '[') + "0" + std::string(depth, ']'));
                target = marker;
                break;
            }
            }
        }
        std::string text = tree.dump(Below(2) == 0 ? -1 : 1);
        for (const auto& [marker, nested] : nestings) {
            const std::size_t at = text.find(marker);
            if (at != std::string::npos) {
                text.replace(at, marker.size(), nested);
            }
        }
        return text;
    }

    std::string ByteMutation() {
        std::string text = _good;
        const std::size_t edits = 1 + Below(8);
        for (std::size_t e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = Below(text.size());
            switch (Below(5)) {
            case 0:
                text[at] = static_cast<char>(_random());
                break;
            case 1:
                text.erase(at, 1 + Below(64));
                break;
            case 2:
                text.insert(at, text.substr(Below(text.size()), Below(256)));
                break;
            case 3:
                text.resize(at);
                break;
            default:
                text.insert(at, std::string(1 + Below(200), "[{\"0-9e.,:]}"[Below(12)]));
                break;
            }
        }
        return text;
    }

    std::string _good;
    Json _tree;
    std::mt19937_64 _random;
};

class SaveMutationTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder.Path() / "SaveFile.json"; }

    std::unique_ptr<SaveState> Load() {
        logger.Lines.clear();
        ids = App::IdGenerator();
        return std::make_unique<SaveState>(logger, config, ids, dataFolder, clock);
    }

    // Only the two files of a fresh start: the mutated file and the good backup.
    void Install(const std::string& text) {
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            std::filesystem::remove_all(entry.path());
        }
        WriteAll(File(), text);
        WriteAll(folder.Path() / "SaveFile.json.bak", good);
    }

    TempFolder folder;
    engine::app::DataFolder dataFolder{folder.Path()};
    engine::time::FakeClock clock{TestNow()};
    SaveGameConfig config{{"Stage1"}};
    RecordingLogger logger;
    App::IdGenerator ids;
    SaveRegistry records;
    std::string good = ReadAll(SourceDir() / "tests/fixtures/headless/late-game.json");
};

// The vehicles the file holds per stage, where its stage lists are readable arrays.
std::vector<std::pair<std::string, std::size_t>> PaidVehiclesIn(const std::string& text) {
    std::vector<std::pair<std::string, std::size_t>> counts;
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("SaveVersion_1.0.0")) {
        return counts;
    }
    const Json& tree = document["SaveVersion_1.0.0"];
    if (!tree.is_object() || !tree.contains("Stages") || !tree["Stages"].is_object()) {
        return counts;
    }
    for (const auto& [name, stage] : tree["Stages"].items()) {
        std::size_t count = 0;
        for (const char* list : {"JunkVehicles", "JunkPickupQueue"}) {
            if (stage.is_object() && stage.contains(list) && stage[list].is_array()) {
                count += stage[list].size();
            }
        }
        counts.emplace_back(name, count);
    }
    return counts;
}

TEST_F(SaveMutationTest, MutatedSavesNeverCrashAndNeverLoseWhatWasSaved) {
    Install(good);
    const SaveGameSD reference = Load()->SaveGameData();
    ASSERT_EQ(logger.Count("Error"), 0u);

    const std::uint64_t count = FromEnvironment("JUNKYARD_SAVE_MUTATIONS", Sanitized ? 1000 : 2000);
    const std::uint64_t seed = FromEnvironment("JUNKYARD_SAVE_MUTATION_SEED", 20);
    Mutator mutator(good, seed);
    engine::io::ScopedLogCapture engineLog;
    std::size_t fromFile = 0;
    std::size_t fromBackup = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        bool structural = false;
        const std::string text = mutator.Next(structural);
        SCOPED_TRACE("mutation " + std::to_string(i) + " of seed " + std::to_string(seed));
        Install(text);
        std::unique_ptr<SaveState> state;
        ASSERT_NO_THROW(state = Load());
        switch (state->LoadedFrom()) {
        case engine::io::LoadSource::Backup:
            ++fromBackup;
            ASSERT_EQ(state->SaveGameData(), reference) << "the backup was not loaded whole";
            break;
        case engine::io::LoadSource::File: {
            ++fromFile;
            // Every paid vehicle of the file is still there.
            for (const auto& [stage, vehicles] : PaidVehiclesIn(text)) {
                const StageSD* record = state->SaveGameData().Stages.Find(stage);
                ASSERT_NE(record, nullptr) << stage;
                ASSERT_EQ(record->JunkVehicles.size() + record->JunkPickupQueue.size(), vehicles) << stage;
            }
            // What was read is what the next save writes and the next start reads: in memory each time,
            // through the file now and then (a save waits for the disk).
            const SaveGameSD loaded = state->SaveGameData();
            ASSERT_EQ(records.RoundTrip(loaded), loaded);
            if (fromFile % 25 == 1) {
                ASSERT_NO_THROW(state->Settings().Save(loaded));
                const auto reloaded = Load();
                ASSERT_EQ(reloaded->LoadedFrom(), engine::io::LoadSource::File);
                ASSERT_EQ(reloaded->SaveGameData(), loaded);
            }
            break;
        }
        case engine::io::LoadSource::Default:
            // The good backup is always there: only a readable file without the save's key (its name
            // mangled) gives a new game, and that file stays as it is.
            ASSERT_EQ(logger.Count("Error"), 0u);
            ASSERT_EQ(ReadAll(File()), text);
            break;
        }
        ASSERT_GT(ids.GenerateId(), 0) << "ids are handed out";
    }
    // The mix covers both ways.
    EXPECT_GT(fromFile, count / 20);
    EXPECT_GT(fromBackup, count / 20);
}

// A handful of the mutated files boot the whole game on the shipped content: it reaches its stage.
TEST_F(SaveMutationTest, GameStartsFromMutatedSaves) {
    const std::uint64_t count = FromEnvironment("JUNKYARD_SAVE_BOOTS", 6);
    const std::uint64_t seed = FromEnvironment("JUNKYARD_SAVE_MUTATION_SEED", 20) + 1;
    Mutator mutator(good, seed);
    for (std::uint64_t i = 0; i < count; ++i) {
        bool structural = false;
        const std::string text = mutator.Next(structural);
        SCOPED_TRACE("boot " + std::to_string(i) + " of seed " + std::to_string(seed));
        Install(text);
        engine::io::ScopedLogCapture engineLog;
        engine::app::HeadlessDriver driver;
        engine::runtime::EngineOptions options;
        options.ContentRoot = (SourceDir() / "content").string();
        options.DataDir = folder.Path();
        auto engine = std::make_unique<engine::runtime::Engine>(driver, options);
        auto transport = std::make_unique<engine::io::FakeHttpTransport>();
        for (int attempt = 0; attempt < 3; ++attempt) {
            transport->EnqueueFailure(engine::io::HttpResultKind::ConnectionError, "offline");
        }
        App::GameHostOptions hostOptions;
        hostOptions.Transport = std::move(transport);
        auto host = std::make_unique<App::GameHost>(*engine, std::move(hostOptions));
        engine->LoadContent([&host](auto&, auto&) { host->RegisterContentTypes(); });
        host->Start();
        engine->Loop().RunSeconds(5.0);
        ASSERT_NE(host->Contexts().StageContext(), nullptr) << "the stage did not start";
        host.reset();
        engine.reset();
    }
}

} // namespace
} // namespace App::Save::Tests
