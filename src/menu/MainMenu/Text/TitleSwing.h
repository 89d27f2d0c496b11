#pragma once
// The swing of a card title, shared by the two rotation components: the title lags behind a target angle
// that winds up to a whole turn as its card leaves the middle (anticlockwise on the left of the world
// origin, clockwise from it rightwards), and shows only near the middle.

#include "platform/core/Transform.h"

namespace Coloring1::Menu::MainMenu::Text::TitleSwing {

constexpr float ANGLE_OF_VISIBILITY_ZONE = 60;

// Target angle for closeness `p` (1 in the middle) of a title at world x `worldX`.
float TargetAngle(float p, float worldX);
// 1 upright, falling to 0 at ANGLE_OF_VISIBILITY_ZONE degrees and beyond.
float Visibility(float theta);
// Turns `rect` a fraction `p` of the shorter way towards `theta` about z; returns theta.
float Swing(Platform::Transform& rect, float p);

} // namespace Coloring1::Menu::MainMenu::Text::TitleSwing
