#pragma once

#include "app/CommandLine.h"

namespace App {

// Input, the scenes of the build list, the launch lines and the splash scene, its pictures decoded.
void StartFirstScene();

// A headless run: the start scene on an in-memory screen at a fixed step of 1/60 s, for `--frames` frames
// or the session's length, then the screenshot when one was asked for. Returns the exit code.
int RunHeadlessSession(const Options& options);

// A run in a window paced at 60 frames per second until the window closes (or `--frames` frames have
// run). Falls back to a headless run when no window can be opened. Returns the exit code.
int RunWindowSession(const Options& options);

} // namespace App
