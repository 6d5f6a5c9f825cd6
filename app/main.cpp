#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseArguments(args);
    if (!parsed.options) {
        std::fprintf(stderr, "wordsearch: %s\n\n%s", parsed.error.c_str(), app::usage().c_str());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", app::usage().c_str());
        return 0;
    }
    if (!parsed.options->input.empty())
        if (auto fault = app::inputScriptFault(parsed.options->input)) {
            std::fprintf(stderr, "wordsearch: --input %s: %s\n\n%s", parsed.options->input.c_str(), fault->c_str(),
                         app::usage().c_str());
            return 2;
        }
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    app::GameApp game(*parsed.options, ec ? std::filesystem::current_path() : exe.parent_path());
    if (auto fault = game.optionsFault()) {
        std::fprintf(stderr, "wordsearch: %s\n\n%s", fault->c_str(), app::usage().c_str());
        return 2;
    }
    return game.run();
}
