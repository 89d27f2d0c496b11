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
// Short roads for tests that must be quick: a child's from the menu to a page colored, done and shown in the
// sub-menu; a parent's through the gate into the zone (switches, language, mail form) and out.
const std::vector<SessionStep>& ChildRoadSteps();
const std::vector<SessionStep>& ParentRoadSteps();
// A child colors a page, goes back to the pictures, opens it again and colors more: the road on which the
// data folder turns read-only between the two visits.
const std::vector<SessionStep>& ColorAgainRoadSteps();

// Plays `steps` one after another; a step that is not reached leaves the next to start from where it can.
Platform::Task<void> PlaySession(SessionDriver& driver, std::vector<SessionStep> steps);

} // namespace App
