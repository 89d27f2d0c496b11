#pragma once

#include "app/CommandLine.h"

namespace App {

// The process-wide services every scene expects: settings, languages, tasks, sound.
void StartServices(const Options& options, bool windowed);
// Clears the data folder of temporary files left by saves whose process was killed mid-write.
void RemoveStaleTemporaries();

} // namespace App
