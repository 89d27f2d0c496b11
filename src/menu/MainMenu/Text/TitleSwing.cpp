/*
 * Computes the target angle and alpha of a title and turns its transform towards that angle.
 */
#include "menu/MainMenu/Text/TitleSwing.h"

#include "shell/Common/QuaternionExtension.h"

#include <algorithm>
#include <cmath>

namespace Coloring1::Menu::MainMenu::Text::TitleSwing {

float TargetAngle(float p, float worldX) {
    // p = 0.9 gives -36 degrees on the right and 36 on the left.
    float a = 360 * p - 360;
    return worldX < 0 ? -a : a;
}

float Visibility(float theta) {
    float size = std::abs(theta);
    if (size > ANGLE_OF_VISIBILITY_ZONE) {
        return 0;
    }
    // 15 degrees gives -45 / -60 = 0.75.
    return std::clamp((size - ANGLE_OF_VISIBILITY_ZONE) / -ANGLE_OF_VISIBILITY_ZONE, 0.0f, 1.0f);
}

float Swing(Platform::Transform& rect, float p) {
    float theta = TargetAngle(p, rect.Position().x);
    auto target = Platform::Quaternion::Euler(0, 0, theta);
    // Starts from the current rotation, so repeated calls close in on the target.
    rect.SetRotation(Common::Extensions::QuaternionExtension::Slerp(rect.Rotation(), target, p, true));
    return theta;
}

} // namespace Coloring1::Menu::MainMenu::Text::TitleSwing
