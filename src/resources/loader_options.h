// Start-up options that the command line hands to the loader.
#pragma once

#include <string>

struct LoaderOptions {
    std::string gameFileName;  // "-game", else "data.win" beside the program
    bool headless = false;     // "-headless"
    bool inAWindow = false;    // "-inawindow": full screen off, info-flag bit 0 cleared
    bool gameChange = false;   // this start is a relaunch asked for by a running game
    bool multiVBSet = false;   // "-multivb" or "-novb" given
    bool manualVSyncSet = false;
    bool sleepMarginSet = false;
};

LoaderOptions& Loader_Options();
