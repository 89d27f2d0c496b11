#pragma once
// RawImage: draws a texture (a render target, a photo) as it is, over its rect; `uvRect` picks the part
// of the texture in shares of its size (the whole by default).

#include "platform/ui/Graphic.h"

#include <memory>

namespace Platform::UI {

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture);
    Rect uvRect() const { return _uvRect; }
    void SetUvRect(Rect uv);

    void PopulateQuads(UiQuads& out) override;

private:
    std::shared_ptr<Texture> _texture;
    Rect _uvRect{0, 0, 1, 1};
};

} // namespace Platform::UI
