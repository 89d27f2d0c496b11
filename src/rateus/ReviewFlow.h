#pragma once
// ReviewFlow: what Yes on the rate prompt (or a direct review request) does. It stores the agreement
// ("Rate-Yes-clicked" the first time, "Review-Yes-clicked" after), logs "Rate-Us.Native", then asks the
// store's review service for the flow and launches it.
//
// The request and the launch run as a task, which no object owns: the prompt hides 0.3 s after Yes, and a
// routine of it would be cut off with a slow store. A failure is a warning line; the stored flags stay.

#include "platform/net/Task.h"

#include <string>

namespace Coloring1::RateUs::ReviewFlow {

inline constexpr const char* LAUNCH_WARNING = "LaunchReviewPopup ";

// `requestWarning` starts the warning of a failed request; the error code's name follows it.
Platform::Task<> Request(std::string requestWarning);

} // namespace Coloring1::RateUs::ReviewFlow
