#pragma once
// CharacterMatrix: where a curved text puts one character, a turn about z followed by a move. Characters
// are flat quads, so this is all of a 4 by 4 transform they need.

#include "platform/core/Vector3.h"

#include <cmath>
#include <numbers>

namespace Coloring1::Menu::MainMenu::Text {

struct CharacterMatrix {
    float m00 = 1, m01 = 0, m10 = 0, m11 = 1;
    Platform::Vector3 translation{};

    // Translation `t`, rotation by `degrees` about z, unit scale.
    static CharacterMatrix TRS(Platform::Vector3 t, float degrees) {
        float r = degrees * std::numbers::pi_v<float> / 180;
        float c = std::cos(r);
        float s = std::sin(r);
        return {c, -s, s, c, t};
    }
    Platform::Vector3 MultiplyPoint(Platform::Vector3 p) const {
        return {m00 * p.x + m01 * p.y + translation.x, m10 * p.x + m11 * p.y + translation.y, p.z + translation.z};
    }
};

} // namespace Coloring1::Menu::MainMenu::Text
