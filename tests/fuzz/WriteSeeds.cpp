// Writes the valid inputs of every decoder target into <folder>/<target>/, the seed corpus of
// the fuzzers.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "fuzz/DecoderTargets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    spdlog::set_level(spdlog::level::off);
    const std::filesystem::path root = argv[1];
    for (const keel::fuzz::DecoderTarget& target : keel::fuzz::DecoderTargets()) {
        const std::filesystem::path folder = root / target.name;
        std::filesystem::create_directories(folder);
        int index = 0;
        for (const std::string& seed : target.seeds())
            keel::fuzz::WriteBytes(folder / ("seed-" + std::to_string(index++)), seed);
    }
    return 0;
}
