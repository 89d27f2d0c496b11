#pragma once
// `--session`: the scripted session of SessionScript on the running app, headless in game time (fixed
// step, as fast as it runs) or in a window at real speed. It writes into the out folder a picture per step
// (`NN-step.png`), `contact.png`, `summary.txt` and `log.txt`; data, pictures and cache live beside them.

#include "app/CommandLine.h"
#include "app/SessionDriver.h"
#include "app/SessionScript.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace App {

// Where a session writes when `--out` is not given.
inline const std::filesystem::path DEFAULT_SESSION_OUT = "build/session";

// The session's folders; call before anything opens a file in them (the log). False (and said why) for a
// `--read-only-after` that names no step.
bool PrepareSession(const Options& options);

// Plays the session and writes its report. Returns the exit code: 1 when a step failed or an error was
// logged, else 0 (steps not reached are named in the summary, not counted as failures).
int RunScriptedSession(const Options& options, bool headless);

struct SessionResult {
    std::vector<StepRecord> steps;
    int errors = 0;
    int errorsBeforeReadOnly = 0;       // all of them when the data folder never turned read-only
    std::map<std::string, int> refused; // writes the read-only data folder refused, per file
    bool finished = false;              // every step ran before the time ran out
};
// The part that tests call: plays `steps` on an open display with the scenes registered, for at most
// `seconds` of game time, and reports into `out`. With `readOnlyAfter`, the data folder refuses every write
// from the end of that step on (ReadOnlyData).
SessionResult PlaySessionHeadless(const std::filesystem::path& out, double seconds,
                                  const std::vector<SessionStep>& steps, const std::string& readOnlyAfter = {});

} // namespace App
