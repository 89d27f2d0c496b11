#pragma once
// Small scenes for render tests: a camera that maps one world unit to one screen pixel, and sprites made
// of solid colors.

#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <memory>

namespace RenderTest {

using namespace Platform;

// A camera at (0, 0, -10) showing `height` world units across a screen `height` pixels high.
inline Camera* PixelCamera(int height, Color background = Color::Black()) {
    auto* object = SceneObject::Create("Main Camera");
    object->SetTag(Camera::MAIN_CAMERA_TAG);
    object->transform().SetPosition({0, 0, -10});
    auto* camera = object->AddComponent<Camera>();
    camera->orthographicSize = static_cast<float>(height) / 2;
    camera->backgroundColor = background;
    return camera;
}

inline std::shared_ptr<Texture2D> SolidTexture(int w, int h, Color32 color) {
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->Fill(color);
    return texture;
}

// A sprite of one texel per world unit, pivot in the middle.
inline std::shared_ptr<Sprite> UnitSprite(std::shared_ptr<Texture> texture) {
    return Sprite::Create(std::move(texture), 1);
}

inline SpriteRenderer* AddSprite(std::shared_ptr<Sprite> sprite, Vector3 position, int order = 0) {
    auto* object = SceneObject::Create("Sprite");
    object->transform().SetPosition(position);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(std::move(sprite));
    renderer->SetSortingOrder(order);
    return renderer;
}

inline bool Near(Color32 a, Color32 b, int tolerance = 2) {
    auto close = [&](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

inline std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

} // namespace RenderTest
