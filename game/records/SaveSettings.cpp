/*
 * Binds the save file to its serializers and to the game's clock. The constructor fills the
 * registry while the file member is being initialised, and Load and Save then pass the whole tree
 * through that file under one shared version key.
 */
#include "game/records/SaveSettings.h"

#include "game/records/SaveSerializers.h"
#include "game/shared/Consts.h"

#include "engine/app/DataFolder.h"
#include "engine/time/IClock.h"

#include <chrono>

namespace App::Save {

namespace {

// The registry is a member declared before the file, so it exists when the file is given it.
engine::io::SerializerRegistry& Filled(engine::io::SerializerRegistry& registry,
                                       const engine::time::IClock& clock) {
    RegisterSaveSerializers(registry, clock);
    return registry;
}

// Damaged files are named after the game's clock, not the machine's.
engine::io::SaveFileOptions WithClock(engine::io::SaveFileOptions options,
                                      const engine::time::IClock& clock) {
    // A time source set by the caller wins. Otherwise the lambda keeps a reference to the clock,
    // which must outlive the file.
    if (!options.UtcNow) {
        options.UtcNow = [&clock] {
            // Ticks are 100 ns units, so 10'000'000 of them past the epoch make one second. The
            // cast cuts off what the system clock cannot hold: at microsecond precision, 25 ticks
            // become 2 µs.
            const std::int64_t ticks = clock.UtcNow().Ticks() - engine::time::DateTime::UnixEpochTicks;
            return std::chrono::system_clock::time_point(
                std::chrono::duration_cast<std::chrono::system_clock::duration>(
                    std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(ticks)));
        };
    }
    return options;
}

} // namespace

SaveSettings::SaveSettings(const engine::app::DataFolder& dataFolder, const engine::time::IClock& clock,
                           engine::io::SaveFileOptions options)
    : _file(dataFolder.File(engine::io::SaveFile::DefaultFileName), Filled(_registry, clock),
            WithClock(std::move(options), clock)) {}

engine::io::LoadResult<SaveGameSD> SaveSettings::Load(SaveGameSD defaultTree,
                                                      const std::function<void(SaveGameSD&)>& check) {
    return _file.Load<SaveGameSD>(Consts::GAME_SETTINGS::SaveVersion100, std::move(defaultTree),
                                  _registry.Get<SaveGameSD>(), check);
}

void SaveSettings::Save(const SaveGameSD& tree) {
    // Must use the same key as Load, or a saved tree would not be found at the next start.
    _file.Save<SaveGameSD>(Consts::GAME_SETTINGS::SaveVersion100, tree);
}

} // namespace App::Save
