#pragma once
// The desktop host: plays the phone host's part on Linux. It owns the window (or, when
// headless, an offscreen 640 x 960 surface), turns mouse, touch-screen and keys into the
// game's input, minimise and restore into background and foreground, and runs timed
// scripts.
#include "platform/CommandLine.h"

namespace platform {

// Runs the game with the parsed command line; returns the process exit status.
int runDesktop(const Options& options);

}  // namespace platform
