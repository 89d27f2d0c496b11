#pragma once
// WaterPixels: one cell of the coverage grid laid over a water page, and its stored mark.

#include "platform/core/Vector2.h"

#include <string>

namespace Coloring1::Modes::Water {

class WaterPixels {
public:
    WaterPixels() = default;
    WaterPixels(Platform::Vector2 position_, bool isPainted) : position(position_), _isPainted(isPainted) {}

    Platform::Vector2 position; // the cell's centre in canvas units

    bool IsPainted() const { return _isPainted; }
    // Reads the mark stored under `nameOfItem` (0 when absent); true when it is 1.
    bool GetIfColored(const std::string& nameOfItem);
    static void SetThisItemColored(const std::string& nameOfItem, int status);

private:
    bool _isPainted = false;
};

} // namespace Coloring1::Modes::Water
