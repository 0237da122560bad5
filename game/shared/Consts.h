/*
 * Holds compile-time constants shared across the game, grouped in nested structs by use. There is
 * no state: each value is read through its type name, as in Consts::Jobs::CRUSHER_JOB. The markup
 * strings are opening pieces that callers join with their own text, while Colors holds the same
 * kind of colours as numbers.
 */
#pragma once

// Game-wide constants: numbers, logging levels, rich-text sprite tags, colours and job names.

#include "game/shared/FeatureLoggingLevel.h"

#include "engine/math/Color.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace App {

struct Consts {
    // Only static members live here, so there is nothing to construct.
    Consts() = delete;

    static constexpr int CustomerVehicleChance = 75;
    static constexpr int MaxPartsShopVisitChance = 75;
    static constexpr int MaxItemsPerContainer = 16;
    static constexpr float TOOL_SLOWEST_SPEED = 10.0f;
    // Upper and lower bound of one range; keep the maximum at or above the minimum. The small
    // reward below is a single figure, a tenth of the lower bound.
    static constexpr float BigRewardPerHourMax = 5000.0f;
    static constexpr float BigRewardPerHourMin = 1000.0f;
    static constexpr float SmallRewardPerHour = 100.0f;
    // The same factor on all three axes keeps proportions: an edge of 2 becomes 2.5.
    static constexpr glm::vec3 SCALE_125_PERCENT{1.25f, 1.25f, 1.25f};

    struct GAME_SETTINGS {
        // A text, not a number, so it suits equality tests but not ordering: compared as text,
        // "SaveVersion_1.10.0" sorts before "SaveVersion_1.9.0".
        static constexpr std::string_view SaveVersion100 = "SaveVersion_1.0.0";
    };

    // Each level is a ceiling for one feature: FeatureLogger drops a line whose level ranks above
    // it. Raising one value therefore makes that feature more talkative and leaves the others as
    // they are.
    struct LoggingLevels {
        using Level = Quillaret::Common::FeatureLoggingLevel;
        // The one feature set to Trace, so its step-by-step lines pass; the other entries stop at
        // Warning.
        static constexpr Level GAME_REVIEW = Level::Trace;
        static constexpr Level SAVE_FILE = Level::Warning;
        static constexpr Level ANALYTICS = Level::Warning;
        static constexpr Level REMOTE_CONFIG = Level::Warning;
        static constexpr Level ADS = Level::Warning;
        static constexpr Level MEDIATOR = Level::Warning;
        static constexpr Level GAME_TIMER_MANAGER = Level::Warning;
        static constexpr Level CUSTOMER = Level::Warning;
        static constexpr Level YARD = Level::Warning;
        static constexpr Level PARTS_SHOP = Level::Warning;
        static constexpr Level TOOL_RENTAL = Level::Warning;
        static constexpr Level TOW_TRUCK = Level::Warning;
        static constexpr Level DEFAULT = Level::Warning;
    };

    // Tags of the rich-text sprite sheet, placed before numbers and names.
    struct TextSprites {
        // An index is a position in the sprite sheet, so reordering the sheet changes which icon
        // appears here without any compile error.
        static constexpr std::string_view MONEY = "<sprite index=44>";
        static constexpr std::string_view GEM = "<sprite index=43>";
        static constexpr std::string_view STAR = "<sprite index=45>";
        static constexpr std::string_view INCOMPLETE_MISSION_GOAL = "";
        // The colour sits inside the sprite tag and tints the icon, not the text that follows.
        static constexpr std::string_view COMPLETED_MISSION_GOAL = "<sprite index=11 color=#2ECC71>";
        static constexpr std::string_view MISSIONS = "<sprite index=39>";
        // Looked up by name, as is TOOL_WRENCH: these survive a reordered sheet but break when the
        // sprite is renamed.
        static constexpr std::string_view PART = "<sprite name=CarPart-Engine>";
        static constexpr std::string_view TOOL_WRENCH = "<sprite name=Tool-BestWrenchSet>";
        static constexpr std::string_view Manger = "<sprite index=37>";
        static constexpr std::string_view CUSTOMER = "<sprite index=26>";
        static constexpr std::string_view PARKING = "<sprite index=60>";
        static constexpr std::string_view TIMER = "<sprite index=78>";
        static constexpr std::string_view VEHICLE = "<sprite index=79>";
        static constexpr std::string_view TOWTRUCK = "<sprite index=70>";
        static constexpr std::string_view FORKLIFT = "<sprite index=51>";
    };

    // The texts do not follow the constant names word for word, so search for the constant when
    // looking for uses.
    struct Jobs {
        static constexpr std::string_view CRUSHER_JOB = "Crusher Job";
        static constexpr std::string_view FORKLIFT_MOVE_SCRAP_FROM_CRUSHER_INTO_SCRAP_PILE_JOB =
            "Forklift Scrap From Crusher Into Scrap Pile Job";
        static constexpr std::string_view FORKLIFT_MOVE_VEHICLE_FROM_TOW_TRUCK_INTO_YARD_JOB =
            "Forklift Move Junk Vehicle Into Yard Job";
        static constexpr std::string_view FORKLIFT_MOVE_SCRAP_VEHICLE_INTO_CRUSHER_JOB =
            "Forklift Move Junk Vehicle Into Crusher Job";
    };

    // Opening tags only: the colour runs on until the text closes it. The three match entries in
    // Colors: #3399DB is 51, 153, 219, which divided by 255 gives 0.2, 0.6, 0.86, the value of
    // Colors::LightBlue.
    struct TextColor {
        static constexpr std::string_view LightGreen = "<color=#26AD60>";
        static constexpr std::string_view DarkRed = "<color=#BF382B>";
        static constexpr std::string_view LightBlue = "<color=#3399DB>";
    };

    // Red, green, blue and alpha as fractions from 0 to 1.
    struct Colors {
        using Color = engine::math::Color;
        static constexpr Color Bronze{0.82f, 0.40f, 0.02f, 1.0f};
        static constexpr Color Silver{0.62f, 0.69f, 0.73f, 1.0f};
        static constexpr Color Gold{0.96f, 0.81f, 0.02f, 1.0f};
        // Half of DisabledRed in each colour channel, with 0.125 rounded to 0.13.
        static constexpr Color DisabledDeepRed{0.25f, 0.13f, 0.13f, 1.0f};
        static constexpr Color DisabledRed{0.5f, 0.25f, 0.25f, 1.0f};
        static constexpr Color AzureHighlight{0.17f, 0.64f, 0.73f, 1.0f};
        static constexpr Color OffWhite{0.93f, 0.94f, 0.95f, 1.0f};
        static constexpr Color Gray{0.5f, 0.55f, 0.55f, 1.0f};
        static constexpr Color DarkRed{0.75f, 0.22f, 0.17f, 1.0f};
        static constexpr Color DarkGreen{0.15f, 0.68f, 0.38f, 1.0f};
        // Same value as DarkGreen, so the two cannot be told apart on screen; changing one does
        // not change the other.
        static constexpr Color LightGreen{0.15f, 0.68f, 0.38f, 1.0f};
        static constexpr Color DarkBlue{0.16f, 0.29f, 0.44f, 1.0f};
        static constexpr Color DarkGray{0.31f, 0.36f, 0.36f, 1.0f};
        static constexpr Color DarkOrange{0.9f, 0.49f, 0.13f, 1.0f};
        static constexpr Color LightBlue{0.2f, 0.6f, 0.86f, 1.0f};
        static constexpr Color Yellow{0.94f, 0.76f, 0.05f, 1.0f};
        static constexpr Color Purple{0.6f, 0.34f, 0.71f, 1.0f};
        // The same green again at a quarter of the opacity, so what lies behind shows through.
        static constexpr Color GreenLite{0.15f, 0.68f, 0.38f, 0.25f};
    };
};

} // namespace App
