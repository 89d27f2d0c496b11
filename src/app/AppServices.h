#pragma once

#include "app/CommandLine.h"

namespace App {

// The process-wide services every scene expects: settings, languages, tasks, sound.
void StartServices(const Options& options, bool windowed);

} // namespace App
