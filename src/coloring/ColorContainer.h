#pragma once
// The palette of named colors: paint color, grey tone, spoken name and the tool-panel entry of each.
// Lookups of a type the palette lacks: white for the colors, the first model's entry and sound otherwise;
// an empty palette gives white, no entry and no sound, with an error line.

#include "shell/Types/ColorType.h"

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <memory>
#include <vector>

namespace Platform {
class AudioClip;
}

namespace Coloring1::Coloring::Tools::ScrollPanel {
class PropertyContainer;
}

namespace Coloring1::Paintingzone {

using Coloring1::Coloring::Tools::ScrollPanel::PropertyContainer;
using Coloring1::PaintingZone::ColorType;

class ColorModel {
public:
    ColorModel() = default;
    ColorModel(ColorType type, Platform::Color color, Platform::Color grayColor,
               std::shared_ptr<Platform::AudioClip> sound = nullptr, PropertyContainer* property = nullptr)
        : _colorType(type), _color(color), _grayColor(grayColor), _sound(std::move(sound)),
          _propertyContainer(property) {}

    ColorType colorType() const { return _colorType; }
    Platform::Color color() const { return _color; }
    Platform::Color grayColor() const { return _grayColor; }
    const std::shared_ptr<Platform::AudioClip>& colorSound() const { return _sound; }
    PropertyContainer* propertyContainer() const { return _propertyContainer; }

private:
    ColorType _colorType = ColorType::None;
    Platform::Color _color = Platform::Color::White();
    Platform::Color _grayColor = Platform::Color::White();
    std::shared_ptr<Platform::AudioClip> _sound;
    PropertyContainer* _propertyContainer = nullptr;
};

class ColorContainer : public Platform::Component {
public:
    std::vector<ColorModel> _colors; // scene-set

    int ColorCount() const { return static_cast<int>(_colors.size()); }
    const std::vector<ColorModel>& ColorsList() const { return _colors; }

    Platform::Color GetColorByType(ColorType type) const;
    Platform::Color GetGrayColorByType(ColorType type) const;
    PropertyContainer* GetPropertyByType(ColorType type) const;
    std::shared_ptr<Platform::AudioClip> GetSoundByColorType(ColorType type) const;

private:
    const ColorModel* Find(ColorType type) const;
    // The first model, or nullptr (and an error line) for an empty palette.
    const ColorModel* First() const;
};

// The color's name on one strip entry or glow figure.
class ColortypeContainer : public Platform::Component {
public:
    ColorType _colorType = ColorType::None; // scene-set
    ColorType colorType() const { return _colorType; }
};

} // namespace Coloring1::Paintingzone
