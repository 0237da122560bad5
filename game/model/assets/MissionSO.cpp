/*
 * Picks the save key out of a mission's dotted name as a view into the caller's text, so it is
 * valid only while that text lives.
 */
#include "game/model/assets/MissionSO.h"

namespace AppData {

std::string_view MissionSO::SaveKey(std::string_view configuredName) {
    std::size_t start = 0;
    // "Missions.Stage1.Yard.FirstCars" moves start to 9, 16, then 21, leaving "FirstCars".
    for (int part = 0; part < 3; ++part) {
        const std::size_t dot = configuredName.find('.', start);
        if (dot == std::string_view::npos) {
            return {};
        }
        start = dot + 1;
    }
    // A fifth part, if present, is cut off here.
    const std::size_t end = configuredName.find('.', start);
    return configuredName.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

} // namespace AppData
