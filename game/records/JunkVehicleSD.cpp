/*
 * Formats a colour as hex text; a channel of 0.5 becomes 127.5, rounds to 128 and prints as 80.
 */
#include "game/records/JunkVehicleSD.h"

#include "engine/text/Rounding.h"

#include <fmt/format.h>

#include <algorithm>

namespace App::Save {

namespace {

int Channel(float value) {
    // Clamping keeps out-of-range channels to two digits.
    return std::clamp(engine::text::RoundToEven(static_cast<double>(value) * 255.0), 0, 255);
}

} // namespace

std::string JunkVehicleSD::ToColorHex(const engine::math::Color& color) {
    return fmt::format("#{:02X}{:02X}{:02X}", Channel(color.R), Channel(color.G), Channel(color.B));
}

} // namespace App::Save
