#pragma once

namespace Platform {
class Scene;
}

namespace Scenes {

// The first screen: the logo on a bright background for two seconds, and the start-up services (device
// registration and child data) that go on after it is gone.
void BuildSplash(Platform::Scene& scene);

} // namespace Scenes
