#pragma once
// LineConfig: the settings of the active tool, which the canvas input paints with: brush and line scale,
// color (also as hue, saturation and value), the line texture of pattern tools and the stamp texture of
// water coloring, and the bucket fields of color by number.
//
// It listens to nothing itself: the application's tool components call these setters.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/paint/Brush.h"
#include "platform/paint/PaintingType.h"

#include <memory>
#include <vector>

namespace Platform {
class Texture;
}

namespace Platform::Paint {

struct Hsv {
    float h = 0; // 0..1
    float s = 0;
    float v = 1;
};
Hsv ToHsv(Color color);
Color FromHsv(Hsv hsv, float alpha = 1);

class LineConfig : public Component {
public:
    // Scene-set.
    std::shared_ptr<Brush> _brush;
    float _scale = 1;
    // Color by number: the selected bucket's number (0: none), its grey tones, and the input's painting type.
    int currentOrder = 0;
    std::vector<Color> grayColors;
    PaintingType paintingType = PaintingType::None;

    const std::shared_ptr<Brush>& brush() const { return _brush; }
    float scale() const { return _scale; }
    void SetBrush(std::shared_ptr<Brush> brush, float size);
    void SetScale(float scale);

    Color color() const { return _color; }
    Hsv hsv() const { return _hsv; }
    void SetColor(Color color);
    void SetHsv(Hsv hsv);
    // A bucket of color by number was switched on.
    void ChangeColor(Color color, const std::vector<Color>& grays, int order);

    // The line texture (pattern tools); nullptr paints the color.
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    // The picture the stamp brush reveals, laid over the whole canvas.
    const std::shared_ptr<Texture>& stampTexture() const { return _stampTexture; }
    void SetStampTexture(std::shared_ptr<Texture> texture);

    // What a stroke that starts now paints with, on a canvas of `canvasSize` pixels.
    LineSettings Settings(int canvasSize);

    // Raised after any setter.
    Event<> OnChanged;

private:
    Color _color = Color::White();
    Hsv _hsv = ToHsv(Color::White());
    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Texture> _stampTexture;
    std::shared_ptr<const PixelGrid> _textureGrid;
    std::shared_ptr<const PixelGrid> _stampGrid;
};

} // namespace Platform::Paint
