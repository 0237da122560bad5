// junkyard_pace: plays the shipped game headless with the scripted player, from an empty data folder,
// and writes the run's timeline, chart and summary.
//
//   junkyard_pace --seed 0 --hours 8 --out /tmp/pace [--content DIR] [--frame-time SECONDS]

#include "tools/pace/PaceReport.h"
#include "tools/pace/ScriptedPlayer.h"

#include "engine/io/Log.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

// The game's log lines go to a file of the run; errors are counted for the summary.
class FileLogSink final : public engine::io::ILogSink {
public:
    explicit FileLogSink(const std::filesystem::path& file)
        : _out(file) {}
    void Write(engine::io::LogChannel channel, std::string_view line) override {
        const char* marker = channel == engine::io::LogChannel::Error     ? "error: "
                             : channel == engine::io::LogChannel::Warning ? "warning: "
                                                                          : "";
        _out << marker << line << '\n';
        // Warnings are only marked in the file; the count takes errors alone.
        if (channel == engine::io::LogChannel::Error) {
            ++Errors;
        }
    }
    int Errors = 0;

private:
    std::ofstream _out;
};

// Returns exit code 2 for a bad command line, so a caller can tell it from the 1 of a game that
// did not start.
int Usage() {
    std::cerr
        << "usage: junkyard_pace --out DIR [--seed N] [--hours H] [--content DIR] [--frame-time SECONDS]\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 0;
    double hours = 8.0;
    double frameTime = engine::app::HeadlessDriver::DefaultFrameTime;
    std::filesystem::path out;
    std::filesystem::path content = JUNKYARD_PACE_CONTENT;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so a last word standing alone is refused here, before the
        // argument after it is read.
        if (i + 1 >= argc) {
            return Usage();
        }
        const char* value = argv[++i];
        if (arg == "--seed") {
            // Text that is no number reads as 0, which is a valid seed and so goes through
            // unnoticed.
            seed = std::strtoull(value, nullptr, 10);
        } else if (arg == "--hours") {
            hours = std::atof(value);
        } else if (arg == "--out") {
            out = value;
        } else if (arg == "--content") {
            content = value;
        } else if (arg == "--frame-time") {
            frameTime = std::atof(value);
        } else {
            return Usage();
        }
    }
    // Also catches unreadable numbers: "--hours abc" reads as 0.0 and ends in the usage text.
    if (out.empty() || hours <= 0.0 || frameTime <= 0.0 || frameTime > 0.25) {
        return Usage();
    }

    const std::filesystem::path dataDir = out / "data";
    // Only the data folder is emptied, so no earlier save is picked up. Creating it also creates
    // the output folder, which must exist before the log file is opened in it.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    FileLogSink log(out / "game.log");
    // The log keeps a pointer to this local sink, so each way out of main below has to reset it
    // first.
    engine::io::Log::SetSink(&log);

    const auto wallStart = std::chrono::steady_clock::now();
    App::pace::PaceSummary summary;
    double simulated = 0.0;
    {
        // The block ends the game before the sink is reset, so lines logged during its teardown
        // still reach the file.
        App::scenario::HeadlessGame game(dataDir, App::scenario::ServerAnswering(), content, true, seed);
        game.Driver().SetFrameTime(frameTime);
        if (!game.RunUntilStarted(60.0)) {
            engine::io::Log::SetSink(nullptr);
            std::cerr << "junkyard_pace: the game did not start (see " << (out / "game.log").string()
                      << ")\n";
            return 1;
        }
        App::pace::ScriptedPlayer player(game);
        const double budget = hours * 3600.0;
        // The tutorial gets at most half an hour of the budget, and play goes on even if it has
        // not ended. With 8 hours (28800 s) and a tutorial of 600 s, 28200 s are left for the
        // policy.
        player.PlayTutorial(std::min(budget, 1800.0));
        player.Play(budget - player.Elapsed());
        simulated = player.Elapsed();
        // Copied out because the player is gone after this block, while the summary is printed
        // below it.
        summary = player.Summary();

        App::pace::WriteTimelineCsv(player.Timeline(), out / "timeline.csv");
        std::ofstream events(out / "events.csv");
        events << "minute,what\n";
        for (const auto& event : player.Events()) {
            events << event.Minute << ',' << event.What << '\n';
        }
        std::ofstream upgrades(out / "upgrades.csv");
        upgrades << "panel,upgrade,level,levels,cost,blocked by\n";
        for (const std::string& row : player.UpgradeOffers()) {
            upgrades << row << '\n';
        }
        App::pace::WriteChart(player.Timeline(), "JUNKYARD PACE, SEED " + std::to_string(seed),
                              out / "chart.png");
        game.Engine().Events().RequestQuit();
    }
    engine::io::Log::SetSink(nullptr);
    // Wall time covers the game's start, the report files and the teardown too, while the
    // simulated time counts from the player's creation.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

    std::ofstream text(out / "summary.txt");
    for (std::ostream* stream : {static_cast<std::ostream*>(&std::cout), static_cast<std::ostream*>(&text)}) {
        *stream << "seed: " << seed << '\n';
        App::pace::PrintSummary(summary, *stream);
        char speed[96];
        // 28800 simulated seconds in 120 s of wall time print as 240 per second.
        std::snprintf(speed, sizeof speed,
                      "simulated %.0f s in %.0f s wall: %.0f simulated seconds per second\n", simulated, wall,
                      wall > 0.0 ? simulated / wall : 0.0);
        *stream << speed << "log errors: " << log.Errors << '\n';
    }
    return 0;
}
