// The screen is drawn again only where its display list changed. What matters: the frame then has the
// bytes of a frame drawn whole, after any kind of change, and an unchanged screen draws nothing.

#include "RenderTestScene.h"

#include "platform/core/Engine.h"
#include "platform/render/Display.h"
#include "platform/render/DisplayList.h"
#include "platform/render/Material.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

using namespace RenderTest;
using Platform::Testing::Robot;

namespace {

// Every texel different, so a sample taken from the wrong place shows.
std::shared_ptr<Texture2D> GradientTexture(int w, int h) {
    auto texture = std::make_shared<Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The divisions need a width and height of at least 2. Alpha starts at 128 and stays
            // below 255 for widths up to 127, so the textures made here are partly see-through and
            // a wrong drawing order or a double draw changes the bytes too.
            texture->SetPixel(x, y,
                              {static_cast<std::uint8_t>(x * 255 / (w - 1)),
                               static_cast<std::uint8_t>(y * 255 / (h - 1)),
                               static_cast<std::uint8_t>((x * 7 + y * 13) % 256), static_cast<std::uint8_t>(128 + x)});
        }
    }
    texture->Apply();
    return texture;
}

// Sizes are compared first so that no row is read past its end. Four bytes a pixel assumes 32-bit
// images, and going through Row() leaves open how rows are laid out in memory.
bool SameBytes(const Image& a, const Image& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int row = 0; row < a.height(); ++row) {
        if (std::memcmp(a.Row(row), b.Row(row), static_cast<std::size_t>(a.width()) * 4) != 0) {
            return false;
        }
    }
    return true;
}

// Overlapping regions count twice, so the sum is never less than the number of pixels covered.
long long Area(const std::vector<RectInt>& regions) {
    long long area = 0;
    for (const auto& r : regions) {
        area += static_cast<long long>(r.width) * r.height;
    }
    return area;
}

// Whether every pixel of `box` lies in one of `regions`.
bool Covered(const std::vector<RectInt>& regions, RectInt box) {
    // Tests pixel by pixel, so several regions may cover the box between them. The right and upper
    // limits are exclusive, and an empty box counts as covered.
    for (int y = box.y; y < box.yMax(); ++y) {
        for (int x = box.x; x < box.xMax(); ++x) {
            bool in = std::any_of(regions.begin(), regions.end(), [&](const RectInt& r) {
                return x >= r.x && x < r.xMax() && y >= r.y && y < r.yMax();
            });
            if (!in) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// Applies one change after another to the same scene and steps a frame after each. The frame on
// display, patched only in its changed regions, is then compared byte for byte with a reference
// drawn whole by RenderWithout(0). Fractional positions, odd angles and blending are there because
// rounding that depends on where a region starts would show up first in them.
TEST(ChangedRegions, ARedrawnRegionHasTheBytesOfAWholeFrame) {
    Robot robot(160, 120);
    PixelCamera(120, Color{0.2f, 0.3f, 0.4f, 1});
    auto gradient = GradientTexture(24, 16);
    // Under everything, stretched and turned a little: a region cuts its rows far from where they start.
    auto* under = AddSprite(UnitSprite(GradientTexture(24, 16)), {3.3f, -1.7f, 0}, -1);
    under->transform().SetLocalEulerAngles({0, 0, 4});
    under->transform().SetLocalScale({6.1f, 6.7f, 1});
    auto* turned = AddSprite(UnitSprite(gradient), {-30.3f, 10.6f, 0}, 1);
    turned->transform().SetLocalEulerAngles({0, 0, 33});
    turned->transform().SetLocalScale({1.7f, 1.3f, 1});
    auto* glow = AddSprite(UnitSprite(gradient), {-20, 5, 0}, 2);
    glow->material().blend = BlendMode::Additive;
    auto* plain = AddSprite(UnitSprite(gradient), {20, -10, 0}, 0);        // one texel per pixel
    auto* edge = AddSprite(UnitSprite(gradient), {-79.5f, -59.25f, 0}, 3); // half off the screen
    edge->transform().SetLocalScale({2.5f, 2.5f, 1});
    // Small sprites all over the screen, like a burst of particles.
    std::vector<SpriteRenderer*> burst;
    auto small = SolidTexture(3, 3, {255, 220, 0, 230});
    // The multipliers share no factor with the moduli, so the sprites scatter without repeating a
    // column or a row. For i = 5, 185 % 150 = 35 gives x = -40.3 and 115 % 110 = 5 gives y =
    // -50.7; the results stay within the 160x120 view.
    for (int i = 0; i < 14; ++i) {
        burst.push_back(
            AddSprite(UnitSprite(small),
                      {-75.3f + static_cast<float>(i * 37 % 150), -55.7f + static_cast<float>(i * 23 % 110), 0}, 6));
    }
    robot.StepFrames(1);
    // The starting frame must already match the reference, otherwise a later mismatch could not be
    // blamed on the change just made.
    ASSERT_TRUE(SameBytes(Display::Frame(), Display::RenderWithout(0)));

    // Filled in by the change that adds a sprite and used by the one that destroys it, so the
    // first must run before the second.
    SpriteRenderer* added = nullptr;
    struct Change {
        const char* name;
        std::function<void()> apply;
        // The regions around 14 scattered sprites, old and new places together, may add up to the
        // whole screen, so only the bytes are checked for such a change.
        bool mayCoverAll = false; // on a screen this small
    };
    // The changes build on each other and their order matters: the sprite is shown again after
    // being hidden, and the swap puts the glow, at order 2 until then, below the turned sprite at
    // order 1.
    const Change changes[] = {
        {"moved by a fraction of a pixel",
         [&] {
             turned->transform().SetPosition({-29.9f, 11.1f, 0});
         }},
        {"turned",
         [&] {
             turned->transform().SetLocalEulerAngles({0, 0, 71});
         }},
        {"tinted",
         [&] {
             glow->SetColor({1, 0.5f, 0.25f, 0.8f});
         }},
        {"texture pixels changed",
         [&] {
             gradient->SetPixel(3, 3, {255, 255, 255, 255});
             gradient->Apply();
         }},
        {"hidden", [&] { plain->sceneObject().SetActive(false); }},
        {"shown again", [&] { plain->sceneObject().SetActive(true); }},
        {"added between others",
         [&] {
             added = AddSprite(UnitSprite(SolidTexture(6, 6, {0, 255, 0, 200})), {-25, 8, 0}, 1);
         }},
        {"drawing order swapped", [&] { glow->SetSortingOrder(0); }},
        {"moved off the screen edge",
         [&] {
             edge->transform().SetPosition({-70.25f, -52.5f, 0});
         }},
        {"many small ones moved at once",
         [&] {
             for (auto* sprite : burst) {
                 Vector3 p = sprite->transform().Position();
                 sprite->transform().SetPosition({p.x + 1.3f, p.y - 0.6f, 0});
             }
         },
         true},
        {"destroyed", // it goes at the end of the frame, so the next frame shows the change
         [&] {
             Platform::Destroy(&added->sceneObject());
             robot.StepFrames(1);
         }},
    };
    for (const auto& change : changes) {
        change.apply();
        robot.StepFrames(1);
        EXPECT_FALSE(Display::lastRegions.empty()) << change.name;
        if (!change.mayCoverAll) {
            // The whole screen is 19200 pixels. Without this limit, redrawing everything on each
            // change would pass the byte comparison.
            EXPECT_LT(Area(Display::lastRegions), 160LL * 120) << change.name << ": only the change is drawn";
        }
        EXPECT_TRUE(SameBytes(Display::Frame(), Display::RenderWithout(0))) << change.name;
    }

    // Nothing was touched since the last compared frame, so the two display lists are equal.
    robot.StepFrames(1);
    EXPECT_TRUE(Display::lastRegions.empty()) << "an unchanged screen draws nothing";
}

// Writes single texels and small blocks and limits how many pixels may be drawn again. The limits
// tell a redraw of the texel's surroundings from one of the whole sprite: the turned sprite alone
// covers about 122 x 82, close to 9900 pixels, while a texel in the middle may cost 1200 over all
// three sprites that share the picture.
TEST(ChangedRegions, ChangedTexelsRedrawOnlyWhereTheyShow) {
    Robot robot(200, 150);
    PixelCamera(150, Color{0.2f, 0.3f, 0.4f, 1});
    // One picture seen four ways: magnified and turned, shrunk, at one texel per pixel, point-filtered.
    auto picture = GradientTexture(64, 48);
    auto* turned = AddSprite(UnitSprite(picture), {-40.3f, 20.6f, 0}, 1);
    turned->transform().SetLocalEulerAngles({0, 0, 27});
    turned->transform().SetLocalScale({1.9f, 1.7f, 1});
    auto* shrunk = AddSprite(UnitSprite(picture), {60.2f, 40.1f, 0}, 2);
    shrunk->transform().SetLocalScale({0.45f, 0.6f, 1});
    AddSprite(UnitSprite(picture), {60, -40, 0}, 3);
    auto pointPicture = GradientTexture(32, 32);
    pointPicture->SetFilterMode(FilterMode::Point);
    auto* point = AddSprite(UnitSprite(pointPicture), {-60.5f, -45.5f, 0}, 4);
    point->transform().SetLocalScale({1.3f, 1.3f, 1});
    // Clear at the rim, so painting the rim changes how the quad is drawn at its edge.
    auto rimmed = SolidTexture(16, 16, {0, 0, 0, 0});
    rimmed->SetPixel(8, 8, {255, 0, 0, 255});
    AddSprite(UnitSprite(rimmed), {0, -50, 0}, 5)->transform().SetLocalScale({2.3f, 2.3f, 1});
    robot.StepFrames(1);

    const struct {
        const char* name;
        std::function<void()> apply;
        // Compared with the summed area of the regions, so it has to leave room for filtering,
        // which spreads a texel over its neighbours, and for each sprite showing the texture.
        long long most; // pixels drawn again at most
    } changes[] = {
        {"a texel in the middle",
         [&] {
             // There is no Apply() here, yet a redraw is expected: a written texel must show in
             // the next frame without it.
             picture->SetPixel(30, 20, {255, 255, 255, 255});
         },
         1200},
        {"a texel at the corner",
         [&] {
             picture->SetPixel(0, 47, {0, 0, 0, 255});
         },
         1200},
        {"a block at an edge",
         [&] {
             // The 24 colours fill a block 4 wide and 6 high. Its columns 60 to 63 end at the
             // right edge of the 64 wide picture.
             picture->SetPixels32({60, 10, 4, 6}, std::vector<Color32>(24, Color32{9, 200, 9, 255}));
         },
         2500},
        {"two places, applied one after the other",
         [&] {
             // Apply() between the writes makes two separate changes before one frame. Redrawing
             // only for the latest would leave the first texel stale on the screen.
             picture->SetPixel(5, 5, {255, 0, 0, 255});
             picture->Apply();
             picture->SetPixel(6, 7, {0, 0, 255, 255});
         },
         2000},
        {"a point-filtered texel",
         [&] {
             // The sprite is about 42 pixels square, some 1700 in all, so a limit of 400 rules out
             // redrawing it whole.
             pointPicture->SetPixel(10, 10, {255, 255, 255, 255});
         },
         400},
        {"the clear rim painted",
         [&] {
             // The sprite covers about 37 x 37, some 1350 pixels, so this limit allows the whole
             // quad to be drawn again, as its edges may now be drawn differently.
             rimmed->SetPixel(0, 3, {0, 255, 0, 255});
         },
         2000},
        {"more changes than are remembered",
         [&] {
             // Twelve changes, each applied on its own, before a single frame. The limit is the
             // whole screen, so falling back to a larger redraw is accepted as long as the bytes
             // are right.
             for (int i = 0; i < 12; ++i) {
                 picture->SetPixel(i, 40, {255, 255, 0, 255});
                 picture->Apply();
             }
         },
         200LL * 150},
    };
    for (const auto& change : changes) {
        change.apply();
        robot.StepFrames(1);
        EXPECT_FALSE(Display::lastRegions.empty()) << change.name;
        EXPECT_LE(Area(Display::lastRegions), change.most) << change.name;
        EXPECT_TRUE(SameBytes(Display::Frame(), Display::RenderWithout(0))) << change.name;
    }
}

// Compares display lists directly, without a screen or a scene. Two lists are built by hand, and
// Changes() must return regions that hold each difference at both its old and its new place, while
// staying small when the differences are far apart.
TEST(ChangedRegions, ListsGiveTheBoxesOfWhatChanged) {
    Image source(4, 4, TextureFormat::RGBA32);
    auto quad = [&](float x, float y, float size) {
        // The quad holds a pointer to the source image, which therefore has to outlive the lists.
        // Its axes are not turned, so a quad at (10, 10) of size 20 covers exactly the box from 10
        // to 30 both ways.
        BatchQuad q{&source, FilterMode::Bilinear, {}};
        q.quad.origin = {x, y};
        q.quad.axisU = {size, 0};
        q.quad.axisV = {0, size};
        q.quad.u1 = 4;
        q.quad.v1 = 4;
        return q;
    };
    const RectInt whole{0, 0, 400, 300};
    // The stamp stands for the state of the texture's pixels: the same quad with another stamp
    // counts as changed.
    auto list = [&](std::vector<BatchQuad> quads, std::uint64_t stamp = 1) {
        DisplayList l;
        l.AddFill(whole, Color::Black());
        for (const auto& q : quads) {
            l.AddQuad(whole, q, stamp);
        }
        return l;
    };
    auto a = quad(10, 10, 20);
    auto b = quad(15, 15, 20);
    auto far = quad(300, 200, 20);
    auto contains = [](const std::vector<RectInt>& regions, RectInt box) {
        for (const auto& r : regions) {
            // A single region has to hold the whole box, which is stricter than Covered(), where
            // regions may share it.
            if (RectInt::Intersect(r, box) == box) {
                return true;
            }
        }
        return false;
    };

    // The lists are built separately, so they must be compared by content.
    EXPECT_TRUE(DisplayList::Changes(list({a, b, far}), list({a, b, far}), whole).empty());

    // The quads are the same and only their order differs. Where they overlap, from 15 to 30 both
    // ways, the other one is now on top.
    auto swapped = DisplayList::Changes(list({a, b}), list({b, a}), whole);
    EXPECT_TRUE(contains(swapped, {10, 10, 20, 20}) && contains(swapped, {15, 15, 20, 20}));

    auto restamped = DisplayList::Changes(list({a}), list({a}, 2), whole);
    EXPECT_TRUE(contains(restamped, {10, 10, 20, 20})) << "new texture pixels redraw the quads that show them";

    // Each quad moves 2 to the right, so old and new place together cover 22 x 20 = 440 pixels,
    // 880 for both, against a limit of 1800. One box around everything would be 312 x 210, over
    // 65000 pixels.
    auto apart = DisplayList::Changes(list({a, far}), list({quad(12, 10, 20), quad(302, 200, 20)}), whole);
    ASSERT_EQ(apart.size(), 2u) << "two changes far apart are drawn as two regions, not the space between";
    EXPECT_LT(Area(apart), 2LL * 30 * 30);

    // A burst of small quads all over a big screen: drawn as cells around them, not as the box around all.
    const RectInt big{0, 0, 1600, 1000};
    auto bigList = [&](const std::vector<BatchQuad>& quads) {
        DisplayList l;
        l.AddFill(big, Color::Black());
        for (const auto& q : quads) {
            l.AddQuad(big, q, 1);
        }
        return l;
    };
    std::vector<BatchQuad> burst;
    std::vector<BatchQuad> moved;
    for (int i = 0; i < 20; ++i) {
        // Spreads the quads over the screen while keeping them and their moved copies inside it.
        // For i = 4, 1588 % 1570 = 18 gives x = 28 and 1012 % 970 = 42 gives y = 52.
        auto x = static_cast<float>(10 + i * 397 % 1570);
        auto y = static_cast<float>(10 + i * 253 % 970);
        burst.push_back(quad(x, y, 8));
        moved.push_back(quad(x + 3, y - 2, 8));
    }
    auto scattered = DisplayList::Changes(bigList(burst), bigList(moved), big);
    EXPECT_GT(scattered.size(), 1u);
    // The quads need only 11 x 10 pixels each, 2200 in all. A quarter of the screen leaves room
    // for coarse cells but not for one box around the burst.
    EXPECT_LT(Area(scattered), 1600LL * 1000 / 4);
    for (std::size_t i = 0; i < burst.size(); ++i) {
        auto x = static_cast<int>(burst[i].quad.origin.x);
        auto y = static_cast<int>(burst[i].quad.origin.y);
        // Old and new place together span x to x + 11 and y - 2 to y + 8. One more pixel on each
        // side gives the 13 x 12 box, so that soft edges are redrawn too.
        EXPECT_TRUE(Covered(scattered, {x - 1, y - 3, 13, 12})) << i;
    }

    auto resized = DisplayList::Changes(list({a}), DisplayList(), whole);
    EXPECT_TRUE(contains(resized, whole)) << "a list that lost its fill redraws what the fill covered";
}

TEST(ChangedRegions, AListDrawsAsItsCommandsOneByOne) {
    // Fills that cover some bands whole and others in part, so a band may start at a later fill.
    Image source(8, 8, TextureFormat::RGBA32);
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 8; ++x) {
            source.SetPixel(x, row, {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(row * 30), 90, 200});
        }
    }
    const RectInt whole{0, 0, 300, 200};
    DisplayList list;
    // Each helper below adds one command to the list and the same work to the steps, so steps[i]
    // draws what command i draws. The split test further down relies on that match.
    std::vector<std::function<void(Image&)>> steps;
    auto fill = [&](RectInt clip, Color color) {
        list.AddFill(clip, color);
        // Captured by value, because the step runs after the helper has returned and its
        // parameters are gone.
        steps.push_back([=](Image& image) { Rasterizer::Clear(image, clip, color); });
    };
    auto quad = [&](RectInt clip, float x, float y, float w, float h) {
        BatchQuad q{&source, FilterMode::Bilinear, {}};
        q.quad.origin = {x, y};
        // The slanted axes make the quad's left and right ends differ from row to row, so each
        // band cuts it at another place. For w = 120 and h = 150 they are (120, 30) and (-12,
        // 150).
        q.quad.axisU = {w, h * 0.2f};
        q.quad.axisV = {-w * 0.1f, h};
        q.quad.u1 = 8;
        q.quad.v1 = 8;
        list.AddQuad(clip, q, 1);
        steps.push_back([=](Image& image) { Rasterizer::Draw(image, clip, source, q.filter, q.quad); });
    };
    fill(whole, Color::Black());
    quad(whole, 10, 10, 120, 150);
    fill({0, 40, 300, 70}, Color{0.3f, 0.6f, 0.2f, 1}); // whole width, some bands
    quad(whole, 100, 20, 150, 160);
    fill({50, 0, 200, 200}, Color{0.9f, 0.2f, 0.2f, 0.5f}); // part of every band's width
    quad({20, 20, 200, 150}, 150, 5, 100, 180);
    fill({0, 150, 300, 50}, Color{0.1f, 0.1f, 0.8f, 1}); // the bottom bands, whole

    Image expected(300, 200, TextureFormat::RGBA32);
    // The reference: each command drawn over the full image in order, with no bands and no
    // skipping.
    for (auto& step : steps) {
        step(expected);
    }
    Image drawn(300, 200, TextureFormat::RGBA32);
    list.Draw(drawn, whole);
    EXPECT_TRUE(SameBytes(drawn, expected));

    // The first commands copied from a picture of them, for every split of the list: the same bytes inside
    // the region (bands that a later fill covers whole and bands that it does not), nothing outside.
    const RectInt region{30, 25, 200, 140};
    // A marker colour that fills the target beforehand, so that a write outside the region shows
    // up as a lost marker.
    const Color32 untouched{7, 7, 7, 7};
    // Both ends are included: at 0 nothing comes from the picture and every command is drawn, and
    // at the full count the region is only copied.
    for (std::size_t first = 0; first <= steps.size(); ++first) {
        Image under(300, 200, TextureFormat::RGBA32);
        for (std::size_t i = 0; i < first; ++i) {
            steps[i](under);
        }
        Image copied(300, 200, TextureFormat::RGBA32);
        copied.Fill(untouched);
        list.Draw(copied, region, first, under);
        // Counted instead of checked one at a time, so a bad split gives one message and not
        // thousands.
        int wrong = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                bool inside = x >= region.x && x < region.xMax() && y >= region.y && y < region.yMax();
                if (copied.GetPixel(x, y) != (inside ? expected.GetPixel(x, y) : untouched)) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "the first " << first << " commands copied";
    }
}

// Moves one sprite over an unmoving background and expects the commands below it to be copied from
// a kept picture after a while. Then each thing in that picture is changed in turn: a copy that
// was not renewed would show as bytes that differ from the frame drawn whole.
TEST(ChangedRegions, AStillBackgroundIsCopiedUnderWhatMoves) {
    Robot robot(160, 120);
    PixelCamera(120, Color{0.2f, 0.3f, 0.4f, 1});
    auto backgroundTexture = GradientTexture(24, 16);
    // Turned and stretched over the whole screen, as a background drawn to cover it.
    auto* background = AddSprite(UnitSprite(backgroundTexture), {1.3f, -0.7f, 0}, 0);
    background->transform().SetLocalEulerAngles({0, 0, 3});
    background->transform().SetLocalScale({8.1f, 9.3f, 1});
    auto* mover = AddSprite(UnitSprite(GradientTexture(24, 16)), {-40, 0, 0}, 5);
    mover->transform().SetLocalScale({3, 3, 1});
    robot.StepFrames(1);

    bool copied = false;
    auto step = [&](const char* when) {
        robot.StepFrames(1);
        // Remembers whether any frame so far used a copy, since the first moves may come before
        // the background is thought worth keeping.
        copied = copied || Display::lastCopiedCommands > 0;
        EXPECT_TRUE(SameBytes(Display::Frame(), Display::RenderWithout(0))) << when;
    };
    for (int i = 1; i <= 8; ++i) {
        mover->transform().SetPosition({-40 + i * 9.3f, i * 1.7f, 0});
        step("moving over the still background");
    }
    EXPECT_TRUE(copied) << "the still background is copied, not drawn again, once it has been drawn enough";
    // Read after the last move, so copying must still be in use then. The mover is the last
    // command and everything before it is still.
    EXPECT_EQ(Display::lastCopiedCommands, 3u) << "the fill, the camera's background and the picture";

    const struct {
        const char* name;
        std::function<void()> apply;
    } changes[] = {
        {"background turned",
         [&] {
             background->transform().SetLocalEulerAngles({0, 0, 5});
         }},
        {"background pixels changed",
         [&] {
             backgroundTexture->SetPixel(5, 5, {255, 0, 0, 255});
             backgroundTexture->Apply();
         }},
        {"sprite added under the mover",
         [&] {
             // Order 1 lies between the background at 0 and the mover at 5, so a new command
             // appears among those that were copied.
             AddSprite(UnitSprite(SolidTexture(6, 6, {0, 255, 0, 200})), {10, 8, 0}, 1);
         }},
        {"camera background changed",
         [&] {
             Camera::Main()->backgroundColor = Color{0.5f, 0.1f, 0.1f, 1};
         }},
    };
    for (const auto& change : changes) {
        change.apply();
        step(change.name);
        // The mover goes on after the change, so the check covers the frame right after it as well
        // as later ones, when copying may have started again.
        for (int i = 1; i <= 6; ++i) {
            mover->transform().SetPosition({40 - i * 9.3f, -i * 1.9f, 0});
            step(change.name);
        }
    }
}
