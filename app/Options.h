// The command line of the grumbo program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct Options {
    std::string device = "phone-4inch";
    std::string dataDir;           // "" → $XDG_DATA_HOME/grumbo
    std::string resourceDir;       // "" → the build's resource folder
    uint64_t seed = 1;
    bool headless = false;
    long frames = -1;              // −1: no limit (headless: the script's end, else 60 frames)
    std::string script;
    std::string screenshot;        // written at the end
    std::string dumpState;         // written at the end
    bool skipLogo = false;         // start at the launch scene (tests)
    long maxFrameMs = -1;          // headless: a frame of play that takes longer fails the run (−1: none)
    bool fillCapturedFramesOnly = false;  // headless: fill the screen's pixels only of the frames read back
    bool fillProgressionSlots = false;  // developer option: the progression layer's services at start-up
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the command line was understood
};

OptionsResult parseOptions(int argc, char** argv);
const char* usageText();
