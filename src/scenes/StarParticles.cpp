/*
 * Turns a StarParticlesLook into a configured ParticleSystem on the given object. Most numbers are
 * copied straight over; looping also decides whether the system starts by itself, and the size and
 * color curves are worked out from endSize and fadeFrom.
 */
#include "scenes/StarParticles.h"

#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Gradient.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/tween/AnimationCurve.h"

namespace Scenes {

using namespace Platform;

ParticleSystem* AddStarParticles(SceneObject& object, const std::string& material, const StarParticlesLook& look) {
    auto* stars = object.AddComponent<ParticleSystem>();
    stars->main.looping = look.looping;
    stars->main.duration = look.duration;
    stars->main.playOnAwake = look.looping;
    // In world space, stars already born stay where they are when the object moves; this is what
    // makes a moving emitter leave a trail.
    stars->main.simulationSpace = ParticleSimulationSpace::World;
    stars->main.startLifetime = look.lifetime;
    stars->main.startSpeed = look.speed;
    stars->main.startSize = look.size;
    stars->main.startRotation = {0, 360};
    stars->main.startColor = look.color;
    stars->main.gravityModifier = look.gravity;
    stars->main.maxParticles = look.maxParticles;
    stars->shape.type = ParticleShapeType::Circle;
    stars->shape.radius = look.radius;
    stars->emission.rateOverTime = look.rate;
    stars->emission.bursts = look.bursts;
    if (look.spin != 0) {
        stars->rotationOverLifetime.enabled = true;
        // Each star draws its own speed, so a spin of 90 turns some one way and some the other, by
        // up to 90 degrees a second.
        stars->rotationOverLifetime.angularVelocity = {-look.spin, look.spin};
    }
    stars->sizeOverLifetime.enabled = true;
    // Runs from the full start size at birth to endSize at death: a star born at 0.4 with endSize
    // 0.2 ends at 0.08.
    stars->sizeOverLifetime.size = AnimationCurve::Linear(0, 1, 1, look.endSize);
    stars->colorOverLifetime.enabled = true;
    // White leaves the start color as it is, so only the alpha changes. With fadeFrom 0.5, a star
    // living 0.6 seconds begins to fade after 0.3.
    stars->colorOverLifetime.color =
        Gradient{{0, Color::White()}, {look.fadeFrom, Color::White()}, {1, Color{1, 1, 1, 0}}};
    // Without the texture no material is set here, but the system is still returned, so callers
    // get a pointer either way.
    if (auto texture = Texture2D::Load(Paths::AssetsPath() / "art" / "particle_star.png")) {
        auto shared = std::make_shared<Material>(material);
        shared->mainTexture = std::move(texture);
        shared->blend = look.blend;
        stars->SetSharedMaterial(std::move(shared));
    }
    return stars;
}

} // namespace Scenes
