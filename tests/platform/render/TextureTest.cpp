/*
 * Checks the two views a texture keeps of its picture: straight-alpha pixels for reading and
 * writing, and premultiplied pixels for drawing. Writes go to the first, Apply carries them to the
 * second, and stamps tell whether and where the drawn pixels changed. Texture coordinates have y
 * up while an image stores its top row first, so y becomes row height - 1 - y in the expectations.
 * The later tests go the other way: they fill a render texture with premultiplied pixels, make it
 * active and read it back as straight colour.
 */
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Texture2D, PixelsHaveYUpAndBlocksRunFromTheBottomRow) {
    Texture2D texture(4, 3);
    texture.SetPixel(0, 0, {1, 2, 3, 255});
    EXPECT_EQ(texture.pixels().GetPixel(0, 2), (Color32{1, 2, 3, 255})); // bottom row is the image's last
    std::vector<Color32> block = {{10, 0, 0, 255}, {20, 0, 0, 255}, {30, 0, 0, 255}, {40, 0, 0, 255}};
    // The block fills its bottom row first: 10 and 20 go to y = 1, 30 and 40 to y = 2. GetPixels32
    // must return the same order.
    texture.SetPixels32({2, 1, 2, 2}, block);
    EXPECT_EQ(texture.GetPixel(2, 1).r, 10);
    EXPECT_EQ(texture.GetPixel(3, 1).r, 20);
    EXPECT_EQ(texture.GetPixel(2, 2).r, 30);
    EXPECT_EQ(texture.GetPixels32({2, 1, 2, 2}), block);
    EXPECT_EQ(texture.GetPixel(9, 9), (Color32{})); // outside
}

TEST(Texture2D, ApplyUpdatesOnlyTheChangedRegionForDrawing) {
    Texture2D texture(8, 8);
    texture.Fill({255, 255, 255, 255});
    // The reference is kept and must go on showing the drawn pixels after Apply, so Apply has to
    // update them in place.
    const Image& draw = texture.DrawPixels();
    EXPECT_EQ(draw.GetPixel(0, 0), (Color32{255, 255, 255, 255}));
    std::vector<Color32> half(4, Color32{200, 100, 50, 128});
    // The block's top row, y = 7, is image row 0.
    texture.SetPixels32({6, 6, 2, 2}, half);
    // Not visible to drawing before Apply.
    EXPECT_EQ(draw.GetPixel(6, 0), (Color32{255, 255, 255, 255}));
    texture.Apply();
    // Each channel is scaled by 128 / 255: 200 becomes 100.4, 100 becomes 50.2 and 50 becomes
    // 25.1, rounded to 100, 50 and 25.
    EXPECT_EQ(draw.GetPixel(6, 0), (Color32{100, 50, 25, 128})); // premultiplied
    EXPECT_EQ(draw.GetPixel(5, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(texture.GetPixel(6, 6), (Color32{200, 100, 50, 128})); // the texture keeps straight alpha
}

TEST(Texture2D, SingleChannelFormatsDrawAsCoverageOrGrey) {
    Texture2D alpha(2, 1, TextureFormat::Alpha8);
    const std::uint8_t coverage[] = {0, 200};
    alpha.SetPixelData({0, 0, 2, 1}, coverage, 2);
    // Coverage draws as premultiplied white, so all four channels carry 200. Read back straight,
    // the same pixel is full white with alpha 200.
    EXPECT_EQ(alpha.DrawPixels().GetPixel(1, 0), (Color32{200, 200, 200, 200}));
    EXPECT_EQ(alpha.GetPixel(1, 0), (Color32{255, 255, 255, 200}));
    Texture2D grey(1, 1, TextureFormat::R8);
    grey.SetPixel(0, 0, {90, 0, 0, 255});
    // The single red channel is spread over all three colours, and the pixel is opaque.
    EXPECT_EQ(grey.DrawPixels().GetPixel(0, 0), (Color32{90, 90, 90, 255}));
}

TEST(Texture2D, LoadImageReplacesThePictureOnlyWhenTheBytesAreWhole) {
    Image source(3, 2);
    source.Fill({9, 8, 7, 255});
    auto png = ImageCodec::EncodePng(source).Value();
    Texture2D texture(1, 1);
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.width(), 3);
    EXPECT_EQ(texture.height(), 2);
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{9, 8, 7, 255}));
    // A PNG ends with a 12-byte IEND chunk, so cutting 20 bytes also damages the chunk before it
    // while the header stays readable. The load must fail as a whole and leave the earlier picture
    // in place.
    png.resize(png.size() - 20);
    EXPECT_FALSE(texture.LoadImage(png));
    EXPECT_EQ(texture.width(), 3);
}

TEST(Texture2D, OpaquePixelsAreDrawnAsTheyAreAndWritesWaitForApply) {
    // An opaque picture needs no premultiplied copy; a write to it must still stay out of drawing until
    // Apply, and come out premultiplied after it, whatever it writes.
    struct Case {
        const char* name;
        Color32 written;
        Color32 drawn; // premultiplied
    };
    const Case cases[] = {
        {"opaque", {10, 20, 30, 255}, {10, 20, 30, 255}},
        {"half transparent", {200, 100, 50, 128}, {100, 50, 25, 128}},
        {"transparent", {200, 100, 50, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        Image picture(6, 4);
        picture.Fill({40, 80, 120, 255});
        Texture2D texture(std::move(picture));
        const Image& draw = texture.DrawPixels();
        // Drawing and reading share one image at this point, so the write below has to part them:
        // the held reference must keep the old colour while GetPixel already returns the new one.
        EXPECT_EQ(&draw, &texture.pixels()) << c.name << ": opaque pixels are not copied for drawing";
        auto stamp = texture.DrawStamp();
        texture.SetPixel(1, 3, c.written); // the top row, x = 1
        EXPECT_EQ(draw.GetPixel(1, 0), (Color32{40, 80, 120, 255})) << c.name << ": not visible before Apply";
        EXPECT_EQ(texture.GetPixel(1, 3), c.written) << c.name;
        texture.Apply();
        // The drawn image keeps its address even when the written pixel is no longer opaque, so a
        // reference taken before the write stays good.
        EXPECT_EQ(&texture.DrawPixels(), &draw) << c.name;
        EXPECT_EQ(draw.GetPixel(1, 0), c.drawn) << c.name;
        EXPECT_EQ(draw.GetPixel(2, 0), (Color32{40, 80, 120, 255})) << c.name;
        EXPECT_NE(texture.DrawStamp(), stamp) << c.name << ": drawing sees the change";
        EXPECT_EQ(texture.GetPixel(1, 3), c.written) << c.name << ": the texture keeps straight alpha";
    }
}

TEST(Texture2D, AnEncoderKeepsThePixelsItStartedWithWhenTheyAreAlsoDrawn) {
    Image picture(4, 4);
    picture.Fill({40, 80, 120, 255});
    Texture2D texture(std::move(picture));
    texture.DrawPixels();
    // Three users now hold the same picture: the texture, drawing and this pointer. The write and
    // the Apply may change the first two but not the pixels held here.
    auto shared = texture.SharedPixels();
    texture.SetPixel(0, 0, {1, 2, 3, 4});
    texture.Apply();
    EXPECT_EQ(shared->GetPixel(0, 3), (Color32{40, 80, 120, 255}));
    // Alpha 4 scales 1, 2 and 3 to less than a tenth, so the colours round to 0 and only the alpha
    // is left.
    EXPECT_EQ(texture.DrawPixels().GetPixel(0, 3), (Color32{0, 0, 0, 4}));
}

// ChangedSince has two different empty answers: an empty rectangle means nothing changed, while no
// value means the place can't be told. Rectangles are in image rows, counted from the top.
TEST(Texture2D, TellsWhereItChangedSinceAnEarlierStamp) {
    Texture2D texture(16, 8);
    texture.Fill({0, 0, 0, 255});
    texture.DrawPixels(); // drawn: from here on it follows where it changes
    const auto first = texture.DrawStamp();
    EXPECT_EQ(texture.ChangedSince(first), RectInt{}) << "nothing since its own stamp";
    texture.SetPixel(2, 1, {255, 0, 0, 255}); // y up: image row 8 - 1 - 1
    // A change is recorded when the pixels are next drawn, so each write here is followed by
    // DrawPixels before the stamp is taken.
    texture.DrawPixels();
    const auto second = texture.DrawStamp();
    EXPECT_EQ(texture.ChangedSince(first), (RectInt{2, 6, 1, 1}));
    texture.SetPixels32({10, 4, 3, 2}, std::vector<Color32>(6, Color32{0, 255, 0, 255}));
    texture.DrawPixels();
    // The block's y 4 and 5 are image rows 3 and 2, so the box starts at row 2. Joined with the
    // pixel at (2, 6), it spans x 2 to 12 and rows 2 to 6, which is 11 x 5.
    EXPECT_EQ(texture.ChangedSince(second), (RectInt{10, 2, 3, 2}));
    EXPECT_EQ(texture.ChangedSince(first), (RectInt{2, 2, 11, 5})) << "both changes, as one box";

    Texture2D other(16, 8);
    other.DrawPixels();
    EXPECT_FALSE(texture.ChangedSince(other.DrawStamp())) << "another texture's stamp";
    // Drawing after every write makes twenty separate changes, more than the texture remembers,
    // instead of one joined box.
    for (int i = 0; i < 20; ++i) {
        texture.SetPixel(i % 16, 0, {1, 2, 3, 255});
        texture.DrawPixels();
    }
    EXPECT_FALSE(texture.ChangedSince(first)) << "older than the changes it remembers";
    // A fresh stamp, so that the missing answer below comes from the new picture and not from the
    // forgotten changes above.
    const auto beforeResize = texture.DrawStamp();
    texture.SetImage(Image(4, 4));
    texture.DrawPixels();
    EXPECT_FALSE(texture.ChangedSince(beforeResize)) << "a new picture changes all of it";
}

TEST(Texture2D, ReadPixelsTurnsPremultipliedPixelsStraightInEveryFormatAndLeavesOutWhatLiesOutside) {
    // A 4 x 1 target, premultiplied: opaque, half transparent, transparent, opaque.
    auto target = std::make_shared<RenderTexture>(4, 1);
    // The second pixel is made straight by 255 / 128: 100 gives 199.2, 50 gives 99.6 and 25 gives
    // 49.8, hence 199, 100 and 50. Premultiplying 200 and going back loses one step.
    const Color32 drawn[4] = {{10, 20, 30, 255}, {100, 50, 25, 128}, {0, 0, 0, 0}, {200, 210, 220, 255}};
    for (int x = 0; x < 4; ++x) {
        target->target().SetPixel(x, 0, drawn[x]);
    }
    RenderTexture::SetActive(target);
    struct Case {
        TextureFormat format;
        Color32 expected[4]; // as GetPixel reads them back
    };
    // Formats without alpha read back as opaque but still get the straight colour, so RGB24 holds
    // 199 and not 100. Alpha8 keeps only the alpha and reads as white.
    const Case cases[] = {
        {TextureFormat::RGBA32, {{10, 20, 30, 255}, {199, 100, 50, 128}, {0, 0, 0, 0}, {200, 210, 220, 255}}},
        {TextureFormat::RGB24, {{10, 20, 30, 255}, {199, 100, 50, 255}, {0, 0, 0, 255}, {200, 210, 220, 255}}},
        {TextureFormat::R8, {{10, 10, 10, 255}, {199, 199, 199, 255}, {0, 0, 0, 255}, {200, 200, 200, 255}}},
        {TextureFormat::Alpha8, {{255, 255, 255, 255}, {255, 255, 255, 128}, {255, 255, 255, 0}, {255, 255, 255, 255}}},
    };
    for (const Case& c : cases) {
        Texture2D texture(4, 1, c.format);
        texture.ReadPixels({0, 0, 4, 1}, 0, 0);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(texture.GetPixel(x, 0), c.expected[x]) << "format " << static_cast<int>(c.format) << ", x " << x;
        }
    }

    // A block hanging off the target's left edge by two pixels: only what lies inside both is written.
    Texture2D texture(4, 2, TextureFormat::RGB24);
    texture.Fill({7, 7, 7, 255});
    // Source x -2 to 1 maps to texture x 0 to 3. Only source 0 and 1 exist, and they must land at
    // 2 and 3, not slide to the left edge.
    texture.ReadPixels({-2, 0, 4, 1}, 0, 1);
    EXPECT_EQ(texture.GetPixel(0, 1), (Color32{7, 7, 7, 255})) << "outside the target: left as it was";
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{7, 7, 7, 255}));
    EXPECT_EQ(texture.GetPixel(2, 1), (Color32{10, 20, 30, 255}));
    EXPECT_EQ(texture.GetPixel(3, 1), (Color32{199, 100, 50, 255}));
    EXPECT_EQ(texture.GetPixel(2, 0), (Color32{7, 7, 7, 255})) << "the row below is not touched";
    // The active target is shared state that outlasts the test, so it is cleared for the tests
    // that follow.
    RenderTexture::SetActive(nullptr);
}

TEST(Texture2D, AnRgbReadOfLongRowsKeepsEveryByteAtAnyOffset) {
    // Rows long enough for the word-wide copy and its tail, every byte of them different, read from odd
    // offsets; one pixel that is not opaque, in the middle of a run of eight, is made straight.
    constexpr int W = 37, H = 3;
    auto target = std::make_shared<RenderTexture>(W, H);
    auto drawn = [](int x, int row) {
        return Color32{static_cast<std::uint8_t>(x * 7 + row), static_cast<std::uint8_t>(x * 5 + 100 + row),
                       static_cast<std::uint8_t>(255 - x * 3 - row), 255};
    };
    for (int row = 0; row < H; ++row) {
        for (int x = 0; x < W; ++x) {
            target->target().SetPixel(x, row, drawn(x, row));
        }
    }
    // Straight, this is 99.6, 49.8 and 19.9, rounded to 100, 50 and 20. With offsets 0, 1 and 3 it
    // falls at x 12, 11 and 9, each time inside the second run of eight.
    target->target().SetPixel(12, 1, {50, 25, 10, 128});
    RenderTexture::SetActive(target);
    // The widths become 37, 36 and 34, so the rows leave 5, 4 and 2 pixels after the last full run
    // of eight.
    for (int offset : {0, 1, 3}) {
        const int width = W - offset;
        Texture2D texture(width, H, TextureFormat::RGB24);
        texture.ReadPixels({offset, 0, width, H}, 0, 0);
        for (int y = 0; y < H; ++y) {
            // Only the row order is turned round: y = 0 is the target's last row.
            const int row = H - 1 - y;
            for (int x = 0; x < width; ++x) {
                Color32 expected = drawn(x + offset, row);
                if (x + offset == 12 && row == 1) {
                    expected = {100, 50, 20, 255};
                }
                ASSERT_EQ(texture.GetPixel(x, y), expected) << "offset " << offset << ", x " << x << ", y " << y;
            }
        }
    }
    RenderTexture::SetActive(nullptr);
}

TEST(Texture2D, ALargeReadSharedOutInBandsPutsEveryRowInItsPlace) {
    // Past the size a read is shared out among the workers, with a last band of fewer rows.
    constexpr int W = 601, H = 470;
    auto target = std::make_shared<RenderTexture>(W, H);
    auto drawn = [](int x, int row) {
        return Color32{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(x ^ row),
                       255};
    };
    for (int row = 0; row < H; ++row) {
        for (int x = 0; x < W; ++x) {
            target->target().SetPixel(x, row, drawn(x, row));
        }
    }
    RenderTexture::SetActive(target);
    Texture2D texture(W - 1, H - 2, TextureFormat::RGB24);
    // Skips the left column and the two bottom rows, so texture (0, 0) comes from target column 1,
    // row 470 - 1 - 2 = 467.
    texture.ReadPixels({1, 2, W - 1, H - 2}, 0, 0);
    int wrong = 0;
    for (int y = 0; y < H - 2; ++y) {
        for (int x = 0; x < W - 1; ++x) {
            // Mismatches are counted, not reported one by one, as a misplaced band could fail
            // thousands of the 280,800 pixels. Neighbouring rows differ in green, so a row off by
            // one is caught.
            wrong += texture.GetPixel(x, y) == drawn(x + 1, H - 1 - (y + 2)) ? 0 : 1;
        }
    }
    EXPECT_EQ(wrong, 0);
    RenderTexture::SetActive(nullptr);
}
