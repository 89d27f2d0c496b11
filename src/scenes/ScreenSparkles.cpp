#include "scenes/ScreenSparkles.h"

#include "audio/ScreenParticles.h"

#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Gradient.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/tween/AnimationCurve.h"

namespace Scenes {

using namespace Platform;

namespace {

// Warm, saturated colors: the menus are light, and white sparkles vanish on their sky.
constexpr Color GOLD{1, 0.68f, 0.1f, 1};
constexpr Color MAGENTA{0.93f, 0.25f, 0.65f, 1};

std::shared_ptr<Material> Stars(const char* name) {
    auto texture = Texture2D::Load(Paths::AssetsPath() / "art" / "particle_star.png");
    if (!texture) {
        return nullptr;
    }
    auto material = std::make_shared<Material>(name);
    material->mainTexture = std::move(texture);
    return material;
}

void FadeAndShrink(ParticleSystem& particles) {
    particles.sizeOverLifetime.enabled = true;
    particles.sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, 0.2f);
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.color = Gradient{{0, Color::White()}, {0.5f, Color::White()}, {1, Color{1, 1, 1, 0}}};
}

} // namespace

Coloring1::Utils::Particles::ScreenParticles* AddScreenSparkles(int sortingOrder) {
    auto* root = SceneObject::Create("Screen Particles");

    auto* trail = SceneObject::Create("Finger Trail", root)->AddComponent<ParticleSystem>();
    trail->main.looping = true;
    trail->main.startLifetime = {0.35f, 0.6f};
    trail->main.startSpeed = {0.2f, 0.8f};
    trail->main.startSize = {0.2f, 0.4f};
    trail->main.startRotation = {0, 360};
    trail->main.startColor = MinMaxColor(GOLD, MAGENTA);
    trail->main.simulationSpace = ParticleSimulationSpace::World;
    trail->main.maxParticles = 120;
    trail->shape.type = ParticleShapeType::Circle;
    trail->shape.radius = 0.12f;
    trail->emission.rateOverTime = 60;
    FadeAndShrink(*trail);
    if (auto material = Stars("Finger Trail")) {
        trail->SetSharedMaterial(std::move(material));
    }
    trail->SetSortingOrder(sortingOrder);

    auto* burst = SceneObject::Create("Touch Burst", root)->AddComponent<ParticleSystem>();
    burst->main.looping = false;
    burst->main.duration = 0.1f;
    burst->main.playOnAwake = false;
    burst->main.startLifetime = {0.4f, 0.7f};
    burst->main.startSpeed = {1.5f, 3.5f};
    burst->main.startSize = {0.3f, 0.55f};
    burst->main.startRotation = {0, 360};
    burst->main.startColor = MinMaxColor(GOLD, MAGENTA);
    burst->main.simulationSpace = ParticleSimulationSpace::World;
    burst->main.maxParticles = 30;
    burst->shape.type = ParticleShapeType::Circle;
    burst->shape.radius = 0.1f;
    burst->emission.rateOverTime = 0;
    burst->emission.bursts = {{0, {10, 14}, 1, 0.01f}};
    FadeAndShrink(*burst);
    if (auto material = Stars("Touch Burst")) {
        burst->SetSharedMaterial(std::move(material));
    }
    burst->SetSortingOrder(sortingOrder);

    auto* particles = root->AddComponent<Coloring1::Utils::Particles::ScreenParticles>();
    particles->_particle = trail;
    particles->_particleTransform = &trail->transform();
    particles->_clickParticle = burst;
    return particles;
}

} // namespace Scenes
