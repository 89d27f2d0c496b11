#pragma once
// ToolsPlacement: keeps the tools and their strips beside the page on wide screens. They stand at the
// screen's right edge, and the page at a share of the width, so on a screen wider than 16:9 the space
// between page and strip would grow with the width; past the distance they have at 16:9 the objects move
// left by the difference (all together, from the place the scene gave them). Narrower screens keep them
// where the scene put them. Follows the window's size.

#include "platform/paint/PaintingType.h"
#include "platform/render/ScreenSizeFollower.h"

#include <vector>

namespace Platform::UI {
class RectTransform;
}

namespace Coloring1::Coloring::Tools {

class ToolsPlacement : public Platform::ScreenSizeFollower {
public:
    // Scene-set: what moves, and the left edge of the strips, in canvas units from the screen's right edge.
    std::vector<Platform::UI::RectTransform*> _followers;
    float _stripLeftFromRight = 300;
    Platform::Paint::PaintingType _paintingType = Platform::Paint::PaintingType::DefaultPaint;

    // How far (canvas units, zero or less) the followers move on a `width` x `height` screen whose canvas
    // scales by `scale`, with the strips' left edge `stripLeftFromRight` units from the right edge.
    static float ShiftFor(Platform::Paint::PaintingType type, float stripLeftFromRight, float width, float height,
                          float scale);
    void Refresh() override;

protected:
    void Awake() override;

private:
    std::vector<float> _homeX;
};

} // namespace Coloring1::Coloring::Tools
