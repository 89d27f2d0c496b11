#pragma once
// Star particles of the scenes (the page's big stars, rewards, the finger sparkles): stars of the star art
// born in a small circle, in world space, at any angle, flying out, and shrinking and fading at the end of
// their life. The scenes differ only in the numbers below.

#include "platform/fx/ParticleSystem.h"
#include "platform/render/Rasterizer.h"

#include <string>
#include <vector>

namespace Scenes {

struct StarParticlesLook {
    bool looping = false; // not looping: waits to be played, for `duration` seconds
    float duration = 5;
    Platform::MinMaxFloat lifetime{};
    Platform::MinMaxFloat speed{};
    Platform::MinMaxFloat size{};
    Platform::MinMaxColor color{};
    float gravity = 0;
    int maxParticles = 1000;
    float radius = 1;
    float rate = 0; // per second
    std::vector<Platform::ParticleBurst> bursts{};
    float spin = 0;     // degrees per second, drawn between -spin and spin; 0: they keep their angle
    float endSize = 1;  // share of the start size at the end of the life
    float fadeFrom = 1; // share of the life from which they fade out
    Platform::BlendMode blend = Platform::BlendMode::Normal; // of their material
};

// The system on `object`, with a material of the star art named `material`.
Platform::ParticleSystem* AddStarParticles(Platform::SceneObject& object, const std::string& material,
                                           const StarParticlesLook& look);

} // namespace Scenes
