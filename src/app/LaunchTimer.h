#pragma once
// How long the app took to show its first frame and each new screen, counted from the process start;
// written to the log so a parent's report or a test run shows where start-up time goes.

namespace App {

void MarkProcessStart();
// Logs "First frame after N ms" once, after the first frame, and "Scene X shown after N ms" (with the
// processor time and peak memory so far) for each load, then "Scene X idle after N ms" at its first frame
// that draws nothing.
void WatchLaunch();

} // namespace App
