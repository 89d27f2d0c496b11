#pragma once
// NumbersPageParameters: one number marker of a color-by-number page, and its stored "colored" flag.

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"

#include <string>

namespace Coloring1::Modes::Number {

class NumbersPageParameters {
public:
    NumbersPageParameters() = default;
    NumbersPageParameters(int number, Platform::Vector2 position, Platform::Color grayColor)
        : _number(number), _position(position), _grayColor(grayColor) {}

    int Number() const { return _number; }
    Platform::Vector2 Position() const { return _position; }
    Platform::Color GrayColor() const { return _grayColor; }
    bool IsPainted() const { return _isPainted; }

    // Reads the flag stored under `nameOfItem` (0 when absent); true when it is 1.
    bool GetIfColored(const std::string& nameOfItem);
    static void SetThisItemColored(const std::string& nameOfItem, int status);

private:
    int _number = 0;
    Platform::Vector2 _position;
    Platform::Color _grayColor;
    bool _isPainted = false;
};

} // namespace Coloring1::Modes::Number
