#pragma once

#include "app/CommandLine.h"

namespace App {

// A headless run: the start scene at a fixed step of 1/60 s for the session's length, logging frames.
void RunHeadlessSession(const Options& options);

} // namespace App
