#pragma once
// The scripted session: a child's way through every screen and mode, then a parent's through the gate and
// the parental zone. Each step names what it reaches; a screen that is not there yet is "not reached".

#include "app/SessionDriver.h"

#include <vector>

namespace App {

struct SessionStep {
    const char* name;
    SessionDriver::Play play;
};

// Every step, in playing order.
const std::vector<SessionStep>& SessionSteps();
// The main road only, for a test that must be quick: menu, a page colored and done, the gate, the zone.
const std::vector<SessionStep>& ShortSessionSteps();

// Plays `steps` one after another; a step that is not reached leaves the next to start from where it can.
Platform::Task<void> PlaySession(SessionDriver& driver, std::vector<SessionStep> steps);

} // namespace App
