/*
 * Turns the result of a pace simulation into three outputs: a CSV table, a PNG chart and a text
 * summary. The chart is drawn in software: DrawChart finds the largest values, DrawFrame rounds
 * them up to an axis and draws the grid, and DrawSeries plots the samples against that same axis.
 * Drawing ends in Canvas::Dot, which writes into one bitmap and overwrites what was there, so the
 * order of the drawing calls decides what lies on top. Samples are expected in order of time,
 * since neighbours are joined by lines.
 */
#include "tools/pace/PaceReport.h"

#include "engine/gpu/PngFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <ostream>

namespace App::pace {

namespace {

// A 5x7 pixel font, rows from the top, the high bit of five on the left: enough for the chart's
// figures, axis names and legend (upper case only).
const std::map<char, std::array<std::uint8_t, 7>>& Glyphs() {
    // Built once, on the first call, and shared by later ones.
    static const std::map<char, std::array<std::uint8_t, 7>> glyphs = {
        {'$', {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04}}, {'%', {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03}},
        {'(', {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02}}, {')', {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08}},
        {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
        {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'/', {0x01, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10}},
        {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
        {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
        {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
        {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
        {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
        {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}}, {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},
        {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}}, {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
        {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}}, {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
        {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
        {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
        {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
        {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}}, {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},
        {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
        {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
        {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}}, {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},
        {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}}, {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},
        {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    };
    return glyphs;
}

// The fields stand in the order in which Dot writes the four bytes of a pixel.
struct Rgba {
    std::uint8_t R, G, B, A;
};

constexpr Rgba White{255, 255, 255, 255};
constexpr Rgba Ink{40, 40, 40, 255};
constexpr Rgba Grid{220, 220, 220, 255};
constexpr Rgba MoneyColour{30, 110, 200, 255};
constexpr Rgba IncomeColour{30, 160, 70, 255};
constexpr Rgba StarsColour{220, 130, 20, 255};

// A bitmap with simple drawing calls. Pixel (0, 0) is the top left corner and y grows downwards.
class Canvas {
public:
    Canvas(int width, int height) {
        _bitmap.Width = width;
        _bitmap.Height = height;
        // Filling each byte with 255 gives an opaque white background. The cast makes the product
        // a size_t: 1400 by 900 pixels take 5,040,000 bytes.
        _bitmap.Rgba.assign(static_cast<std::size_t>(width) * height * 4, 255);
    }
    void Dot(int x, int y, Rgba colour) {
        // Clipping happens here alone, so the other drawing calls may reach past the edges without
        // checks of their own.
        if (x < 0 || y < 0 || x >= _bitmap.Width || y >= _bitmap.Height) {
            return;
        }
        // Rows are stored one after another with four bytes per pixel: on a canvas 1400 wide,
        // pixel (3, 2) starts at byte (2 * 1400 + 3) * 4 = 11212.
        auto* pixel = &_bitmap.Rgba[(static_cast<std::size_t>(y) * _bitmap.Width + x) * 4];
        pixel[0] = colour.R;
        pixel[1] = colour.G;
        pixel[2] = colour.B;
        pixel[3] = colour.A;
    }
    // Both corners are included and may be given in either order: rows 26 to 34 are nine pixels
    // high.
    void Fill(int x0, int y0, int x1, int y1, Rgba colour) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) {
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
                Dot(x, y, colour);
            }
        }
    }
    // A line `thickness` pixels wide.
    void Line(double x0, double y0, double x1, double y1, Rgba colour, int thickness = 1) {
        // One step more than the longer side keeps neighbouring stamps less than a pixel apart, so
        // the line has no gaps. It also makes steps at least 1, so a line of zero length does not
        // divide by zero.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Stamps a square around the point. Thickness 3 covers x - 1 to x + 1; an even
            // thickness leans to the left and top, so 2 covers x - 1 and x.
            Fill(x - thickness / 2, y - thickness / 2, x + (thickness - 1) / 2, y + (thickness - 1) / 2,
                 colour);
        }
    }
    // A character takes five columns and one of spacing, so "MONEY" at scale 2 is 5 * 6 * 2 = 60
    // pixels wide, with the spacing after the last letter included.
    static int TextWidth(const std::string& text, int scale) {
        return static_cast<int>(text.size()) * 6 * scale;
    }
    // Text with its top left corner at (x, y).
    void Text(int x, int y, const std::string& text, Rgba colour, int scale = 2) {
        for (char c : text) {
            // The font has capitals only. The cast to unsigned char is needed because toupper is
            // undefined for negative values.
            const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            const auto glyph = Glyphs().find(upper);
            if (glyph != Glyphs().end()) {
                for (int row = 0; row < 7; ++row) {
                    for (int column = 0; column < 5; ++column) {
                        // Column 0 tests bit 4 and column 4 tests bit 0. A set bit becomes a
                        // square of scale by scale pixels.
                        if ((glyph->second[row] >> (4 - column)) & 1) {
                            Fill(x + column * scale, y + row * scale, x + column * scale + scale - 1,
                                 y + row * scale + scale - 1, colour);
                        }
                    }
                }
            }
            // Also done for characters without a glyph, so a space leaves a gap and the width
            // agrees with TextWidth.
            x += 6 * scale;
        }
    }
    engine::render::Bitmap& Bitmap() { return _bitmap; }

private:
    engine::render::Bitmap _bitmap;
};

// 1234567 as "1.2M", 12345 as "12K", 950 as "950".
std::string Short(double value) {
    char text[32];
    // The range is chosen by magnitude, so a negative value is shortened like its positive twin
    // and keeps its sign.
    const double magnitude = std::abs(value);
    if (magnitude >= 1e6) {
        std::snprintf(text, sizeof text, "%.1fM", value / 1e6);
    } else if (magnitude >= 1e4) {
        std::snprintf(text, sizeof text, "%.0fK", value / 1e3);
    } else if (magnitude >= 1e3) {
        // One decimal is kept below ten thousand, so that grid values such as 2500 show as "2.5K".
        std::snprintf(text, sizeof text, "%.1fK", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%.0f", value);
    }
    return text;
}

// A round step that cuts 0..top into about four parts.
double NiceStep(double top) {
    // The logarithm below needs a positive number.
    if (top <= 0.0) {
        return 1.0;
    }
    // Takes the first round multiple of a power of ten that is not below a quarter of top. For 950
    // the quarter is 237.5 and the power 100; 100 and 200 are too small, so the step is 250.
    const double raw = top / 4.0;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    // Reached only if rounding in the logarithm or the power leaves even the factor 10 short of
    // raw.
    return 10.0 * power;
}

// Maps minutes and values to pixels within one rectangle of the chart.
struct Plot {
    int Left, Top, Right, Bottom;
    double MaxMinute;
    // Minute 60 of 120 lands halfway between Left and Right.
    double X(double minute) const {
        return Left + (Right - Left) * (MaxMinute > 0 ? minute / MaxMinute : 0.0);
    }
    // Subtracts from Bottom because rows grow downwards: with Top 80 and Bottom 520, a value of
    // 500 under a top of 1000 lands on row 300. A top of zero puts the value on the bottom line.
    double Y(double value, double top) const {
        return Bottom - (Bottom - Top) * (top > 0 ? value / top : 0.0);
    }
};

// The frame, the value grid with its labels on the left, and the hours grid.
double DrawFrame(Canvas& canvas, const Plot& plot, double maxValue, const std::string& unit,
                 bool hourLabels) {
    const double step = NiceStep(maxValue);
    // Rounds the axis up to a whole number of steps: 950 with a step of 250 gives 1000. A maximum
    // of zero would round to zero, so one step is the least.
    const double top = std::max(step, std::ceil(maxValue / step) * step);
    // The half step of slack keeps the top line even if repeated addition has drifted slightly
    // above top.
    for (double value = 0.0; value <= top + step / 2; value += step) {
        const int y = static_cast<int>(plot.Y(value, top));
        canvas.Line(plot.Left, y, plot.Right, y, Grid);
        const std::string label = unit + Short(value);
        // The label is set to end ten pixels left of the axis, and 7 is half the height of text at
        // scale 2, which centres it on its line.
        canvas.Text(plot.Left - 10 - Canvas::TextWidth(label, 2), y - 7, label, Ink);
    }
    const double hours = plot.MaxMinute / 60.0;
    // Longer runs get wider steps: 150 minutes are 2.5 hours, which gives half-hour steps and six
    // lines from 0 to 2.5.
    const double hourStep = hours <= 1.0 ? 0.25 : (hours <= 4.0 ? 0.5 : 1.0);
    for (double hour = 0.0; hour <= hours + 1e-9; hour += hourStep) {
        const int x = static_cast<int>(plot.X(hour * 60.0));
        canvas.Line(x, plot.Top, x, plot.Bottom, Grid);
        if (hourLabels) {
            char text[16];
            // Two significant digits are enough for the fractional steps, such as 0.25 and 3.5;
            // whole hours need no decimals.
            std::snprintf(text, sizeof text, hourStep < 1.0 ? "%.2g" : "%.0f", hour);
            canvas.Text(x - Canvas::TextWidth(text, 2) / 2, plot.Bottom + 10, text, Ink);
        }
    }
    // Drawn after the grid so that the dark borders cover the ends of the pale lines.
    canvas.Line(plot.Left, plot.Top, plot.Left, plot.Bottom, Ink, 2);
    canvas.Line(plot.Left, plot.Bottom, plot.Right, plot.Bottom, Ink, 2);
    canvas.Line(plot.Right, plot.Top, plot.Right, plot.Bottom, Ink, 2);
    // The series must be plotted against this rounded top, not the raw maximum, or it would not
    // agree with the labels.
    return top;
}

template <class Value>
void DrawSeries(Canvas& canvas, const Plot& plot, const std::vector<PaceSample>& timeline, double top,
                Value value, Rgba colour, bool steps) {
    // Starts at the second sample, as each pass joins a sample to the one before. Fewer than two
    // samples draw nothing.
    for (std::size_t i = 1; i < timeline.size(); ++i) {
        const double x0 = plot.X(timeline[i - 1].Minute);
        const double x1 = plot.X(timeline[i].Minute);
        const double y0 = plot.Y(value(timeline[i - 1]), top);
        const double y1 = plot.Y(value(timeline[i]), top);
        // In step form the old value is held until the next sample's minute and then jumps, so no
        // values in between are suggested.
        if (steps) {
            canvas.Line(x0, y0, x1, y0, colour, 3);
            canvas.Line(x1, y0, x1, y1, colour, 3);
        } else {
            canvas.Line(x0, y0, x1, y1, colour, 2);
        }
    }
}

} // namespace

void WriteTimelineCsv(const std::vector<PaceSample>& timeline, std::ostream& out) {
    // The names must stay in the same order as the fields written in the loop.
    out << "minute,stage,money,gems,stars,income_per_minute,cars_in_yard,customers_served\n";
    char money[32];
    char income[32];
    for (const PaceSample& sample : timeline) {
        // Printed through snprintf because a stream in its default format would turn 1234567 into
        // 1.23457e+06.
        std::snprintf(money, sizeof money, "%.0f", sample.Money);
        std::snprintf(income, sizeof income, "%.0f", sample.IncomePerMinute);
        out << sample.Minute << ',' << sample.Stage << ',' << money << ',' << sample.Gems << ','
            << sample.Stars << ',' << income << ',' << sample.CarsInYard << ',' << sample.CustomersServed
            << '\n';
    }
}

bool WriteTimelineCsv(const std::vector<PaceSample>& timeline, const std::filesystem::path& file) {
    // The folder must exist already. If the file cannot be opened the stream is in a failed state,
    // the writes do nothing and the result is false.
    std::ofstream out(file);
    WriteTimelineCsv(timeline, out);
    return static_cast<bool>(out);
}

engine::render::Bitmap DrawChart(const std::vector<PaceSample>& timeline, const std::string& title) {
    constexpr int Width = 1400;
    constexpr int Height = 900;
    Canvas canvas(Width, Height);
    // Starting the maxima at 1 gives an empty or all-zero timeline usable axes.
    double maxMinute = 1.0;
    double maxMoney = 1.0;
    double maxIncome = 1.0;
    for (const PaceSample& sample : timeline) {
        maxMinute = std::max(maxMinute, static_cast<double>(sample.Minute));
        maxMoney = std::max(maxMoney, sample.Money);
        maxIncome = std::max(maxIncome, sample.IncomePerMinute);
    }
    canvas.Text(40, 20, title, Ink, 3);
    // The legend, top right.
    int legendX = Width - 640;
    for (const auto& [name, colour] : {std::pair<const char*, Rgba>{"MONEY", MoneyColour},
                                       std::pair<const char*, Rgba>{"STARS (RIGHT)", StarsColour},
                                       std::pair<const char*, Rgba>{"INCOME PER MINUTE", IncomeColour}}) {
        canvas.Fill(legendX, 26, legendX + 28, 34, colour);
        canvas.Text(legendX + 36, 23, name, Ink);
        // Moves on by the swatch, the text and a gap: the entries start at 760, 886 and 1108, and
        // the last one ends at 1348, inside the width of 1400.
        legendX += 36 + Canvas::TextWidth(name, 2) + 30;
    }

    const Plot upper{150, 80, Width - 90, 520, maxMinute};
    const double moneyTop = DrawFrame(canvas, upper, maxMoney, "$", false);
    canvas.Text(20, upper.Top - 30, "MONEY", MoneyColour);
    // Stars use a fixed scale of 0 to 5 on the right border, separate from the money grid: star 3
    // is labelled at row 520 - 440 * 3 / 5 = 256.
    for (int star = 0; star <= 5; ++star) {
        const int y = static_cast<int>(upper.Y(star, 5.0));
        canvas.Text(upper.Right + 12, y - 7, std::to_string(star), StarsColour);
    }
    canvas.Text(upper.Right - 40, upper.Top - 30, "STARS", StarsColour);
    DrawSeries(
        canvas, upper, timeline, moneyTop, [](const PaceSample& s) { return s.Money; }, MoneyColour, false);
    // Uses the top of 5 that the right-hand labels were placed with. It is drawn after the money
    // line and so covers it where they cross.
    DrawSeries(
        canvas, upper, timeline, 5.0, [](const PaceSample& s) { return static_cast<double>(s.Stars); },
        StarsColour, true);

    // Shares its left and right edges and maxMinute with the upper plot, so a moment is in the
    // same column in both and the hour labels are needed only here.
    const Plot lower{150, 600, Width - 90, 820, maxMinute};
    const double incomeTop = DrawFrame(canvas, lower, maxIncome, "$", true);
    canvas.Text(20, lower.Top - 30, "INCOME PER MINUTE", IncomeColour);
    DrawSeries(
        canvas, lower, timeline, incomeTop, [](const PaceSample& s) { return s.IncomePerMinute; },
        IncomeColour, false);
    const std::string axis = "SIMULATED HOURS";
    canvas.Text((lower.Left + lower.Right - Canvas::TextWidth(axis, 2)) / 2, lower.Bottom + 40, axis, Ink);
    // Bitmap() returns a reference, so without the move the pixels would be copied out of a canvas
    // that is about to be destroyed.
    return std::move(canvas.Bitmap());
}

bool WriteChart(const std::vector<PaceSample>& timeline, const std::string& title,
                const std::filesystem::path& file) {
    // The result is that of the PNG writer.
    return engine::gpu::WritePng(DrawChart(timeline, title), file);
}

void PrintSummary(const PaceSummary& summary, std::ostream& out) {
    // Generic, so that it takes optionals of different number types. An empty one means that the
    // event did not happen in the run and prints as "never".
    const auto minute = [](const auto& value) {
        if (!value.has_value()) {
            return std::string("never");
        }
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(*value));
        return std::string(text);
    };
    out << "first purchase minute: " << minute(summary.FirstPurchaseMinute) << '\n';
    out << "tutorial end minute: " << minute(summary.TutorialEndMinute) << '\n';
    out << "longest zero-income stretch after the tutorial (minutes): " << summary.LongestZeroIncomeMinutes
        << '\n';
    // Index 0 holds the first star, hence the + 1 in the printed number.
    for (std::size_t star = 0; star < summary.StarMinutes.size(); ++star) {
        out << "star " << star + 1 << " minute: " << minute(summary.StarMinutes[star]) << '\n';
    }
    out << "stage 2 open minute: " << minute(summary.NextStageOpenMinute) << '\n';
    out << "stage 2 switch minute: " << minute(summary.NextStageSwitchMinute) << '\n';
    char idle[32];
    std::snprintf(idle, sizeof idle, "%.1f", summary.LongestIdleMinutes);
    out << "longest stretch with nothing bought or collected (minutes): " << idle << '\n';
    out << "purchases: " << summary.Purchases << ", collections: " << summary.Collections << '\n';
}

} // namespace App::pace
