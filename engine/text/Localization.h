#pragma once

#include "engine/text/Format.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine::text {

// A locale table that cannot be used: missing, unreadable, not a flat object of texts, or asked for by a
// path that leaves the content folder. The message names the file.
class LocalizationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Display texts by key, from <content root>/<path>/<locale>.json, a flat JSON object of key -> text.
// A key the table lacks shows as the key itself, with one warning on the engine log per distinct key.
class Localization {
public:
    explicit Localization(std::filesystem::path contentRoot);

    // Both select the table; once both are set the table is loaded, and loaded again when either changes.
    // A failed load throws and keeps the previous table and settings.
    void SetPath(std::string_view path);
    void SetLocale(std::string_view locale);

    const std::string& Path() const { return _path; }
    const std::string& Locale() const { return _locale; }
    std::size_t Count() const { return _texts.size(); }
    bool Has(std::string_view key) const;

    // The returned text stays valid until another table is loaded.
    const std::string& Get(std::string_view key);

    template <class... Args>
    std::string Format(std::string_view key, const Args&... args) {
        return text::Format(Get(key), args...);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using TextTable = std::unordered_map<std::string, std::string, Hash, std::equal_to<>>;

    void Load(const std::string& path, const std::string& locale);
    std::string TableName() const;

    std::filesystem::path _contentRoot;
    std::string _path;
    std::string _locale;
    bool _pathSet = false;
    TextTable _texts;
    // Keys already warned about; also the storage the returned key text lives in.
    std::unordered_set<std::string, Hash, std::equal_to<>> _missing;
};

} // namespace engine::text
