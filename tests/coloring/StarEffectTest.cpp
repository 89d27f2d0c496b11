/*
 * Tests the star bursts that appear where a brush stroke ends. Strokes arrive through the canvas
 * input's OnDrawEnd, while static events of the brush tool and the scroll panel choose the color
 * and pattern of the stars to come. The effect keeps its bursts in a pool that is filled up front,
 * grows when strokes overlap and takes finished bursts back. Bursts finish in engine time, so the
 * tests step the clock to free them.
 */
#include "coloring/Effects/StarEffect.h"
#include "coloring/Tools/BrushTool.h"
#include "coloring/Tools/CustomScrollRect.h"
#include "coloring/Tools/PropertyContainer.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/paint/CanvasInput.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace Platform;
using Coloring1::Coloring::Tools::Brush::BrushTool;
using Coloring1::Coloring::Tools::ScrollPanel::CustomScrollRect;
using Coloring1::Coloring::Tools::ScrollPanel::PropertyContainer;
using Coloring1::Paintingzone::StarEffect;

namespace {

struct StarEffectTest : testing::Test {
    void SetUp() override { Make(3); }

    // Can be called again after Engine::Reset to get another pool size. It replaces the texture,
    // input and effect, so pointers taken earlier must not be used afterwards.
    void Make(int capacity) {
        starTexture = std::make_shared<Texture2D>(4, 4);
        starTexture->Fill({255, 255, 255, 255});
        // This one clear corner later proves that a pattern was cut to the star's shape: the cut
        // must be transparent here too.
        starTexture->SetPixel(0, 0, {255, 255, 255, 0}); // outside the star
        input = SceneObject::Create("Canvas")->AddComponent<Paint::CanvasInput>();
        auto* object = SceneObject::Create("Stars");
        object->SetActive(false); // set up as a scene builder does, before Awake
        stars = object->AddComponent<StarEffect>();
        // Has to be set before activation, because the pool is already full when the first test
        // looks, before any stroke.
        stars->_poolCapacity = capacity;
        stars->_canvasInput = input;
        auto texture = starTexture;
        // Captures its own copy of the texture pointer, so the template keeps using this texture
        // even after Make has put a new one into starTexture.
        stars->_starParticle = Prefab{"Burst", [texture](SceneObject& root) {
                                          auto* burst = root.AddComponent<ParticleSystem>();
                                          burst->main.looping = false;
                                          // Stars leave within 0.1 seconds and live for 0.5, so a
                                          // burst is over after 0.6 at the latest. The steps of
                                          // 0.7 and 1.0 seconds rely on that, and so do the
                                          // strokes 0.05 apart that are meant to overlap.
                                          burst->main.duration = 0.1f;
                                          burst->main.startLifetime = 0.5f;
                                          burst->useAutoRandomSeed = false;
                                          burst->randomSeed = 7;
                                          burst->emission.rateOverTime = 0;
                                          burst->emission.bursts = {{0, 8, 1, 0.01f}};
                                          auto material = std::make_shared<Material>("Stars");
                                          material->mainTexture = texture;
                                          burst->SetSharedMaterial(material);
                                      }};
        object->SetActive(true);
    }
    void TearDown() override { Engine::Reset(); }

    void Stroke(Vector2 end = {0, 0}) { input->OnDrawEnd.Invoke(end); }

    // The burst of the last stroke: the one played most recently is the youngest.
    ParticleSystem* LastBurst() {
        ParticleSystem* last = nullptr;
        for (auto* child : stars->sceneObject().Children()) {
            auto* burst = child->GetComponent<ParticleSystem>();
            // Bursts that have stopped are skipped, since they say nothing about the last stroke.
            // On equal times the later child wins, and the result is null when nothing plays.
            if (burst->isPlaying() && (!last || burst->time() <= last->time())) {
                last = burst;
            }
        }
        return last;
    }

    // Without a pattern both texture fields stay null, which makes it a plain color entry.
    PropertyContainer* Entry(Color color, std::shared_ptr<Texture2D> pattern = nullptr) {
        auto* entry = SceneObject::Create("Entry")->AddComponent<PropertyContainer>();
        entry->_color = color;
        entry->_texture2D = pattern;
        entry->_texture = pattern;
        return entry;
    }

    std::shared_ptr<Texture2D> starTexture;
    Paint::CanvasInput* input = nullptr;
    StarEffect* stars = nullptr;
};

} // namespace

TEST_F(StarEffectTest, QuickStrokesReuseTheWarmBurstsAndAnOverlappingOneAddsOne) {
    EXPECT_EQ(stars->BurstCount(), 3u);
    EXPECT_EQ(stars->IdleCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        Stroke({static_cast<float>(i), 0});
        // Three strokes take 0.15 seconds in all, less than a star lives, so no burst is back in
        // time for the next stroke.
        Engine::Step(0.05);
    }
    EXPECT_EQ(stars->BurstCount(), 3u) << "the three warm bursts";
    EXPECT_EQ(stars->IdleCount(), 0u);
    Stroke();
    EXPECT_EQ(stars->BurstCount(), 4u) << "a fourth overlapping burst grows the pool";

    Engine::Step(1.0);
    EXPECT_EQ(stars->IdleCount(), 4u) << "finished bursts come back";
    // Four strokes with no time between them need four bursts at once, which the grown pool must
    // supply.
    for (int i = 0; i < 4; ++i) {
        Stroke();
    }
    EXPECT_EQ(stars->BurstCount(), 4u) << "no new burst once the pool has grown";
}

TEST_F(StarEffectTest, StrokeEndPlacesTheBurstInFrontOfThePage) {
    Stroke({1.5f, -2});
    auto* burst = LastBurst();
    ASSERT_NE(burst, nullptr);
    Vector3 at = burst->transform().Position();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.y, -2);
    EXPECT_FLOAT_EQ(at.z, StarEffect::BURST_Z);
}

TEST_F(StarEffectTest, EntriesSetTheColorAndPatternOfTheNextStars) {
    // SetUp has already built a pool of three, so that scene is dropped before the smaller one is
    // made.
    Engine::Reset();
    Make(2); // two bursts take turns, so every burst meets entries of both kinds
    const Color red{1, 0, 0, 1};
    const Color blue{0, 0, 1, 1};
    const Color bucket{0.2f, 0.8f, 0.3f, 1};
    auto dots = std::make_shared<Texture2D>(8, 8);
    dots->Fill({40, 80, 200, 255});

    struct Step {
        const char* what;
        std::function<void()> choose;
        Color color;
        bool pattern;
    };
    // The order matters. The bucket has to follow a pattern to show that it keeps it, and a plain
    // color has to follow to show that it drops it. With two bursts taking turns, one gets the
    // first, third and fifth steps and the other the rest, so each has to switch between plain and
    // patterned stars.
    const std::vector<Step> steps = {
        {"a strip color", [&] { CustomScrollRect::OnPropertyChanged.Invoke(Entry(red)); }, red, false},
        {"a pattern entry", [&] { BrushTool::OnPropertyChanged.Invoke(Entry(blue, dots)); }, blue, true},
        {"a bucket keeps the pattern",
         [&] {
             // The stars must take the first color, not the gray in the list.
             stars->SetColorStar(bucket, {Platform::Color{0.5f, 0.5f, 0.5f, 1}}, 1);
         },
         bucket, true},
        {"a plain color after a pattern", [&] { CustomScrollRect::OnPropertyChanged.Invoke(Entry(red)); }, red, false},
        {"a pattern again", [&] { BrushTool::OnPropertyChanged.Invoke(Entry(blue, dots)); }, blue, true},
        {"no entry", [&] { BrushTool::OnPropertyChanged.Invoke(nullptr); }, Color::White(), false},
    };
    // Holds the first cut through both rounds. Later pattern steps must return this very texture,
    // even after plain colors in between.
    std::shared_ptr<Texture2D> firstCut;
    // Each stroke's burst has finished before the next, so it comes back showing an earlier step.
    for (int round = 0; round < 2; ++round) {
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.choose();
            Stroke();
            auto* burst = LastBurst();
            ASSERT_NE(burst, nullptr);
            EXPECT_EQ(stars->BurstCount(), 2u);
            EXPECT_EQ(burst->main.startColor.min, step.color);
            if (step.pattern) {
                auto cut = std::dynamic_pointer_cast<Texture2D>(stars->patternStars());
                ASSERT_NE(cut, nullptr);
                EXPECT_EQ(burst->material().mainTexture, cut) << "the pattern, cut to the stars' shape";
                // Pixel (2, 2) lies inside the star and shows the pattern's color, while (0, 0) is
                // the clear corner of the star texture.
                EXPECT_EQ(cut->GetPixel(2, 2), (Color32{40, 80, 200, 255}));
                EXPECT_EQ(cut->GetPixel(0, 0).a, 0);
                if (!firstCut) {
                    firstCut = cut;
                }
                EXPECT_EQ(cut, firstCut) << "cut once per pattern";
            } else {
                EXPECT_EQ(burst->material().mainTexture, starTexture) << "the template's own stars";
            }
            // Long enough for the burst to end and return to the pool, which keeps the count at
            // two.
            Engine::Step(0.7);
        }
    }
}

TEST_F(StarEffectTest, NoEventsReachADisabledEffect) {
    stars->SetEnabled(false);
    CustomScrollRect::OnPropertyChanged.Invoke(Entry(Color{1, 0, 0, 1}));
    Stroke();
    // A full pool shows that the stroke was ignored, and the white below shows that the red entry
    // was too.
    EXPECT_EQ(stars->IdleCount(), 3u);
    EXPECT_EQ(stars->color(), Color::White());
}
