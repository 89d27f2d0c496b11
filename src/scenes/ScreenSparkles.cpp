/*
 * Creates two star systems under one root and hands them to a ScreenParticles component there,
 * which works them from then on. The trail loops and gives off stars steadily, while the burst is
 * a single short shower that waits to be played. Both get the caller's sorting order, so they
 * share one layer.
 */
#include "scenes/ScreenSparkles.h"

#include "scenes/StarParticles.h"

#include "audio/ScreenParticles.h"

#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"

namespace Scenes {

using namespace Platform;

namespace {

// Warm, saturated colors: the menus are light, and white sparkles vanish on their sky.
constexpr Color GOLD{1, 0.68f, 0.1f, 1};
constexpr Color MAGENTA{0.93f, 0.25f, 0.65f, 1};

} // namespace

Coloring1::Utils::Particles::ScreenParticles* AddScreenSparkles(int sortingOrder) {
    auto* root = SceneObject::Create("Screen Particles");

    // At 60 stars a second living 0.6 seconds at most, about 36 are alive at once, well under the
    // limit of 120. They drift less than half a unit (0.8 * 0.6 = 0.48), which keeps the trail
    // narrow.
    auto* trail = AddStarParticles(*SceneObject::Create("Finger Trail", root), "Finger Trail",
                                   {.looping = true,
                                    .lifetime = {0.35f, 0.6f},
                                    .speed = {0.2f, 0.8f},
                                    .size = {0.2f, 0.4f},
                                    .color = MinMaxColor(GOLD, MAGENTA),
                                    .maxParticles = 120,
                                    .radius = 0.12f,
                                    .rate = 60,
                                    .endSize = 0.2f,
                                    .fadeFrom = 0.5f});
    trail->SetSortingOrder(sortingOrder);

    // Not looping, so AddStarParticles leaves it idle until it is played. One burst has at most 14
    // stars, so the limit of 30 has room for two that overlap. The fastest fly up to 3.5 * 0.7 =
    // 2.45 units.
    auto* burst = AddStarParticles(*SceneObject::Create("Touch Burst", root), "Touch Burst",
                                   {.duration = 0.1f,
                                    .lifetime = {0.4f, 0.7f},
                                    .speed = {1.5f, 3.5f},
                                    .size = {0.3f, 0.55f},
                                    .color = MinMaxColor(GOLD, MAGENTA),
                                    .maxParticles = 30,
                                    .radius = 0.1f,
                                    .bursts = {{0, {10, 14}, 1, 0.01f}},
                                    .endSize = 0.2f,
                                    .fadeFrom = 0.5f});
    burst->SetSortingOrder(sortingOrder);

    auto* particles = root->AddComponent<Coloring1::Utils::Particles::ScreenParticles>();
    particles->_particle = trail;
    // The trail's own transform, not the root's: moving it shifts where new stars are born and
    // leaves the burst's place alone.
    particles->_particleTransform = &trail->transform();
    particles->_clickParticle = burst;
    return particles;
}

} // namespace Scenes
