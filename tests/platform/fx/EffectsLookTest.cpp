// The look of the effects together: a digit traced with a glowing line on the glow scene's background, the
// dots still to trace, a sparkle trail behind the finger and a star burst where the finger is. The frame
// is written as a PNG (to $CG_LOOK_DIR, or the temporary folder) to be checked by eye; the test checks
// what must be true of any good frame.

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/GlowEffect.h"
#include "platform/fx/LineRenderer.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>

using namespace Platform;
using Platform::Testing::Robot;

namespace {

// Used as a plain index for SetLayer and as the bit 1u << 8 (256) in the mask of layers the effect
// makes glow.
constexpr int GLOW_LAYER = 8;

// A texture that does not load is reported by name. EXPECT does not end the test, so the null
// pointer still goes back to the caller.
std::shared_ptr<Texture2D> Art(const char* name) {
    auto texture = Texture2D::Load(Paths::AssetsPath() / "art" / name);
    EXPECT_TRUE(texture) << name;
    return texture;
}

// Reads only the first line of the first figure of the page, as [x, y] pairs laid on the plane z =
// 0. A missing or malformed page makes the parser throw, which gtest reports as a failure of the
// test.
std::vector<Vector3> FigurePoints(const char* page) {
    std::ifstream file(Paths::AssetsPath() / "pages" / "numbers" / page);
    auto json = nlohmann::json::parse(file);
    std::vector<Vector3> points;
    for (const auto& p : json["figures"][0]["lines"][0]) {
        points.push_back({p[0].get<float>(), p[1].get<float>(), 0});
    }
    return points;
}

// Makes a new material on each call, so the trail and the stars hold separate ones with their own
// texture.
std::shared_ptr<Material> Additive(std::shared_ptr<Texture> texture) {
    auto material = std::make_shared<Material>("Additive");
    material->mainTexture = std::move(texture);
    material->blend = BlendMode::Additive;
    return material;
}

} // namespace

TEST(EffectsLook, StarBurstAndGlowingTracedLine) {
    Robot robot(960, 540);
    auto* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->transform().SetPosition({0, 0, -100});
    auto* camera = cameraObject->AddComponent<Camera>();
    // This is half the height in world units: 2048 units over 540 pixels is about 3.8 units per
    // pixel.
    camera->orthographicSize = 1024; // the 2048-unit canvas fills the height

    auto background = SceneObject::Create("Background")->AddComponent<SpriteRenderer>();
    background->SetSprite(Sprite::Create(Art("background_glow.png"), 1080.0f / 2048.0f));
    // The sorting orders build the picture up from the back: background -10, glow 5, sparkles 8,
    // stars 9. The line and the dots keep the default order.
    background->SetSortingOrder(-10);

    std::vector<Vector3> figure = FigurePoints("numbers-2.json");
    // Guards the indexing below. With the smallest figure allowed, 21 points, traced is 14, so
    // both figure[2] and traced - 6 = 8 lie on the traced part.
    ASSERT_GT(figure.size(), 20u);
    std::size_t traced = figure.size() * 2 / 3;

    auto* line = SceneObject::Create("Traced")->AddComponent<LineRenderer>();
    // The line takes the points before index traced and the dots start at that index, so no point
    // is shown as both.
    line->SetPositions(std::span(figure.data(), traced));
    line->SetWidth(70, 50);
    line->SetColors(Color{0.45f, 1, 0.5f, 1}, Color{0.8f, 1, 0.4f, 1});
    line->SetLayer(GLOW_LAYER);

    auto dotTexture = Art("glow_dot.png");
    for (std::size_t i = traced; i < figure.size(); ++i) {
        auto* dot = SceneObject::Create("Dot");
        dot->transform().SetPosition(figure[i]);
        auto* sprite = dot->AddComponent<SpriteRenderer>();
        sprite->SetSprite(Sprite::Create(dotTexture, 1.0f));
        sprite->SetColor(Color{0.6f, 1, 0.6f, 0.9f});
    }

    auto* glow = SceneObject::Create("Glow")->AddComponent<GlowEffect>();
    glow->layers = 1u << GLOW_LAYER;
    // In order: threshold, intensity and blur radius.
    glow->settings = {0.2f, 1.6f, 28};
    glow->SetSortingOrder(5);
    // The glow picture sits on the layer it lights, so a view that leaves the layer out loses the
    // glow together with the line.
    glow->SetLayer(GLOW_LAYER);

    Vector3 finger = figure[traced - 1];
    auto* trail = SceneObject::Create("Trail")->AddComponent<ParticleSystem>();
    // A fixed seed keeps the sparkles the same from run to run; the stars below get one for the
    // same reason.
    trail->useAutoRandomSeed = false;
    trail->randomSeed = 3;
    // In world space the sparkles stay where they were born while the emitter moves on, which is
    // what makes a trail.
    trail->main.simulationSpace = ParticleSimulationSpace::World;
    trail->main.startLifetime = {0.3f, 0.6f};
    trail->main.startSpeed = {10, 60};
    trail->main.startSize = {20, 50};
    trail->main.startRotation = {0, 360};
    trail->main.startColor = MinMaxColor(Color{1, 1, 0.7f, 1}, Color{0.7f, 1, 1, 1});
    trail->shape.type = ParticleShapeType::Circle;
    trail->shape.radius = 15;
    trail->emission.rateOverTime = 120;
    trail->colorOverLifetime.enabled = true;
    trail->colorOverLifetime.color = Gradient{{0, Color::White()}, {1, Color{1, 1, 1, 0}}};
    trail->SetSharedMaterial(Additive(Art("particle_sparkle.png")));
    trail->SetSortingOrder(8);

    auto* burst = SceneObject::Create("Stars")->AddComponent<ParticleSystem>();
    burst->useAutoRandomSeed = false;
    burst->randomSeed = 42;
    burst->main.looping = false;
    burst->main.duration = 1;
    // Without this the burst would go off at the origin during the frames that move the trail.
    burst->main.playOnAwake = false;
    burst->main.simulationSpace = ParticleSimulationSpace::World;
    burst->main.startLifetime = {0.6f, 1.0f};
    burst->main.startSpeed = {700, 1500};
    burst->main.startSize = {70, 150};
    burst->main.startRotation = {0, 360};
    burst->main.startColor = MinMaxColor(Color{1, 0.85f, 0.2f, 1}, Color{1, 0.5f, 0.3f, 1});
    burst->main.gravityModifier = 40;
    burst->shape.type = ParticleShapeType::Circle;
    burst->shape.radius = 20;
    burst->emission.rateOverTime = 0;
    // Time 0, 36 stars, one cycle; the interval has no effect with a single cycle.
    burst->emission.bursts = {{0, 36, 1, 0.01f}};
    burst->rotationOverLifetime.enabled = true;
    burst->rotationOverLifetime.angularVelocity = {-180, 180};
    burst->sizeOverLifetime.enabled = true;
    burst->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.3f);
    burst->colorOverLifetime.enabled = true;
    // Stars stay fully opaque until 0.6 of their life. The shortest lived, at 0.6 s, is only
    // halfway after the 0.3 s stepped below, so none has begun to fade when the frame is read.
    burst->colorOverLifetime.color = Gradient{{0, Color::White()}, {0.6f, Color::White()}, {1, Color{1, 1, 1, 0}}};
    burst->SetSharedMaterial(Additive(Art("particle_star.png")));
    burst->SetSortingOrder(9);

    // The finger runs along the last traced stretch with the trail behind it, then the stars burst there.
    for (std::size_t i = traced - 6; i < traced; ++i) {
        // One frame per point gives the trail a path to spread its births along; the last point
        // visited is finger.
        trail->transform().SetPosition(figure[i]);
        robot.StepFrames(1);
    }
    // The move has to come before the stars are born, as world space particles do not follow the
    // emitter afterwards.
    burst->transform().SetPosition(finger);
    burst->Play();
    robot.StepSeconds(0.3);

    const char* dir = std::getenv("CG_LOOK_DIR");
    auto path = (dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path()) / "cg-effects-look.png";
    // Saved ahead of the pixel checks, so the picture is there to look at even when one of them
    // fails.
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Effects look written to %s\n", path.string().c_str());

    // Reads the frame at a world point, cutting the screen position down to whole pixels.
    auto screen = [&](Vector3 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return robot.ReadPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    Color32 sky = screen({-900, -900, 0});
    Color32 onLine = screen(figure[2]);
    EXPECT_GT(onLine.g, 230) << "the traced line is bright green";
    // Beside the line (beyond its half width of 35 units) the glow lifts the dark background.
    Color32 beside = screen(figure[2] + Vector3{-60, 0, 0});
    EXPECT_GT(beside.g, sky.g + 20) << "the line glows";
    // The shortest life is twice the time stepped, so all 36 stars must still be there.
    EXPECT_EQ(burst->particleCount(), 36);
    int lit = 0;
    for (const auto& star : burst->particles()) {
        Color32 c = screen(star.position);
        // A star counts when red is strong and at least equal to blue at its centre; 25 of the 36
        // are enough.
        lit += c.r > 200 && c.r >= c.b ? 1 : 0;
    }
    EXPECT_GT(lit, 24) << "most stars show warm and bright";
}
