#pragma once

namespace App::Save {

// The music and sound switches.
struct SettingsSD {
    bool Music = false;
    bool Sound = false;

    SettingsSD() = default;
    SettingsSD(bool music, bool sound)
        : Music(music)
        , Sound(sound) {}

    bool operator==(const SettingsSD&) const = default;
};

} // namespace App::Save
