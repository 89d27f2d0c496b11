#pragma once
// PropertyContainer: what one strip entry hands to the line configuration: a color, and for pattern
// entries the texture painted with (and its 2D form for the stars) and the sprite shown on the swatch.

#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <memory>

namespace Platform {
class Sprite;
class Texture;
class Texture2D;
} // namespace Platform

namespace Coloring1::Coloring::Tools::ScrollPanel {

class PropertyContainer : public Platform::Component {
public:
    // Scene-set.
    Platform::Color _color = Platform::Color::White();
    std::shared_ptr<Platform::Texture> _texture;
    std::shared_ptr<Platform::Texture2D> _texture2D;
    std::shared_ptr<Platform::Sprite> _sprite;

    Platform::Color color() const { return _color; }
    const std::shared_ptr<Platform::Texture>& texture() const { return _texture; }
    const std::shared_ptr<Platform::Texture2D>& texture2D() const { return _texture2D; }
    const std::shared_ptr<Platform::Sprite>& sprite() const { return _sprite; }
};

} // namespace Coloring1::Coloring::Tools::ScrollPanel
