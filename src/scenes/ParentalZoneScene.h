#pragma once
// The parental zone screen, for both of its build-list names ("ParentalZone version 2" and "ParentalZone").

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildParentalZone(Platform::Scene& scene);

} // namespace Scenes
