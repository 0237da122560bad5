/*
 * Gathers the sprite names that the content's JSON files use and reports those without a picture.
 * Namings walks the files in order and maps each name to the place that first used it;
 * NamedSprites returns the keys of that map and CheckSprites looks for a PNG file per key. Text
 * sprites are keyed by index, not by a sprite field, so the walk does not pick them up and
 * ReadTextSprites reads them separately. Problems are collected as messages, so one bad entry does
 * not hide the next.
 */
#include "game/composition/SpriteCheck.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <nlohmann/json.hpp>
#include <string_view>

namespace App {

namespace {

// The fields whose text is a sprite's name: the UI's images, the assets' icons and the part pictures.
constexpr std::string_view SpriteFields[] = {"Sprite", "Icon", "DependantUpgradeIcon", "InlineTextIcon",
                                             "SpriteName"};

// Where a sprite name was first met: the file relative to the content root, with forward slashes,
// and the field's key. It serves the message text only.
struct Naming {
    std::string File;
    std::string Field;
};

// The paths of a template's objects from its root ("Header/Icon"): a component field such as a property
// line's "Icon" names the image object it uses, not a sprite.
void CollectObjectPaths(const nlohmann::json& object, const std::string& path, std::set<std::string>& paths) {
    // The object's own path goes in before its children's, so the call for the root adds an empty
    // path, which Namings takes out again.
    paths.insert(path);
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array()) {
        return;
    }
    for (const auto& child : *children) {
        // Looking up a key in a JSON value that is no object yields end(), so this is fine before
        // the is_object test below. Children without a text name are skipped together with
        // everything under them.
        const auto name = child.find("name");
        if (child.is_object() && name != child.end() && name->is_string()) {
            const std::string& own = name->get_ref<const std::string&>();
            // The root's path is empty, so its child "Header" becomes "Header" without a leading
            // slash, and that one's child "Icon" becomes "Header/Icon".
            CollectObjectPaths(child, path.empty() ? own : path + "/" + own, paths);
        }
    }
}

// Visits the whole tree, since sprite fields can sit at any depth. Plain values that are no sprite
// field end the recursion without effect.
void Collect(const nlohmann::json& node, const std::string& file, const std::set<std::string>& objectPaths,
             std::map<std::string, Naming>& names) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) {
            const bool spriteField =
                std::find(std::begin(SpriteFields), std::end(SpriteFields), key) != std::end(SpriteFields);
            if (spriteField && value.is_string() && !value.get_ref<const std::string&>().empty()) {
                // In a template with an object at "Header/Icon", an "Icon" field holding
                // "Header/Icon" is a reference to that object and is left out. In files that are
                // no template the set is empty, so every name counts.
                if (!objectPaths.contains(value.get_ref<const std::string&>())) {
                    // try_emplace keeps an entry that is already there, so a sprite used in many
                    // files is reported once, under its first use.
                    names.try_emplace(value.get<std::string>(), Naming{file, key});
                }
            } else {
                // A sprite field whose value is an object or array is searched like any other, as
                // it may hold sprite fields of its own.
                Collect(value, file, objectPaths, names);
            }
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            Collect(item, file, objectPaths, names);
        }
    }
}

std::map<std::string, Naming> Namings(const std::filesystem::path& contentRoot) {
    // Sorted paths, so the first file named for a sprite is the same on every machine.
    std::vector<std::filesystem::path> files;
    // Throws a filesystem error when the content root does not exist, so callers need a folder
    // that is there.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(contentRoot)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::map<std::string, Naming> names;
    for (const auto& path : files) {
        std::ifstream in(path);
        // A file that is no JSON is reported by the content checks themselves.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_discarded()) {
            continue;
        }
        // Made anew for each file: paths of one template must not hide sprite names in another.
        std::set<std::string> objectPaths;
        if (json.is_object() && json.value("type", "") == "Template" && json.contains("root") &&
            json["root"].is_object()) {
            CollectObjectPaths(json["root"], "", objectPaths);
            objectPaths.erase("");
        }
        Collect(json, std::filesystem::relative(path, contentRoot).generic_string(), objectPaths, names);
    }
    return names;
}

// Also bounds the list that ReadTextSprites grows, to 1000 entries at most.
constexpr int MaxTextSpriteIndex = 999;
constexpr std::string_view SettingsFile = "ProjectSettings.json";
constexpr std::string_view TextSpritesField = "TextSprites";

} // namespace

std::vector<std::string> ReadTextSprites(const std::filesystem::path& contentRoot,
                                         std::vector<std::string>& problems) {
    std::vector<std::string> names;
    std::ifstream in(contentRoot / SettingsFile);
    if (!in) {
        return names; // the content checks report missing settings
    }
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    // A file that failed to parse gives a discarded value, which is no object either, so it ends
    // here with an empty list.
    if (!settings.is_object() || !settings.contains(TextSpritesField)) {
        return names;
    }
    const std::string where = std::string(SettingsFile) + ": " + std::string(TextSpritesField);
    const nlohmann::json& table = settings[std::string(TextSpritesField)];
    if (!table.is_object()) {
        problems.push_back(where + ": must be an object from sprite index to sprite name");
        return names;
    }
    for (const auto& [key, value] : table.items()) {
        int index = -1;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        // The number must take up the whole key: "44" passes, "4x" stops early, an empty key has
        // no digits, and "-1" and "1000" are out of range.
        if (error != std::errc() || end != key.data() + key.size() || index < 0 || index > MaxTextSpriteIndex) {
            problems.push_back(where + ": \"" + key + "\" is no sprite index from 0 to " +
                               std::to_string(MaxTextSpriteIndex));
            continue;
        }
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            problems.push_back(where + " " + key + ": needs a sprite name");
            continue;
        }
        // Keys come in text order, so "10" arrives before "9": the first makes the list 11 long
        // and the second fills entry 9 without shrinking it. Entries nobody fills stay empty.
        if (names.size() <= static_cast<std::size_t>(index)) {
            names.resize(static_cast<std::size_t>(index) + 1);
        }
        names[static_cast<std::size_t>(index)] = value.get<std::string>();
    }
    return names;
}

std::filesystem::path SpriteFolder(const std::filesystem::path& contentRoot) {
    return contentRoot / "Sprites";
}

std::vector<std::string> NamedSprites(const std::filesystem::path& contentRoot) {
    std::vector<std::string> out;
    // The map is ordered by name and holds each name once, so the result needs no sorting.
    for (const auto& [name, naming] : Namings(contentRoot)) {
        out.push_back(name);
    }
    return out;
}

std::vector<std::string> CheckSprites(const std::filesystem::path& contentRoot) {
    std::vector<std::string> problems;
    const std::filesystem::path folder = SpriteFolder(contentRoot);
    for (const auto& [name, naming] : Namings(contentRoot)) {
        // The name is used as a path below the sprite folder, so "a/b" is looked for as a/b.png
        // there.
        if (!std::filesystem::is_regular_file(folder / (name + ".png"))) {
            problems.push_back(
                naming.File + ": " + naming.Field + ": the sprite \"" + name + "\" has no file " +
                std::filesystem::relative(folder / (name + ".png"), contentRoot).generic_string());
        }
    }
    // Unreadable entries add their messages here, before those for missing text sprite files.
    const std::vector<std::string> textSprites = ReadTextSprites(contentRoot, problems);
    for (std::size_t index = 0; index < textSprites.size(); ++index) {
        const std::string& name = textSprites[index];
        // Empty entries are gaps in the table or entries already reported as unreadable, so they
        // get no message of their own.
        if (!name.empty() && !std::filesystem::is_regular_file(folder / (name + ".png"))) {
            problems.push_back(std::string(SettingsFile) + ": " + std::string(TextSpritesField) + " " +
                               std::to_string(index) + ": the sprite \"" + name + "\" has no file " +
                               std::filesystem::relative(folder / (name + ".png"), contentRoot).generic_string());
        }
    }
    return problems;
}

} // namespace App
