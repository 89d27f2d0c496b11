#pragma once
// The color-by-number scene: the coloring frame with the page's number markers and a column of seven paint
// buckets beside it; the page ends by itself once every marker is gone.

namespace Platform {
class Scene;
}

namespace Scenes {

void BuildNumberColoring(Platform::Scene& scene);

} // namespace Scenes
