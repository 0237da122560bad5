#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv) {
    CLI::App cli{"Junkyard: run a junkyard for old cars"};
    bool headless = false;
    double seconds = 10.0;
    cli.add_flag("--headless", headless, "Run without a window");
    cli.add_option("--seconds", seconds, "Simulated seconds to run headless");
    CLI11_PARSE(cli, argc, argv);
    std::printf("{\"seconds\": %g, \"frames\": %d}\n", seconds, static_cast<int>(seconds * 60));
    return 0;
}
