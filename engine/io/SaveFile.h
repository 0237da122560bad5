#pragma once

#include "engine/io/ISerializer.h"
#include "engine/io/SaveReader.h"
#include "engine/io/SaveWriter.h"
#include "engine/io/SerializerRegistry.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::io {

// Where a loaded value came from.
enum class LoadSource {
    File,    // the save file
    Backup,  // the save file was damaged; the backup of the previous save was used
    Default, // no file, no such key, or neither the file nor its backup could be read
};
std::string_view LoadSourceName(LoadSource source);

template <class T>
struct LoadResult {
    T Value;
    LoadSource Source = LoadSource::Default;
    // Why the file (and the backup) could not be used; empty when nothing was wrong.
    std::string Problem;
    // Damaged files that were moved aside, never deleted.
    std::vector<std::filesystem::path> MovedAside;
};

// The steps of an atomic save, in order.
enum class SaveWriteStep { TemporaryPartlyWritten, TemporaryWritten, BackupKept, Replaced };

struct SaveFileOptions {
    // Names moved-aside files; the system clock when empty.
    std::function<std::chrono::system_clock::time_point()> UtcNow;
    // Called at each write step; throwing there stands for an I/O failure or a crash at that point.
    std::function<void(SaveWriteStep)> OnWriteStep;
};

// A key-value save file: one JSON object whose keys each hold a value tree.
//
// Saving is atomic: the new text goes to "<file>.tmp", is flushed to disk, the previous file is kept as
// "<file>.bak", the temporary is renamed over the file and the folder is flushed, so a crash at any moment
// leaves a whole file. A failed save throws SaveError and leaves the previous file as it was.
//
// Loading never deletes anything: a file that is not JSON, is empty or truncated, is larger than MaxBytes,
// nests deeper than MaxDepth, holds a value of the wrong form, or fails the caller's check is moved aside
// as "<file>.corrupt-<UTC time>" and the backup is tried; failing that the caller's default is returned.
// The result says which happened and what was wrong, for the caller to log.
//
// The file is written compact. The other keys of the file are kept from the last load or save, so a
// save does not read the previous file again unless something else changed it on disk since.
class SaveFile {
public:
    static constexpr std::string_view DefaultFileName = "SaveFile.json";
    // A late-game save is well under a megabyte; a file this large is not one of ours.
    static constexpr std::uintmax_t MaxBytes = 64u << 20;
    static constexpr std::size_t MaxDepth = SaveReader::MaxDepth;

    SaveFile(std::filesystem::path path, const SerializerRegistry& registry, SaveFileOptions options = {});
    ~SaveFile();
    SaveFile(SaveFile&&) noexcept;
    SaveFile& operator=(SaveFile&&) = delete;

    const std::filesystem::path& FullPath() const { return _path; }
    std::filesystem::path BackupPath() const;
    bool FileExists() const;
    // False also when the file cannot be read.
    bool KeyExists(std::string_view key) const;

    template <class T>
    void Save(std::string_view key, const T& value) {
        Save(key, value, _registry.Get<T>());
    }
    template <class T>
    void Save(std::string_view key, const std::type_identity_t<T>& value, const ISerializer<T>& serializer) {
        SaveWriter writer(_registry);
        serializer.Write(writer, value);
        SaveTree(key, writer);
    }

    template <class T>
    LoadResult<T> Load(std::string_view key, T defaultValue) {
        return Load(key, std::move(defaultValue), _registry.Get<T>());
    }
    // `check` runs on each value read, before it is accepted: whatever it throws makes the file count as
    // damaged, like a value of the wrong form. It may repair the value.
    template <class T>
    LoadResult<T> Load(std::string_view key, std::type_identity_t<T> defaultValue,
                       const ISerializer<T>& serializer, const std::function<void(T&)>& check = {}) {
        std::optional<T> value;
        Outcome outcome = LoadTree(key, [&](SaveReader& reader) {
            T read = serializer.Read(reader);
            if (check) {
                check(read);
            }
            value.emplace(std::move(read));
        });
        return LoadResult<T>{value ? std::move(*value) : std::move(defaultValue), outcome.Source,
                             std::move(outcome.Problem), std::move(outcome.MovedAside)};
    }

    // Removes the file with its backup and any leftover temporary; files moved aside stay.
    void DeleteFile();
    // Rewrites the file without the key, atomically; nothing happens when the file or key is missing.
    void DeleteKey(std::string_view key);

private:
    struct Outcome {
        LoadSource Source = LoadSource::Default;
        std::string Problem;
        std::vector<std::filesystem::path> MovedAside;
    };

    void SaveTree(std::string_view key, SaveWriter& writer);
    Outcome LoadTree(std::string_view key, const std::function<void(SaveReader&)>& read);

    struct Known;

    std::filesystem::path _path;
    const SerializerRegistry& _registry;
    SaveFileOptions _options;
    // The file's keys as last read or written, with the file's identity then.
    std::unique_ptr<Known> _known;
};

} // namespace engine::io
