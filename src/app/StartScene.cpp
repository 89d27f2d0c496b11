/*
 * Draws a picture from textures computed in memory: pixel loops make discs and rounded squares,
 * which become sprites, then scene objects layered by sorting order. Registration ties the builder
 * function to a scene path, and the builder creates the objects when it is called with a scene.
 * Two small components act afterwards, one logging frames and back presses, the other swaying its
 * object by a sine of game time. Shapes are white, so one texture serves many colors through the
 * renderer's tint.
 */
#include "app/StartScene.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstdio>

namespace App {
namespace {

using namespace Platform;

// Logs a line once a second of game time, so a headless run shows that frames advance.
class FrameLogger : public Component {
public:
    void Update() override {
        if (Time::frameCount() % Engine::FRAMES_PER_SECOND == 0) {
            char line[96];
            // The cast matches %lld whatever integer type the frame count has, and snprintf cuts a
            // line that would overrun the buffer.
            std::snprintf(line, sizeof line, "Frame %lld, %.2f s", static_cast<long long>(Time::frameCount()),
                          Time::time());
            Log::Info(line);
        }
    }

protected:
    void OnEnable() override { Input::backPressed.AddListener(this, &FrameLogger::OnBack); }
    void OnDisable() override { Input::backPressed.RemoveListener(this, &FrameLogger::OnBack); }

private:
    void OnBack() { Log::Info("Back pressed"); }
};

// Bobs its object up and down around where it started.
class Bob : public Component {
public:
    float amplitude = 0.15f;
    float speed = 2;
    float phase = 0;

    // The resting place is read once, in Start, so a position set later by other code is
    // overwritten at the next Update.
    void Start() override { _base = transform().LocalPosition(); }
    void Update() override {
        // The offset is added to the stored base, not to the current position, so it cannot drift.
        // At speed 2 a full swing takes 2π / 2, about 3.14 seconds.
        float offset = amplitude * std::sin(static_cast<float>(Time::time()) * speed + phase);
        transform().SetLocalPosition(_base + Vector3{0, offset, 0});
    }

private:
    Vector3 _base;
};

// A white disc with a soft rim of `soft` pixels.
std::shared_ptr<Texture2D> MakeDisc(int size, float soft) {
    auto texture = std::make_shared<Texture2D>(size, size);
    float r = static_cast<float>(size) * 0.5f;
    // Widening before the multiplication keeps the product out of int range limits.
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centers, hence the 0.5, which keeps the disc symmetric for
            // even sizes.
            float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r);
            // Alpha climbs from 0 at the radius to 1 at `soft` pixels inside it, so `soft` must be
            // above zero. For size 256 and soft 3, a distance of 126.5 gives (128 - 126.5) / 3 =
            // 0.5.
            float a = std::clamp((r - d) / soft, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y) * size + x] = {255, 255, 255, Color::ToByte(a)};
        }
    }
    texture->SetPixels32(pixels);
    texture->SetName("Disc");
    return texture;
}

// A white rounded square for sliced panels: corners of `radius` pixels.
std::shared_ptr<Texture2D> MakeRoundedSquare(int size, float radius) {
    auto texture = std::make_shared<Texture2D>(size, size);
    std::vector<Color32> pixels(static_cast<std::size_t>(size) * size);
    float inner = static_cast<float>(size) - radius;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The nearest point of the inner square is the center to measure from: corners get
            // round arcs, sides get straight edges. std::clamp needs radius <= inner, so the
            // radius may be at most half the size.
            float px = std::clamp(static_cast<float>(x) + 0.5f, radius, inner);
            float py = std::clamp(static_cast<float>(y) + 0.5f, radius, inner);
            float d = std::hypot(static_cast<float>(x) + 0.5f - px, static_cast<float>(y) + 0.5f - py);
            // The edge fades over one pixel. With size 96 and radius 40, the leftmost pixel of a
            // middle row lies 39.5 away and gets 0.5, while the corner pixel lies about 55.9 away
            // and gets 0.
            float a = std::clamp(radius - d, 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y) * size + x] = {255, 255, 255, Color::ToByte(a)};
        }
    }
    texture->SetPixels32(pixels);
    texture->SetName("Rounded Square");
    return texture;
}

SpriteRenderer* AddSprite(const char* name, const std::shared_ptr<Sprite>& sprite, Vector3 position, Vector3 scale,
                          Color color, int order) {
    auto* object = SceneObject::Create(name);
    object->transform().SetLocalPosition(position);
    object->transform().SetLocalScale(scale);
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

void BuildStartScene(Scene&) {
    SceneObject::Create("Frame Logger")->AddComponent<FrameLogger>();

    // 10.8 units across the height: 100 pixels per unit on a 1080-pixel screen.
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.4f;
    camera->backgroundColor = Color::FromBytes(150, 210, 245);

    // Pixels per unit equal the texture size for all three discs, so each is one unit wide and its
    // scale reads as its diameter in units.
    auto disc = Sprite::Create(MakeDisc(256, 3), 256);
    auto glow = Sprite::Create(MakeDisc(256, 110), 256);
    auto hill = Sprite::Create(MakeDisc(512, 1.5f), 512);
    // The 44-pixel borders exceed the 40-pixel radius, so the arcs stay out of the stretched part,
    // which is the 8 pixels left in the middle.
    auto rounded = Sprite::Create(MakeRoundedSquare(96, 40), {0, 0, 96, 96}, {0.5f, 0.5f}, 100, {44, 44, 44, 44});
    auto body = Sprite::Create(MakeRoundedSquare(48, 14), {0, 0, 48, 48}, {0.5f, 0.5f}, 100, {16, 16, 16, 16});

    AddSprite("Sun Glow", glow, {-6.2f, 3.4f, 0}, {3.6f, 3.6f, 1}, Color::FromBytes(255, 240, 150, 200), 0);
    // Bob goes on the sun alone; the glow behind it stays still.
    AddSprite("Sun", disc, {-6.2f, 3.4f, 0}, {1.9f, 1.9f, 1}, Color::FromBytes(255, 214, 64), 1)
        ->sceneObject()
        .AddComponent<Bob>()
        ->amplitude = 0.08f;
    // Mostly below the view: the center at -9.5 plus half of 12 puts the top at -3.5, 1.9 units
    // above the lower edge at -5.4.
    AddSprite("Far Hill", hill, {5.5f, -9.5f, 0}, {16, 12, 1}, Color::FromBytes(120, 200, 110), 2);
    AddSprite("Near Hill", hill, {-4.5f, -10.5f, 0}, {18, 12, 1}, Color::FromBytes(90, 180, 90), 3);

    auto* card = AddSprite("Card", rounded, {0, 0.6f, 0}, {1, 1, 1}, Color::FromBytes(255, 252, 240), 4);
    card->SetDrawMode(SpriteDrawMode::Sliced);
    card->SetSize({7.2f, 4.2f});

    const Color crayons[] = {Color::FromBytes(235, 70, 70),  Color::FromBytes(250, 150, 50),
                             Color::FromBytes(250, 215, 60), Color::FromBytes(90, 190, 90),
                             Color::FromBytes(70, 140, 230), Color::FromBytes(160, 100, 210)};
    for (int i = 0; i < 6; ++i) {
        // Six crayons centered on zero, from -2.75 to -2.75 + 1.1 * 5 = 2.75. At 0.8 wide they
        // leave gaps of 0.3.
        auto x = -2.75f + 1.1f * static_cast<float>(i);
        auto* crayon = AddSprite("Crayon", body, {x, 0.4f, 0}, {1, 1, 1}, crayons[i], 5);
        crayon->SetDrawMode(SpriteDrawMode::Sliced);
        crayon->SetSize({0.8f, 2.8f});
        auto* bob = crayon->sceneObject().AddComponent<Bob>();
        // Phases run from 0 to 4.5, less than a full turn of about 6.28, so no two crayons move in
        // step.
        bob->phase = 0.9f * static_cast<float>(i);
        // The body ends at 0.4 + 1.4 = 1.8, so a half-unit disc centered at 1.85 overlaps it and
        // shows as a rounded tip.
        auto* tip = AddSprite("Crayon Tip", disc, {x, 1.85f, 0}, {0.5f, 0.5f, 1}, crayons[i], 6);
        // As a child of the crayon, the tip follows its bobbing without a Bob of its own.
        tip->sceneObject().SetParent(&crayon->sceneObject(), true);
    }
}

} // namespace

void RegisterStartScene() {
    const std::string path = "Scenes/Start.scene";
    SceneManager::SetBuildList({path});
    SceneManager::RegisterScene(path, BuildStartScene);
}

} // namespace App
