/*
 * Reads a content folder from disk and gathers, as plain messages, what the game would miss in it.
 * CheckStartingContent runs the steps in turn: the project settings with the scenes and stages
 * they name, the clips, the stage music and the texts. The helpers share no mutable state; each
 * check appends to the caller's problems list, so one finding does not stop the next. The text
 * check compares the en-US table with the keys that NeededLocaleKeys derives from the stage
 * assets.
 */
#include "game/composition/ContentCheck.h"

#include "game/world/audio/GameAssetsBP.h"
#include "game/world/audio/MusicBP.h"

#include "engine/audio/WavFile.h"
#include "engine/text/Localization.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

namespace App {

namespace {

namespace fs = std::filesystem;

// The file's JSON, or nullopt with the reason in `problem`.
std::optional<nlohmann::json> ReadJson(const fs::path& path, std::string& problem) {
    // Binary mode keeps the bytes as they are on disk, with no line-end translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problem = "is missing";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // The false turns parse exceptions off: bad text, an empty file included, comes back as a
    // discarded value, which the next check turns into a reason.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        problem = "is not valid JSON";
        return std::nullopt;
    }
    return document;
}

// An absent key and a value of another type both give an empty string. find on a node that is not
// an object returns end(), so callers may pass any JSON value.
std::string StringField(const nlohmann::json& node, const char* key) {
    const auto found = node.find(key);
    return found != node.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON integer counts; 2.0 or "2" gives the fallback, as does an absent key.
int IntField(const nlohmann::json& node, const char* key, int fallback) {
    const auto found = node.find(key);
    return found != node.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

// These names become parts of locale keys, so changing one here changes which keys are demanded
// from the texts table.
const std::map<int, std::string> UpgradeCategories = {
    {1, "BarnFind"}, {2, "Cards"},       {3, "Advertising"}, {4, "Checkout"},   {5, "Marketplace"},
    {6, "Parking"},  {7, "ServiceArea"}, {8, "PartsShop"},   {9, "ToolRental"}, {10, "Yard"}};
const std::map<int, std::string> VehicleCategories = {{0, "JunkVehicle"}, {1, "BarnFind"}};
const std::map<int, std::string> ToolGrades = {{0, "Good"}, {1, "Better"}, {2, "Best"}};

std::string Named(const std::map<int, std::string>& names, int value, const std::string& fallback) {
    const auto found = names.find(value);
    return found != names.end() ? found->second : fallback;
}

// Picks the key pattern by the asset's type and inserts the finished keys; the set drops repeats.
// A type without a branch adds nothing.
void AddAssetKeys(const nlohmann::json& asset, std::set<std::string>& keys) {
    if (!asset.is_object()) {
        return;
    }
    const std::string kind = StringField(asset, "type");
    const std::string name = StringField(asset, "Name");
    if (kind == "UpgradeSO") {
        // A missing or unknown category becomes empty and adds no key. Category 2 with Name "Ace"
        // gives Cards.Ace.Name and Cards.Ace.Description, while category 4 gives the same pair
        // under Upgrades.Checkout.Ace.
        const std::string category = Named(UpgradeCategories, IntField(asset, "Category", -1), "");
        if (category == "Cards") {
            keys.insert("Cards." + name + ".Name");
            keys.insert("Cards." + name + ".Description");
        } else if (!category.empty()) {
            keys.insert("Upgrades." + category + "." + name + ".Name");
            keys.insert("Upgrades." + category + "." + name + ".Description");
        }
    } else if (kind == "JunkVehicleSO") {
        // Unlike upgrades, an unknown category still yields a key, under JunkVehicle. Category 1
        // with Name "Van" gives Vehicles.BarnFind.Van.Name.
        keys.insert("Vehicles." + Named(VehicleCategories, IntField(asset, "Category", 0), "JunkVehicle") +
                    "." + name + ".Name");
    } else if (kind == "JunkVehiclePartSO") {
        keys.insert("Vehicles.Parts." + name + ".Name");
        // The sprite name is itself the whole key, with no prefix; a part without one needs only
        // its Name key.
        if (const std::string sprite = StringField(asset, "SpriteName"); !sprite.empty()) {
            keys.insert(sprite);
        }
    } else if (kind == "ToolSO") {
        keys.insert("Tools." + Named(ToolGrades, IntField(asset, "Grade", 0), "Good") + "." + name + ".Name");
    } else if (kind == "StageSO") {
        keys.insert("Stage." + name + ".Name");
        keys.insert("Stage." + name + ".Description");
    } else if (kind == "StageMissionsSO") {
        const auto missions = asset.find("Missions");
        if (missions == asset.end() || !missions->is_array()) {
            return;
        }
        for (const auto& mission : *missions) {
            // Mission and goal names are whole keys already, so they go in as written, and empty
            // ones are left out.
            if (const std::string missionName = StringField(mission, "Name"); !missionName.empty()) {
                keys.insert(missionName);
            }
            const auto goals = mission.find("Goals");
            // A mission without a goals array still counts with its own name; only its goals are
            // skipped.
            if (goals == mission.end() || !goals->is_array()) {
                continue;
            }
            for (const auto& goal : *goals) {
                if (const std::string goalName = StringField(goal, "Name"); !goalName.empty()) {
                    keys.insert(goalName);
                }
            }
        }
    }
}

// The files of `dir` (and, when `recursive`, of its folders) with that extension, sorted; none when
// the folder is missing.
std::vector<fs::path> FilesOf(const fs::path& dir, std::string_view extension, bool recursive) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code overload makes a missing folder answer false instead of throwing.
    if (!fs::is_directory(dir, error)) {
        return files;
    }
    const auto take = [&](const fs::directory_entry& entry) {
        // The extension is compared exactly, dot and case included, so "a.WAV" is not taken for
        // ".wav".
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            files.push_back(entry.path());
        }
    };
    if (recursive) {
        for (const auto& entry : fs::recursive_directory_iterator(dir, error)) {
            take(entry);
        }
    } else {
        for (const auto& entry : fs::directory_iterator(dir, error)) {
            take(entry);
        }
    }
    // Directory order is unspecified; sorting makes the messages come out in the same order on
    // each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Decodes the clips directly in the folder, not in its subfolders, and drops the result: only an
// exception from ReadWav matters. It is caught inside the loop so that one bad clip does not hide
// the next.
void CheckClips(const fs::path& root, std::string_view folder, const std::string& displayName,
                std::vector<std::string>& problems) {
    for (const fs::path& file : FilesOf(root / folder, ".wav", false)) {
        try {
            engine::audio::ReadWav(file);
        } catch (const std::exception& failure) {
            problems.push_back(displayName + "/" + std::string(folder) + "/" + file.filename().string() +
                               ": the clip cannot be decoded (" + failure.what() + ")");
        }
    }
}

// Each game layer a stage's music names plays the first music clip whose name holds its text; a
// text no clip holds leaves the layer silent.
void CheckStageMusic(const fs::path& root, const std::string& displayName, std::vector<std::string>& problems) {
    std::vector<std::string> clips;
    for (const fs::path& clip : FilesOf(root / MusicBP::MusicFolder, ".wav", false)) {
        // The stem leaves out ".wav", so a layer text cannot match by the extension.
        clips.push_back(clip.stem().string());
    }
    for (const fs::path& file : FilesOf(root / "stages", ".json", true)) {
        std::string problem;
        const auto asset = ReadJson(file, problem);
        // Stage files of other types, and files that cannot be read, are passed over here without
        // a message.
        if (!asset || StringField(*asset, "type") != "StageMusicSO") {
            continue;
        }
        for (const char* layer : {"Layer1", "Layer2", "Layer3"}) {
            const std::string text = StringField(*asset, layer);
            const bool found = std::any_of(clips.begin(), clips.end(), [&text](const std::string& clip) {
                // An empty text is found at position 0 of any string, so without this test a layer
                // with no text would pass. A text "Rock" matches a clip named "SoftRock2".
                return !text.empty() && clip.find(text) != std::string::npos;
            });
            if (!found) {
                problems.push_back(displayName + "/" + fs::relative(file, root).generic_string() + ": " + layer +
                                   " \"" + text + "\" is in the name of no clip of " +
                                   std::string(MusicBP::MusicFolder) + "; the layer would stay silent");
            }
        }
    }
}

// `namedBy` is the place in the content that names the scene and only shapes the message; a scene
// "Yard" is looked up as scenes/Yard.json.
void CheckScene(const fs::path& root, const std::string& scene, const std::string& namedBy,
                const std::string& displayName, std::vector<std::string>& problems) {
    std::error_code error;
    if (scene.empty()) {
        problems.push_back(displayName + "/" + namedBy + ": names no scene");
    } else if (!fs::is_regular_file(root / "scenes" / (scene + ".json"), error)) {
        problems.push_back(displayName + "/" + namedBy + ": the scene " + scene + " (scenes/" + scene +
                           ".json) is missing");
    }
}

void CheckStages(const fs::path& root, const nlohmann::json& settings, const std::string& displayName,
                 std::vector<std::string>& problems) {
    const auto stages = settings.find("Stages");
    if (stages == settings.end() || !stages->is_array() || stages->empty()) {
        problems.push_back(displayName + "/ProjectSettings.json: names no stages");
        return;
    }
    for (const auto& entry : *stages) {
        const std::string asset = entry.is_object() ? StringField(entry, "asset") : std::string();
        if (asset.empty()) {
            problems.push_back(displayName + "/ProjectSettings.json: a stage entry names no asset");
            continue;
        }
        std::string problem;
        // The asset id carries no extension, and ReadJson's reason completes the message, as in
        // "the stage is missing".
        const auto stage = ReadJson(root / (asset + ".json"), problem);
        if (!stage) {
            problems.push_back(displayName + "/" + asset + ".json: the stage " + problem);
            continue;
        }
        // A placeholder stage is shown in the stage list but never played, so it needs no scene; the
        // first stage is where a new game starts.
        const auto flag = stage->is_object() ? stage->find("Placeholder") : stage->end();
        // Only a boolean true makes a placeholder; with an absent flag or a value such as 1 the
        // stage's scene is checked.
        const bool placeholder = flag != stage->end() && flag->is_boolean() && flag->get<bool>();
        // `entry` is a reference into the array, so comparing addresses matches the first element
        // alone, even if a later entry has the same content.
        if (placeholder && &entry == &stages->front()) {
            problems.push_back(displayName + "/" + asset + ".json: the first stage is a placeholder");
        } else if (!placeholder) {
            CheckScene(root, stage->is_object() ? StringField(*stage, "Scene") : std::string(),
                       asset + ".json", displayName, problems);
        }
    }
}

void CheckTexts(const fs::path& root, const std::string& displayName, std::vector<std::string>& problems) {
    engine::text::Localization texts(root);
    try {
        // As the game reads them at its start.
        texts.SetPath("Locales/");
        texts.SetLocale("en-US");
    } catch (const std::exception& failure) {
        // Without a table each needed key would be reported missing, so this one message stands
        // for them all.
        problems.push_back(displayName + "/Locales/en-US.json: " + failure.what());
        return;
    }
    for (const std::string& key : NeededLocaleKeys(root)) {
        if (!texts.Has(key)) {
            problems.push_back(displayName + "/Locales/en-US.json: the key \"" + key +
                               "\" the stages need is missing");
        }
    }
}

} // namespace

// Files that are not valid JSON are skipped, since only keys are returned and there is nowhere to
// put a reason. The set gives the sorted order and the uniqueness.
std::vector<std::string> NeededLocaleKeys(const fs::path& contentRoot) {
    std::set<std::string> keys;
    for (const fs::path& file : FilesOf(contentRoot / "stages", ".json", true)) {
        std::string problem;
        if (const auto asset = ReadJson(file, problem)) {
            AddAssetKeys(*asset, keys);
        }
    }
    return {keys.begin(), keys.end()};
}

std::vector<std::string> CheckStartingContent(const fs::path& contentRoot, const std::string& displayName) {
    std::vector<std::string> problems;
    std::error_code error;
    if (!fs::is_directory(contentRoot, error)) {
        return problems; // the engine's checks say so
    }
    std::string problem;
    const auto settings = ReadJson(contentRoot / "ProjectSettings.json", problem);
    if (!settings || !settings->is_object()) {
        // `problem` is empty when the file parsed but holds, say, an array, so that case brings
        // its own wording.
        problems.push_back(displayName + "/ProjectSettings.json: the project settings " +
                           (settings ? "are not an object" : problem));
    } else {
        CheckScene(contentRoot, StringField(*settings, "MainScene"), "ProjectSettings.json MainScene",
                   displayName, problems);
        CheckScene(contentRoot, StringField(*settings, "UIScene"), "ProjectSettings.json UIScene",
                   displayName, problems);
        CheckStages(contentRoot, *settings, displayName, problems);
    }
    // These checks need only the folder, so they run even when the project settings are unusable,
    // and one run shows as many problems as it can.
    CheckClips(contentRoot, GameAssetsBP::SoundFolder, displayName, problems);
    CheckClips(contentRoot, MusicBP::MusicFolder, displayName, problems);
    CheckStageMusic(contentRoot, displayName, problems);
    CheckTexts(contentRoot, displayName, problems);
    return problems;
}

} // namespace App
