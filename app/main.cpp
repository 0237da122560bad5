// The junkyard executable: reads the command line, picks the driver and runs the game.

#include "game/composition/FrameAssets.h"
#include "game/composition/GameHost.h"
#include "game/model/assets/StageSO.h"
#include "game/model/upgrades/UpgradeState.h"
#include "game/records/SaveState.h"
#include "game/rules/StageState.h"
#include "game/rules/junkyard/JunkyardState.h"
#include "game/rules/marketplace/MarketplaceState.h"
#include "game/world/input/GameLayers.h"

#include "engine/app/HeadlessDriver.h"
#include "engine/compose/SceneContexts.h"
#include "engine/runtime/Engine.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace {

constexpr int ExitStartupFailed = 1;

struct Options {
    bool Headless = false;
    double Seconds = 10.0;
    std::optional<std::string> DataDir;
    std::uint64_t Seed = 0;
    std::string Content = JUNKYARD_DEFAULT_CONTENT;
    std::optional<std::string> CheckContent;
    std::optional<std::string> TimeServer;
};

void RegisterGameTypes(engine::content::ComponentRegistry& components,
                       engine::content::AssetDatabase& assets) {
    engine::compose::ComponentInjectors injectors;
    App::RegisterGameContentTypes(components, assets, injectors);
}

int CheckContent(const std::string& folder) {
    const auto problems =
        engine::runtime::Engine::CheckContent(folder, folder, RegisterGameTypes, App::GameLayers::Register);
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

int RunHeadless(const Options& options) {
    engine::app::HeadlessDriver driver;
    engine::runtime::EngineOptions engineOptions;
    engineOptions.ContentRoot = options.Content;
    engineOptions.ContentDisplayName = options.Content;
    if (options.DataDir) {
        engineOptions.DataDir = *options.DataDir;
    }
    engineOptions.Seed = options.Seed;

    engine::runtime::Engine engine(driver, std::move(engineOptions));
    App::GameHostOptions hostOptions;
    hostOptions.TimeServerUrl = options.TimeServer;
    App::GameHost host(engine, std::move(hostOptions));
    engine.LoadContent([&host](auto&, auto&) { host.RegisterContentTypes(); });
    host.Start();
    const std::uint64_t frames = engine.Loop().RunSeconds(options.Seconds);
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
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App cli{"Junkyard: run a junkyard for old cars."};
    cli.add_flag("--headless", options.Headless, "Run without a window and print a one-line JSON summary");
    cli.add_option("--seconds", options.Seconds, "Simulated seconds to run headless (default 10)")
        ->check(CLI::NonNegativeNumber);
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
    CLI11_PARSE(cli, argc, argv);

    try {
        if (cli.count("--check-content") > 0) {
            return CheckContent(options.CheckContent && !options.CheckContent->empty() ? *options.CheckContent
                                                                                       : options.Content);
        }
        if (!options.Headless) {
            // There is no window yet: a plain start plays headless for the default time.
            std::cerr << "junkyard: no windowed driver in this build, running headless\n";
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
