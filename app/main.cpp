// The junkyard executable: reads the command line, picks the driver and runs the game.
//   - a windowed run when a display exists (and --headless is not given), else headless;
//   - headless: the simulated seconds, then a screenshot if one is asked for, the JSON summary;
//   - --check-content: the content checks, and nothing runs.

#include "game/composition/ContentCheck.h"
#include "game/composition/FrameAssets.h"
#include "game/composition/GameHost.h"
#include "game/composition/SpriteCheck.h"
#include "game/frame/ManageUI.h"
#include "game/frame/UIState.h"
#include "game/guided/rewards/UIDailyRewardButton.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/rules/player/PanelSelection.h"
#include "game/rules/player/SelectJunkVehicleHandler.h"
#include "game/world/input/GameLayers.h"

#include "engine/app/FocusPause.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/app/QuitSignals.h"
#include "engine/compose/SceneContexts.h"
#include "engine/gpu/GlyphAtlas.h"
#include "engine/gpu/Screenshot.h"
#include "engine/input/TouchScreen.h"
#include "engine/io/Log.h"
#include "engine/mediator/Mediator.h"
#include "engine/platform/SdlWindowDriver.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/IFont.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/runtime/Engine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <glm/glm.hpp>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int ExitStartupFailed = 1;
// The run went well but the asked-for screenshot could not be drawn (no GL) or written.
constexpr int ExitNoScreenshot = 2;

// The window's size, and the screenshot's: a desktop's landscape view of the yard.
constexpr glm::ivec2 DefaultViewSize{1280, 720};

// The longest headless run: ten days of simulated time, under ten minutes on a desktop, so that a run
// always ends.
constexpr double MaxSeconds = 10.0 * 24.0 * 60.0 * 60.0;

struct Options {
    bool Headless = false;
    std::optional<std::string> Screenshot;
    glm::ivec2 ViewSize = DefaultViewSize;
    double Seconds = 10.0;
    std::optional<std::string> DataDir;
    std::uint64_t Seed = 0;
    std::string Content = JUNKYARD_DEFAULT_CONTENT;
    std::optional<std::string> CheckContent;
    std::optional<std::string> TimeServer;
    std::optional<std::string> Open;
};

// Shows the panel of that screen type ("Marketplace") as if its area had been selected, and lets it
// slide into place; false when the running stage has no such panel.
bool OpenPanel(App::GameHost& host, engine::runtime::Engine& engine, const std::string& name, std::uint64_t& frames) {
    auto* stage = host.Contexts().StageContext();
    bool known = false;
    const App::GameUserInterfaceType type = App::GameUserInterfaceTypeNamed(name, known);
    if (stage == nullptr || !known) {
        return false;
    }
    auto& ui = stage->Resolve<App::UIState>();
    // The rewards panel is made when its heads-up button opens it.
    if (type == App::GameUserInterfaceType::DailyRewards) {
        App::TargetItemUI* const* item = ui.TargetItems.Find(type);
        if (auto* button = item != nullptr ? dynamic_cast<App::UIDailyRewardButton*>(*item) : nullptr) {
            button->ShowDailyRewards();
        }
    }
    const bool found = std::any_of(ui.ManageUI.begin(), ui.ManageUI.end(),
                                   [type](const App::ManageUI* panel) { return panel->Type == type; });
    if (!found) {
        return false;
    }
    // The vehicle panel shows a vehicle: the first one in the yard, picked as a tap on it would.
    const auto& yard = stage->Resolve<App::Junkyard::JunkyardState>().JunkVehiclesInYard;
    if (type == App::GameUserInterfaceType::JunkVehicle && yard.Count() > 0) {
        App::Player::Commands::SelectJunkVehicleCommand select;
        select.JunkVehicle = yard.At(0);
        stage->Resolve<engine::mediator::Mediator>().Send(select);
    } else {
        App::Player::ShowOnlyPanel(ui, type);
    }
    frames += engine.Loop().RunSeconds(1.0);
    return true;
}

void RegisterGameTypes(engine::content::ComponentRegistry& components,
                       engine::content::AssetDatabase& assets) {
    engine::compose::ComponentInjectors injectors;
    App::RegisterGameContentTypes(components, assets, injectors);
}

int CheckContent(const std::string& folder) {
    auto problems =
        engine::runtime::Engine::CheckContent(folder, folder, RegisterGameTypes, App::GameLayers::Register);
    for (auto& problem : App::CheckSprites(folder)) {
        problems.push_back(std::move(problem));
    }
    for (auto& problem : App::CheckStartingContent(folder, folder)) {
        problems.push_back(std::move(problem));
    }
    for (const auto& problem : problems) {
        std::cerr << problem << '\n';
    }
    if (problems.empty()) {
        std::cout << folder << ": no problems found\n";
        return 0;
    }
    std::cerr << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
    return ExitStartupFailed;
}

engine::runtime::EngineOptions EngineOptionsFor(const Options& options) {
    engine::runtime::EngineOptions engineOptions;
    engineOptions.ContentRoot = options.Content;
    engineOptions.ContentDisplayName = options.Content;
    if (options.DataDir) {
        engineOptions.DataDir = *options.DataDir;
    }
    engineOptions.Seed = options.Seed;
    return engineOptions;
}

// The sprites the content names, from its Sprites folder, and the ones rich text shows by index; a
// broken file or table entry is said once and left out.
void LoadSprites(const Options& options, engine::render::SpriteCatalog& sprites) {
    std::vector<std::string> problems = sprites.AddFolder(App::SpriteFolder(options.Content));
    sprites.SetTextSprites(App::ReadTextSprites(options.Content, problems));
    for (const std::string& problem : problems) {
        engine::io::Log::Warning(problem);
    }
}

// The font the screenshot's texts are laid out on: DejaVu when it is installed, else plain boxes.
std::unique_ptr<engine::render::IFont> ScreenshotFont(engine::render::SpriteCatalog& sprites) {
    try {
        return std::make_unique<engine::gpu::GlyphAtlas>(engine::gpu::GlyphAtlas::DefaultFontFile(), sprites);
    } catch (const engine::gpu::FontError& error) {
        engine::io::Log::Warning(std::string("screenshot: ") + error.what() + "; texts are drawn as boxes");
        return std::make_unique<engine::render::FixedFont>();
    }
}

int RunHeadless(const Options& options) {
    engine::app::HeadlessDriver driver;
    engine::runtime::Engine engine(driver, EngineOptionsFor(options));
    engine::app::QuitSignals::Install();
    App::GameHostOptions hostOptions;
    hostOptions.TimeServerUrl = options.TimeServer;
    App::GameHost host(engine, std::move(hostOptions));
    engine.LoadContent([&host](auto&, auto&) { host.RegisterContentTypes(); });
    host.Start();
    std::uint64_t frames = engine.Loop().RunSeconds(options.Seconds);
    if (const int signal = engine::app::QuitSignals::Received()) {
        std::cerr << "junkyard: quit on signal " << signal << " after "
                  << engine.Clock().RealTimeSinceStartup() << " simulated seconds\n";
    }
    if (options.Open) {
        if (!OpenPanel(host, engine, *options.Open, frames)) {
            std::cerr << "junkyard: the stage has no panel named " << *options.Open << '\n';
            return ExitStartupFailed;
        }
    }
    // The picture is of the running yard, before the quit saves; nothing is drawn while it runs.
    bool screenshotWritten = true;
    if (options.Screenshot) {
        engine::render::SpriteCatalog sprites;
        LoadSprites(options, sprites);
        const auto font = ScreenshotFont(sprites);
        screenshotWritten = engine::gpu::WriteScreenshot(engine.Scenes(), sprites, *font, options.ViewSize,
                                                         *options.Screenshot);
        if (!screenshotWritten) {
            std::cerr << "junkyard: no screenshot written to " << *options.Screenshot << '\n';
        }
    }
    engine.Events().RequestQuit();

    nlohmann::ordered_json summary;
    summary["seconds"] = options.Seconds;
    if (auto* stage = host.Contexts().StageContext()) {
        auto& stageState = stage->Resolve<App::StageState>();
        summary["stage"] = stageState.CurrentStage.Name;
        summary["money"] = stageState.Money.Value();
        summary["stars"] = stage->Resolve<App::Upgrades::UpgradeState>().StageStarsRx.Value();
        auto& junkyard = stage->Resolve<App::Junkyard::JunkyardState>();
        summary["yardVehicles"] = junkyard.JunkVehiclesInYard.Count();
        summary["scrapCubes"] = junkyard.ScrapInCrusher.Count() + junkyard.ScrapCubesInPickupPile.Count();
        summary["pickupQueue"] = stage->Resolve<App::Marketplace::MarketplaceState>().JunkPickupList.Count();
    }
    summary["gems"] = host.Project().Resolve<App::Save::SaveState>().SaveGameData().Perks.Gems;
    summary["frames"] = frames;
    summary["steps"] = engine.FixedSteps().TotalSteps();
    summary["seed"] = options.Seed;
    summary["assets"] = engine.Assets().Ids().size();
    summary["scenes"] = engine.SceneNames().size();
    std::cout << summary.dump() << std::endl;
    return screenshotWritten ? 0 : ExitNoScreenshot;
}

// Plays in a window until it is closed; the close runs the quit hooks, so the game saves.
int RunWindowed(const Options& options) {
    engine::input::TouchScreen touches;
    engine::render::SpriteCatalog sprites;
    LoadSprites(options, sprites);
    engine::platform::WindowOptions windowOptions;
    windowOptions.Size = options.ViewSize;
    engine::platform::SdlWindowDriver driver(touches, sprites, windowOptions);
    engine::runtime::Engine engine(driver, EngineOptionsFor(options));
    // After the window's own set-up, which would turn SIGINT and SIGTERM into a plain close.
    engine::app::QuitSignals::Install();
    engine::platform::WindowPresenter presenter(engine.Loop(), engine.Scenes(), engine.Audio(), driver,
                                                touches, sprites);
    App::GameHostOptions hostOptions;
    hostOptions.TimeServerUrl = options.TimeServer;
    hostOptions.Touches = &touches;
    hostOptions.WorldTouches = &presenter.WorldTouches();
    App::GameHost host(engine, std::move(hostOptions));
    engine.LoadContent([&host](auto&, auto&) { host.RegisterContentTypes(); });
    engine::app::FocusPause focus(engine.Loop());
    host.Start();
    // Said once the stage runs, so whoever started the game knows from here on a quit saves it.
    while (host.Contexts().StageContext() == nullptr && engine.Loop().RunFrame()) {
    }
    std::cerr << "junkyard: playing in a window of " << options.ViewSize.x << 'x' << options.ViewSize.y
              << "; close it to quit\n";
    engine.Loop().RunUntilQuit();
    return 0;
}

bool HasDisplay() {
    const auto environment = engine::app::ProcessEnvironment();
    return environment("DISPLAY").has_value() || environment("WAYLAND_DISPLAY").has_value();
}

// "1280x720" into a size of at least one pixel each way; empty when the text is no size.
std::string ParseViewSize(const std::string& text, glm::ivec2& size) {
    int width = 0;
    int height = 0;
    char separator = 0;
    char rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 ||
        (separator != 'x' && separator != 'X') || width < 1 || height < 1 || width > 16384 ||
        height > 16384) {
        return "must be WIDTHxHEIGHT in pixels, such as 1280x720";
    }
    size = {width, height};
    return {};
}

// A finite number of seconds from 0 to MaxSeconds; empty when the text is one.
std::string ParseSeconds(const std::string& text, double& seconds) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value < 0.0 ||
        value > MaxSeconds) {
        return "must be a number of simulated seconds from 0 to 864000 (ten days), not " + text;
    }
    seconds = value;
    return {};
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Junkyard: run a junkyard for old cars."};
    cli.add_flag("--headless", options.Headless, "Run without a window and print a one-line JSON summary");
    cli.add_option_function<std::string>(
           "--seconds",
           [&options](const std::string& text) {
               if (const std::string problem = ParseSeconds(text, options.Seconds); !problem.empty()) {
                   throw CLI::ValidationError("--seconds", problem);
               }
           },
           "Simulated seconds to run headless, from 0 to 864000 (ten days; default 10)")
        ->type_name("SECONDS");
    cli.add_option("--screenshot", options.Screenshot,
                   "With --headless: draw the last frame offscreen and write it as a PNG file")
        ->type_name("FILE")
        ->needs("--headless");
    cli.add_option("--open", options.Open,
                   "With --headless: open the panel of that screen (Marketplace, Yard, Options, ...) "
                   "after the run, before the screenshot")
        ->type_name("PANEL")
        ->needs("--headless");
    cli.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               if (const std::string problem = ParseViewSize(text, options.ViewSize); !problem.empty()) {
                   throw CLI::ValidationError("--window", problem);
               }
           },
           "The window's size, and the screenshot's, as WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
    cli.add_option(
        "--data-dir", options.DataDir,
        "The persistent data folder (default $XDG_DATA_HOME/junkyard, else ~/.local/share/junkyard)");
    cli.add_option("--seed", options.Seed, "The random seed (default 0)");
    cli.add_option("--content", options.Content, "The content folder (default: the shipped content)");
    cli.add_option("--check-content", options.CheckContent,
                   "Check a content folder, print every problem and exit non-zero if there is one")
        ->expected(0, 1)
        ->default_str("");
    cli.add_option(
        "--time-server", options.TimeServer,
        "The HTTPS server whose \"date\" header the game clock trusts (default: the configured one)");
    cli.footer(
        "Without --headless the game opens a window when a display exists (DISPLAY or WAYLAND_DISPLAY),\n"
        "else it says so and runs headless. Exit codes: 0 done, 1 broken content or data folder,\n"
        "2 the screenshot could not be drawn or written. SIGTERM, SIGINT or SIGHUP quits as a normal quit\n"
        "does (the game saves, exit 0); a second one ends it at once with 128 + the signal's number.");
    CLI11_PARSE(cli, argc, argv);

    try {
        if (cli.count("--check-content") > 0) {
            return CheckContent(options.CheckContent && !options.CheckContent->empty() ? *options.CheckContent
                                                                                       : options.Content);
        }
        if (!options.Headless) {
            if (!HasDisplay()) {
                std::cerr << "junkyard: no display (neither DISPLAY nor WAYLAND_DISPLAY is set), running "
                             "headless\n";
                return RunHeadless(options);
            }
            try {
                return RunWindowed(options);
            } catch (const engine::platform::WindowError& error) {
                std::cerr << "junkyard: cannot open a window (" << error.what() << "), running headless\n";
                return RunHeadless(options);
            }
        }
        return RunHeadless(options);
    } catch (const engine::runtime::StartupError& error) {
        for (const auto& problem : error.Problems()) {
            std::cerr << problem << '\n';
        }
        std::cerr << "junkyard: cannot start\n";
        return ExitStartupFailed;
    } catch (const std::exception& error) {
        std::cerr << "junkyard: " << error.what() << '\n';
        return ExitStartupFailed;
    }
}
