#pragma once

#include "game/records/SaveGameSD.h"

#include "engine/io/SaveFile.h"
#include "engine/io/SerializerRegistry.h"

#include <filesystem>
#include <functional>

namespace engine::app {
class DataFolder;
}
namespace engine::time {
class IClock;
}

namespace App::Save {

// The save file of the game and the serializers it is read and written with: the one file in the
// persistent data folder, holding the whole tree under the save-version key. Writes are atomic with
// the previous file kept as a backup; a damaged file is moved aside, never deleted, and the backup is
// tried before a new tree is used.
class SaveSettings {
public:
    SaveSettings(const engine::app::DataFolder& dataFolder, const engine::time::IClock& clock,
                 engine::io::SaveFileOptions options = {});
    SaveSettings(const SaveSettings&) = delete;
    SaveSettings& operator=(const SaveSettings&) = delete;

    const std::filesystem::path& FullPath() const { return _file.FullPath(); }
    std::filesystem::path Folder() const { return _file.FullPath().parent_path(); }
    bool FileExists() const { return _file.FileExists(); }

    // The tree under the save-version key, else `defaultTree`; the result says where it came from
    // and what was wrong with the file. A tree for which `check` throws counts as damaged.
    engine::io::LoadResult<SaveGameSD> Load(SaveGameSD defaultTree,
                                            const std::function<void(SaveGameSD&)>& check = {});
    // Throws engine::io::SaveError when the file cannot be written; the previous file then stays.
    void Save(const SaveGameSD& tree);
    // Removes the file and its backup; files moved aside stay.
    void DeleteFile() { _file.DeleteFile(); }

    const engine::io::SerializerRegistry& Registry() const { return _registry; }

private:
    engine::io::SerializerRegistry _registry;
    engine::io::SaveFile _file;
};

} // namespace App::Save
