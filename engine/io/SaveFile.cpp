#include "engine/io/SaveFile.h"

#include "engine/io/Log.h"
#include "engine/io/SaveError.h"
#include "engine/io/SaveJson.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <new>
#include <sstream>

// Map: loading (ReadText, Examine, MoveAside, LoadTree), then atomic writing (WriteSynced, SyncFolder,
// ReplaceAtomically, SaveTree, DeleteKey, DeleteFile).

namespace engine::io {

namespace fs = std::filesystem;

std::string_view LoadSourceName(LoadSource source) {
    switch (source) {
    case LoadSource::File:
        return "File";
    case LoadSource::Backup:
        return "Backup";
    case LoadSource::Default:
        return "Default";
    }
    return "Unknown";
}

namespace {

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += std::string(suffix);
    return result;
}

std::string Reason(int error) {
    return std::strerror(error);
}

// The file's bytes; nullopt (with the reason) when it cannot be read or is too large to be a save.
std::optional<std::string> ReadText(const fs::path& path, std::string& problem) {
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    if (!sizeError && size > SaveFile::MaxBytes) {
        problem = fmt::format("is {} bytes, larger than a save can be ({} bytes)", size, SaveFile::MaxBytes);
        return std::nullopt;
    }
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        problem = fmt::format("cannot be opened ({})", Reason(errno));
        return std::nullopt;
    }
    std::ostringstream text;
    text << stream.rdbuf();
    if (stream.bad()) {
        problem = "cannot be read";
        return std::nullopt;
    }
    return std::move(text).str();
}

// The file's top-level object; nullopt (with the reason) when the file is not one.
std::optional<SaveJson> ParseDocument(const std::string& text, std::string& problem) {
    if (text.empty()) {
        problem = "is empty";
        return std::nullopt;
    }
    if (std::string nesting = NestingProblem(text, SaveFile::MaxDepth); !nesting.empty()) {
        problem = std::move(nesting);
        return std::nullopt;
    }
    try {
        SaveJson document = SaveJson::parse(text);
        if (!document.is_object()) {
            problem = fmt::format("holds {} instead of an object of keys", document.type_name());
            return std::nullopt;
        }
        return document;
    } catch (const SaveJson::exception& error) {
        problem = fmt::format("is not valid JSON ({})", error.what());
        return std::nullopt;
    }
}

// Tells a file apart from the same path after something else wrote it.
struct FileStamp {
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    timespec Modified{};
    timespec Changed{};

    bool operator==(const FileStamp& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return Device == other.Device && Inode == other.Inode && Size == other.Size &&
               same(Modified, other.Modified) && same(Changed, other.Changed);
    }
};

std::optional<FileStamp> StampOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileStamp{info.st_dev, info.st_ino, info.st_size, info.st_mtim, info.st_ctim};
}

enum class Examined { Loaded, KeyMissing, Broken };

// With `keep`, a file that could be used leaves its document there, the key's value emptied (it lives on
// in what was read) so only the other keys take memory.
Examined Examine(const fs::path& path, std::string_view key, const SerializerRegistry& registry,
                 const std::function<void(SaveReader&)>& read, std::string& problem,
                 std::optional<SaveJson>* keep) {
    const std::optional<std::string> text = ReadText(path, problem);
    if (!text) {
        return Examined::Broken;
    }
    std::optional<SaveJson> document = ParseDocument(*text, problem);
    if (!document) {
        return Examined::Broken;
    }
    const auto it = document->find(std::string(key));
    if (it == document->end()) {
        if (keep) {
            *keep = std::move(document);
        }
        return Examined::KeyMissing;
    }
    try {
        SaveReader reader = MakeSaveReader(registry, *it, key);
        read(reader);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const SaveFormatError& error) {
        problem = fmt::format("holds a value of the wrong form ({})", error.what());
        return Examined::Broken;
    } catch (const std::exception& error) {
        problem = fmt::format("could not be loaded ({})", error.what());
        return Examined::Broken;
    } catch (...) {
        problem = "could not be loaded (an unknown error)";
        return Examined::Broken;
    }
    if (keep) {
        *it = nullptr;
        *keep = std::move(document);
    }
    return Examined::Loaded;
}

std::string CompactUtc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

} // namespace

struct SaveFile::Known {
    SaveJson Document;
    FileStamp Stamp;
    // The key whose value was emptied, as it lives on in the caller's values: only a save of that key
    // may use the document.
    std::string EmptiedKey;
};

SaveFile::SaveFile(fs::path path, const SerializerRegistry& registry, SaveFileOptions options)
    : _path(std::move(path))
    , _registry(registry)
    , _options(std::move(options)) {
    if (!_options.UtcNow) {
        _options.UtcNow = [] { return std::chrono::system_clock::now(); };
    }
}

SaveFile::~SaveFile() = default;
SaveFile::SaveFile(SaveFile&&) noexcept = default;

fs::path SaveFile::BackupPath() const {
    return WithSuffix(_path, ".bak");
}

bool SaveFile::FileExists() const {
    std::error_code error;
    return fs::exists(_path, error);
}

bool SaveFile::KeyExists(std::string_view key) const {
    if (!FileExists()) {
        return false;
    }
    std::string problem;
    const std::optional<std::string> text = ReadText(_path, problem);
    if (!text) {
        return false;
    }
    const std::optional<SaveJson> document = ParseDocument(*text, problem);
    return document && document->contains(std::string(key));
}

namespace {

// Renames a damaged file to "<name>.corrupt-<UTC time>" (with a counter if that exists); nullopt when the
// rename fails, which is logged.
std::optional<fs::path> MoveAside(const fs::path& path, std::chrono::system_clock::time_point now) {
    const fs::path base = WithSuffix(path, ".corrupt-" + CompactUtc(now));
    fs::path target = base;
    std::error_code error;
    for (int counter = 2; fs::exists(target, error); ++counter) {
        target = WithSuffix(base, "-" + std::to_string(counter));
    }
    if (std::rename(path.c_str(), target.c_str()) != 0) {
        Log::Error(
            fmt::format("Could not move the damaged save file '{}' aside: {}", path.string(), Reason(errno)));
        return std::nullopt;
    }
    return target;
}

} // namespace

SaveFile::Outcome SaveFile::LoadTree(std::string_view key, const std::function<void(SaveReader&)>& read) {
    Outcome outcome;
    if (!FileExists()) {
        return outcome;
    }
    _known.reset();
    const auto examine = [&](const fs::path& path, LoadSource source) -> bool {
        std::string problem;
        const std::optional<FileStamp> stamp = source == LoadSource::File ? StampOf(path) : std::nullopt;
        std::optional<SaveJson> document;
        const Examined examined = Examine(path, key, _registry, read, problem, stamp ? &document : nullptr);
        if (examined != Examined::Broken && document) {
            _known = std::make_unique<Known>(Known{std::move(*document), *stamp,
                                                   examined == Examined::Loaded ? std::string(key) : ""});
        }
        switch (examined) {
        case Examined::Loaded:
            outcome.Source = source;
            return true;
        case Examined::KeyMissing:
            outcome.Source = LoadSource::Default;
            return true;
        case Examined::Broken:
            break;
        }
        const std::optional<fs::path> moved = MoveAside(path, _options.UtcNow());
        if (moved) {
            outcome.MovedAside.push_back(*moved);
        }
        const std::string line =
            fmt::format("Save file '{}' {}; {}", path.string(), problem,
                        moved ? "moved it aside as '" + moved->string() + "'" : "left it in place");
        // Reported to the caller, who logs it under its own name.
        outcome.Problem += (outcome.Problem.empty() ? "" : "; ") + line;
        return false;
    };
    if (examine(_path, LoadSource::File)) {
        return outcome;
    }
    std::error_code error;
    if (fs::exists(BackupPath(), error) && examine(BackupPath(), LoadSource::Backup)) {
        return outcome;
    }
    outcome.Source = LoadSource::Default;
    return outcome;
}

namespace {

using StepHook = std::function<void(SaveWriteStep)>;

void Step(const StepHook& hook, SaveWriteStep step) {
    if (hook) {
        hook(step);
    }
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd)
        : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) {
            ::close(_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

// Writes the whole text to a new file and flushes it to the disk.
void WriteSynced(const fs::path& path, std::string_view text, const StepHook& hook) {
    FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        throw SaveError(fmt::format("could not create '{}': {}", path.string(), Reason(errno)));
    }
    const std::size_t half = text.size() / 2;
    std::size_t written = 0;
    bool announcedHalf = false;
    while (written < text.size()) {
        if (!announcedHalf && written >= half) {
            announcedHalf = true;
            Step(hook, SaveWriteStep::TemporaryPartlyWritten);
        }
        const std::size_t chunk =
            std::min<std::size_t>(text.size() - written, written < half ? half - written : text.size());
        const ssize_t result = ::write(fd.Get(), text.data() + written, chunk);
        if (result < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw SaveError(fmt::format("could not write '{}': {}", path.string(), Reason(errno)));
        }
        written += static_cast<std::size_t>(result);
    }
    if (::fsync(fd.Get()) != 0) {
        throw SaveError(fmt::format("could not flush '{}' to disk: {}", path.string(), Reason(errno)));
    }
    if (::close(fd.Release()) != 0) {
        throw SaveError(fmt::format("could not close '{}': {}", path.string(), Reason(errno)));
    }
}

void SyncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0 || ::fsync(fd.Get()) != 0) {
        // The file itself is whole either way; only the rename may not have reached the disk yet.
        Log::Warning(fmt::format("Could not flush the save folder '{}': {}", folder.string(), Reason(errno)));
    }
}

void RemoveQuietly(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
}

// Replaces `path` with `text` so that a whole file, old or new, is there at every moment. With
// `keepBackup`, the previous file is kept as the backup first, as it is: it is never parsed for that.
void ReplaceAtomically(const fs::path& path, const fs::path& backup, std::string_view text, bool keepBackup,
                       const StepHook& hook) {
    const fs::path temporary = WithSuffix(path, ".tmp");
    const fs::path backupTemporary = WithSuffix(backup, ".tmp");
    try {
        WriteSynced(temporary, text, hook);
        Step(hook, SaveWriteStep::TemporaryWritten);
        if (keepBackup) {
            // A hard link keeps the previous file without copying it; a copy serves where links fail.
            RemoveQuietly(backupTemporary);
            if (::link(path.c_str(), backupTemporary.c_str()) != 0) {
                std::string problem;
                const std::optional<std::string> previous = ReadText(path, problem);
                if (!previous) {
                    throw SaveError(fmt::format("could not keep the backup of '{}': it {}", path.string(),
                                                problem));
                }
                WriteSynced(backupTemporary, *previous, {});
            }
            if (std::rename(backupTemporary.c_str(), backup.c_str()) == 0) {
                Step(hook, SaveWriteStep::BackupKept);
            } else {
                // Something that is not ours holds the backup's name (a folder, say): the save itself
                // matters more than its backup, and whatever is there is left alone.
                Log::Warning(fmt::format("Could not keep the backup '{}': {}; saving without one",
                                         backup.string(), Reason(errno)));
                RemoveQuietly(backupTemporary);
            }
        }
        if (std::rename(temporary.c_str(), path.c_str()) != 0) {
            throw SaveError(fmt::format("could not replace '{}': {}", path.string(), Reason(errno)));
        }
    } catch (const SaveError&) {
        RemoveQuietly(temporary);
        RemoveQuietly(backupTemporary);
        throw;
    } catch (const std::exception& error) {
        RemoveQuietly(temporary);
        RemoveQuietly(backupTemporary);
        throw SaveError(fmt::format("could not save '{}': {}", path.string(), error.what()));
    }
    SyncFolder(path);
    Step(hook, SaveWriteStep::Replaced);
}

} // namespace

void SaveFile::SaveTree(std::string_view key, SaveWriter& writer) {
    SaveWriter::Impl& tree = writer.Internals();
    if (!tree.Open.empty()) {
        throw std::logic_error("a save value was left with an open object or array");
    }
    // Other keys of the file are kept, in their places: from memory when the file is still the one last
    // read or written here, else read again.
    SaveJson document = SaveJson::object();
    bool keepBackup = false;
    std::unique_ptr<Known> known = std::move(_known);
    const std::optional<FileStamp> stamp = StampOf(_path);
    if (stamp && known && known->Stamp == *stamp && (known->EmptiedKey.empty() || known->EmptiedKey == key)) {
        document = std::move(known->Document);
        keepBackup = true;
    } else if (stamp) {
        std::string problem;
        std::optional<std::string> text = ReadText(_path, problem);
        std::optional<SaveJson> previous = text ? ParseDocument(*text, problem) : std::nullopt;
        if (previous) {
            document = std::move(*previous);
            keepBackup = true;
        } else {
            // Overwriting it would lose it for good; it goes aside as on load, and the backup stays.
            const std::optional<fs::path> moved = MoveAside(_path, _options.UtcNow());
            if (!moved) {
                throw SaveError(fmt::format(
                    "could not save '{}': the damaged file there cannot be moved aside", _path.string()));
            }
            Log::Error(fmt::format("Save file '{}' {}; moved it aside as '{}'", _path.string(), problem,
                                   moved->string()));
        }
    }
    if (!tree.HasRoot) {
        throw std::logic_error("a save value was never written");
    }
    // The file is the document with this key's value spliced in as the writer wrote it; the document
    // keeps a null in its place, so the key keeps its position from one save to the next.
    document[std::string(key)] = nullptr;
    std::string text;
    text.reserve(tree.Text.size() + 64);
    text += '{';
    bool first = true;
    for (const auto& [name, value] : document.items()) {
        if (!first) {
            text += ',';
        }
        first = false;
        text += SaveJson(name).dump();
        text += ':';
        if (name == key) {
            text += tree.Text;
        } else {
            text += value.dump();
        }
    }
    text += "}\n";
    tree.Text.clear();
    tree.HasRoot = false;
    ReplaceAtomically(_path, BackupPath(), text, keepBackup, _options.OnWriteStep);
    if (const std::optional<FileStamp> written = StampOf(_path)) {
        _known = std::make_unique<Known>(Known{std::move(document), *written, std::string(key)});
    }
}

void SaveFile::DeleteKey(std::string_view key) {
    if (!FileExists()) {
        return;
    }
    std::string problem;
    std::optional<std::string> text = ReadText(_path, problem);
    std::optional<SaveJson> document = text ? ParseDocument(*text, problem) : std::nullopt;
    if (!document) {
        throw SaveError(
            fmt::format("cannot remove '{}' from '{}': the file {}", key, _path.string(), problem));
    }
    if (document->erase(std::string(key)) == 0) {
        return;
    }
    _known.reset();
    ReplaceAtomically(_path, BackupPath(), document->dump() + "\n", true, _options.OnWriteStep);
}

void SaveFile::DeleteFile() {
    _known.reset();
    for (const fs::path& path :
         {_path, BackupPath(), WithSuffix(_path, ".tmp"), WithSuffix(BackupPath(), ".tmp")}) {
        std::error_code error;
        fs::remove(path, error);
        if (error) {
            throw SaveError(fmt::format("could not delete '{}': {}", path.string(), error.message()));
        }
    }
}

} // namespace engine::io
