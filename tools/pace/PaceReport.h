#pragma once

// What a scripted run leaves behind: the timeline as CSV, a chart of money, income and stars over
// time as a PNG, and the summary of the pace figures as text.

#include "tools/pace/ScriptedPlayer.h"

#include "engine/render/SpriteCatalog.h"

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace App::pace {

// "minute,stage,money,gems,stars,income_per_minute,cars_in_yard,customers_served" and a row a minute.
void WriteTimelineCsv(const std::vector<PaceSample>& timeline, std::ostream& out);
bool WriteTimelineCsv(const std::vector<PaceSample>& timeline, const std::filesystem::path& file);

// The chart drawn into a bitmap: money and stars above (money on the left axis, stars on the right),
// income per minute below, simulated hours along the bottom, a legend and the title on top.
engine::render::Bitmap DrawChart(const std::vector<PaceSample>& timeline, const std::string& title);
bool WriteChart(const std::vector<PaceSample>& timeline, const std::string& title,
                const std::filesystem::path& file);

// The summary, one figure a line ("first purchase minute: 0.2").
void PrintSummary(const PaceSummary& summary, std::ostream& out);

} // namespace App::pace
