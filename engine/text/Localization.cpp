/*
 * Loads a JSON table of display texts for one locale and looks texts up in it. SetPath and
 * SetLocale may come in either order: the first only stores its setting and the second triggers
 * Load. Load builds and checks a complete new table before replacing the current one. Get answers
 * from that table, or from a set of missing keys that also remembers which warnings were given.
 */
#include "engine/text/Localization.h"

#include "engine/io/Log.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace engine::text {

namespace {

// Locale names are file names inside the table folder, never paths.
bool IsLocaleName(std::string_view locale) {
    if (locale.empty()) {
        return false;
    }
    for (const char c : locale) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Rejects any ".." part, even in "a/../b", which would end up inside. Rooted paths must be refused
// because joining one to the content root in Load would discard that root. An empty path passes
// and means the content folder itself.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return false;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

} // namespace

Localization::Localization(std::filesystem::path contentRoot)
    : _contentRoot(std::move(contentRoot)) {}

void Localization::SetPath(std::string_view path) {
    if (!StaysInside(std::filesystem::path(path))) {
        throw LocalizationError("locale folder \"" + std::string(path) +
                                "\" must lie inside the content folder");
    }
    if (!_locale.empty()) {
        // Load runs before the new path is stored, so when it throws, the old path still matches
        // the table in use.
        Load(std::string(path), _locale);
    }
    _path = std::string(path);
    // A separate flag is needed because an empty path is a valid setting and cannot stand for "not
    // set yet".
    _pathSet = true;
}

void Localization::SetLocale(std::string_view locale) {
    if (!IsLocaleName(locale)) {
        throw LocalizationError("\"" + std::string(locale) + "\" is not a locale name");
    }
    if (_pathSet) {
        // As in SetPath, the new setting is stored only after the load succeeded.
        Load(_path, std::string(locale));
    }
    _locale = std::string(locale);
}

bool Localization::Has(std::string_view key) const {
    return _texts.find(key) != _texts.end();
}

const std::string& Localization::Get(std::string_view key) {
    if (const auto found = _texts.find(key); found != _texts.end()) {
        return found->second;
    }
    if (const auto known = _missing.find(key); known != _missing.end()) {
        return *known;
    }
    engine::io::Log::Warning("Localization: no text for key \"" + std::string(key) + "\" in " + TableName());
    // References to elements of an unordered_set survive later insertions, so texts handed out
    // earlier stay valid while more missing keys are added.
    return *_missing.emplace(key).first;
}

std::string Localization::TableName() const {
    if (_locale.empty()) {
        return "(no locale table loaded)";
    }
    return (std::filesystem::path(_path) / (_locale + ".json")).generic_string();
}

void Localization::Load(const std::string& path, const std::string& locale) {
    const std::filesystem::path file = _contentRoot / path / (locale + ".json");
    const std::string name = file.generic_string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw LocalizationError("cannot open the locale table " + name);
    }
    std::ostringstream content;
    content << in.rdbuf();

    // The callback sees every key of the top-level object, so a key written twice is caught instead of
    // silently losing one of its texts.
    std::string duplicate;
    std::unordered_set<std::string> seen;
    // Keys of the top-level object arrive at depth 1; deeper ones are ignored here. Only the first
    // repeated key is kept for the message, and returning true keeps the parsed element in the
    // result.
    const nlohmann::json::parser_callback_t onEvent = [&](int depth, nlohmann::json::parse_event_t event,
                                                          nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && parsed.is_string() &&
            !seen.insert(parsed.get<std::string>()).second && duplicate.empty()) {
            duplicate = parsed.get<std::string>();
        }
        return true;
    };
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(content.str(), onEvent);
    } catch (const nlohmann::json::parse_error& error) {
        throw LocalizationError("the locale table " + name + " is not valid JSON: " + error.what());
    }
    if (!json.is_object()) {
        throw LocalizationError("the locale table " + name + " must be one object of key -> text");
    }
    // Checked after parsing, so broken JSON or a table that is not an object is reported first.
    if (!duplicate.empty()) {
        throw LocalizationError("the locale table " + name + " has the key \"" + duplicate + "\" twice");
    }
    // Filled as a local, so a value that is not a text can still throw without touching the
    // current table.
    TextTable texts;
    texts.reserve(json.size());
    for (auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            throw LocalizationError("the locale table " + name + " has a key \"" + key +
                                    "\" whose value is not a text");
        }
        texts.emplace(key, value.get<std::string>());
    }
    _texts = std::move(texts);
    // The new table may contain these keys, and those it lacks should be warned about again. This
    // also ends the life of the key texts that Get returned.
    _missing.clear();
}

} // namespace engine::text
