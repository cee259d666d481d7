#pragma once
// What the picture tools share: the command line (--lang, --out, --width, --height), a window
// over a throwaway data folder in which the game runs as after its first launch, and the
// pictures, each written as "<name>-<language>-<width>x<height>.png" in the --out folder.
#include <filesystem>
#include <functional>
#include <string>

namespace ek {
class Engine;
}

namespace pictures {

struct ShotWindow {
    ek::Engine& engine;
    std::filesystem::path out;
    std::string suffix;
    int taken = 0;

    // Two frames more, then the picture; its path is printed.
    void Take(const std::string& name);
};

// Parses the command line, opens the window and runs `takeAll` in it; 0 when `expected`
// pictures were taken.
int RunShots(const char* tool, const char* about, int argc, char** argv, int expected,
             const std::function<void(ShotWindow&)>& takeAll);

}  // namespace pictures
