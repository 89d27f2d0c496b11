/*
 * Exercises PNG and JPEG encoding and decoding on small generated pictures: round trips, damaged
 * or oversized files, paths that are not files, encoding on a worker, and PNG colour types written
 * directly with libpng. Failures are expected to come back as a result holding an error message,
 * or as a null texture with a log entry, and the tests look for the cause in that text. Files go
 * to the system's temporary folder and are removed at the end of the test that made them.
 */
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <unistd.h>

using namespace Platform;

namespace {

// A smooth picture with every alpha level, so JPEG has something natural and PNG something exact.
Image Gradient(int w, int h, TextureFormat format = TextureFormat::RGBA32) {
    Image image(w, h, TextureFormat::RGBA32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.SetPixel(x, y,
                           {static_cast<std::uint8_t>(x * 255 / (w - 1)), static_cast<std::uint8_t>(y * 255 / (h - 1)),
                            static_cast<std::uint8_t>((x + y) * 127 / (w + h)),
                            static_cast<std::uint8_t>((x * 7 + y) & 255)});
        }
    }
    // Converted only at the end, so every format starts from the same colours. Width and height
    // must be at least 2, as the loop divides by one less than each.
    return image.ConvertedTo(format);
}

int MaxDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.GetPixel(x, y);
            Color32 q = b.GetPixel(x, y);
            // Alpha is left out, so callers check it separately. The loop runs over the size of a,
            // and b must be at least as large.
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    return worst;
}

} // namespace

TEST(ImageCodec, PngRoundTripIsExactForEveryFormat) {
    for (auto format : {TextureFormat::RGBA32, TextureFormat::RGB24, TextureFormat::R8, TextureFormat::Alpha8}) {
        // Odd sizes give rows whose byte count is not a multiple of four, 111 for RGB24 and 37 for
        // one byte a pixel, so a mistake in row padding would shift the pixels.
        Image original = Gradient(37, 21, format);
        auto encoded = ImageCodec::EncodePng(original);
        ASSERT_FALSE(encoded.IsError()) << encoded.GetError().Message();
        auto decoded = ImageCodec::Decode(encoded.Value());
        ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
        ASSERT_EQ(decoded.Value().width(), 37);
        ASSERT_EQ(decoded.Value().height(), 21);
        for (int y = 0; y < 21; ++y) {
            for (int x = 0; x < 37; ++x) {
                ASSERT_EQ(decoded.Value().GetPixel(x, y), original.GetPixel(x, y))
                    << "format " << static_cast<int>(format) << " at " << x << "," << y;
            }
        }
    }
}

TEST(ImageCodec, JpegRoundTripIsCloseAndQualityTradesSize) {
    Image original = Gradient(64, 48, TextureFormat::RGB24);
    auto high = ImageCodec::EncodeJpeg(original, 95);
    auto low = ImageCodec::EncodeJpeg(original, 20);
    auto byDefault = ImageCodec::EncodeJpeg(original);
    auto at75 = ImageCodec::EncodeJpeg(original, 75);
    ASSERT_TRUE(high && low && byDefault && at75);
    EXPECT_GT(high.Value().size(), low.Value().size());
    // Equal bytes show that the default quality is 75.
    EXPECT_EQ(byDefault.Value(), at75.Value());
    auto decoded = ImageCodec::Decode(high.Value());
    ASSERT_FALSE(decoded.IsError()) << decoded.GetError().Message();
    // JPEG loses detail even at quality 95, so a small difference per channel is allowed. It
    // stores no alpha either, which is why the decoded pixel must be opaque.
    EXPECT_LE(MaxDifference(decoded.Value(), original), 12);
    EXPECT_EQ(decoded.Value().GetPixel(5, 5).a, 255);
}

// Starts from one good PNG and one good JPEG and damages a copy in a different way for each case.
// Every case must fail with a message that names its own cause, so a file refused for the wrong
// reason fails the test as well.
TEST(ImageCodec, DamagedFilesGiveAClearErrorAndNoPicture) {
    auto png = ImageCodec::EncodePng(Gradient(32, 32)).Value();
    auto jpeg = ImageCodec::EncodeJpeg(Gradient(32, 32, TextureFormat::RGB24), 80).Value();
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t keep) {
        bytes.resize(keep);
        return bytes;
    };
    auto flipped = png;
    flipped[png.size() / 2] ^= 0x5A; // a damaged chunk: its checksum no longer matches
    // Whole files whose headers claim a size the decoder would have to allocate for.
    auto claiming = [](std::vector<std::uint8_t> bytes, std::size_t at, std::uint32_t w, std::uint32_t h, int width) {
        // Writes width and then height with the highest byte first. In a PNG they start at byte
        // 16, after the 8 byte signature and the header chunk's length and type; 16384 becomes 00
        // 00 40 00. The chunk's checksum is not renewed, yet the message must be about the size,
        // so the claim has to be judged first.
        for (int i = 0; i < width; ++i) {
            int shift = 8 * (width - 1 - i);
            bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(w >> shift);
            bytes[at + static_cast<std::size_t>(width + i)] = static_cast<std::uint8_t>(h >> shift);
        }
        return bytes;
    };
    // Walks the JPEG's segments from just after the two byte start marker to the frame header,
    // marked C0 to C2. A segment's length counts its own two bytes but not the marker, hence the
    // extra 2: a length of 16 moves on by 18.
    std::size_t frame = 2;
    while (!(jpeg[frame] == 0xFF && jpeg[frame + 1] >= 0xC0 && jpeg[frame + 1] <= 0xC2)) {
        frame += 2 + ((std::size_t(jpeg[frame + 2]) << 8) | jpeg[frame + 3]);
    }
    auto jpegClaiming = [&](std::uint16_t w, std::uint16_t h) {
        auto bytes = jpeg;
        // Marker, length and sample precision take five bytes, then come height and width, in that
        // order and highest byte first. 65000 is written as FD E8.
        bytes[frame + 5] = static_cast<std::uint8_t>(h >> 8);
        bytes[frame + 6] = static_cast<std::uint8_t>(h);
        bytes[frame + 7] = static_cast<std::uint8_t>(w >> 8);
        bytes[frame + 8] = static_cast<std::uint8_t>(w);
        return bytes;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {"empty", {}, "empty"},
        {"not a picture", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a PNG or JPEG"},
        {"PNG signature only", cut(png, 8), "cut short"},
        {"PNG cut in half", cut(png, png.size() / 2), "cut short"},
        {"PNG with a damaged chunk", flipped, "cannot be read"},
        {"JPEG header only", cut(jpeg, 20), "no picture data"},
        {"JPEG without its end", cut(jpeg, jpeg.size() - 10), "cut short"},
        {"PNG claiming 16384 a side", claiming(png, 16, 16384, 16384, 4), "claims 16384x16384 pixels"},
        {"PNG claiming 8192x8192", claiming(png, 16, 8192, 8192, 4), "more than the limit"},
        {"PNG claiming no pixels", claiming(png, 16, 0, 32, 4), "no pixels"},
        {"JPEG claiming 65000 a side", jpegClaiming(65000, 65000), "claims 65000x65000 pixels"},
    };
    for (const auto& c : cases) {
        auto result = ImageCodec::Decode(c.bytes);
        ASSERT_TRUE(result.IsError()) << c.name;
        EXPECT_NE(result.GetError().Message().find(c.error), std::string::npos)
            << c.name << ": " << result.GetError().Message();
    }
}

TEST(ImageCodec, TextureLoadOfADamagedFileLogsAndReturnsNothing) {
    auto path = std::filesystem::temp_directory_path() / "cg-damaged.png";
    {
        std::ofstream out(path, std::ios::binary);
        // The complete 8 byte signature makes this count as a PNG, so the complaint is that it is
        // cut short and not that it is no picture.
        out << "\x89PNG\r\n\x1a\nrest is missing";
    }
    LogCapture log;
    EXPECT_EQ(Texture2D::Load(path), nullptr);
    EXPECT_TRUE(log.Contains("cg-damaged.png: the PNG file is cut short"));
    std::filesystem::remove(path);
    // The file is gone now, and a missing file must also give null.
    EXPECT_EQ(Texture2D::Load(path), nullptr);
}

TEST(ImageCodec, AFileThatIsNotAFileIsRefusedByName) {
    // The process id keeps test runs at the same time out of each other's folder; leftovers under
    // the same name are removed first.
    auto dir = std::filesystem::temp_directory_path() / ("cg-kinds-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    // The link's target is its own name in the same folder, so following it never reaches a file.
    std::filesystem::create_symlink("loop.png", dir / "loop.png");
    for (const auto& [name, cause] :
         {std::pair{"folder.png", "folder"}, {"loop.png", "loop"}, {"none.png", "not found"}}) {
        auto result = ImageCodec::DecodeAsset(dir / name);
        ASSERT_TRUE(result.IsError()) << name;
        EXPECT_NE(result.GetError().Message().find((dir / name).string() + ": "), std::string::npos)
            << result.GetError().Message();
        EXPECT_NE(result.GetError().Message().find(cause), std::string::npos) << result.GetError().Message();
    }
    std::filesystem::remove_all(dir);
}

TEST(ImageCodec, AsyncEncodingMatchesAndKeepsThePixelsItStartedWith) {
    Texture2D texture(Gradient(48, 32));
    // Encoded before the fill below, as the bytes the worker must produce from the old pixels.
    auto expected = texture.EncodeToJPG(90);
    auto job = texture.EncodeAsync(ImageFileType::Jpeg, 90);
    texture.Fill({0, 0, 0, 255}); // written while the worker may still read: the worker keeps its copy
    // Asked for without polling, so it has to wait for the worker; the job must then report that
    // it is done.
    const auto& result = job->Result();
    ASSERT_FALSE(result.IsError()) << result.GetError().Message();
    EXPECT_TRUE(job->IsDone());
    EXPECT_EQ(result.Value(), expected.Value());
    EXPECT_EQ(texture.GetPixel(3, 3), (Color32{0, 0, 0, 255}));
}

TEST(ImageCodec, PngColorTypesOfOtherWritersDecodeToTheirColors) {
    // A palette with transparency and grey with alpha, as other tools write them.
    const std::uint8_t colormap[] = {255, 0, 0, 255, 0, 200, 100, 128, 10, 20, 30, 0};
    // One palette entry per pixel, three to a row. Entry 1 is bytes 4 to 7 of the palette, (0,
    // 200, 100, 128), expected second in the top row and first in the bottom one.
    const std::uint8_t indices[] = {0, 1, 2, 1, 0, 2};
    const std::uint8_t greyAlpha[] = {0, 255, 90, 128, 255, 0, 30, 200, 140, 255, 200, 10};
    struct Case {
        const char* name;
        png_uint_32 format;
        const std::uint8_t* pixels;
        const std::uint8_t* map;
        int entries;
        std::vector<Color32> expected; // 3 x 2, top row first
    };
    const Case cases[] = {
        {"palette with transparency",
         PNG_FORMAT_RGBA_COLORMAP,
         indices,
         colormap,
         3,
         {{255, 0, 0, 255},
          {0, 200, 100, 128},
          {10, 20, 30, 0},
          {0, 200, 100, 128},
          {255, 0, 0, 255},
          {10, 20, 30, 0}}},
        {"grey with alpha",
         PNG_FORMAT_GA,
         greyAlpha,
         nullptr,
         0,
         {{0, 0, 0, 255},
          {90, 90, 90, 128},
          {255, 255, 255, 0},
          {30, 30, 30, 200},
          {140, 140, 140, 255},
          {200, 200, 200, 10}}},
    };
    for (const auto& c : cases) {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 3;
        image.height = 2;
        image.format = c.format;
        image.colormap_entries = static_cast<png_uint_32>(c.entries);
        png_alloc_size_t size = 0;
        // With no buffer libpng only reports the size needed, and the second call writes the file.
        // A row stride of 0 means the rows follow each other without gaps.
        ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, c.pixels, 0, c.map)) << c.name;
        std::vector<std::uint8_t> bytes(size);
        ASSERT_TRUE(png_image_write_to_memory(&image, bytes.data(), &size, 0, c.pixels, 0, c.map)) << c.name;
        auto decoded = ImageCodec::Decode(bytes);
        ASSERT_FALSE(decoded.IsError()) << c.name << ": " << decoded.GetError().Message();
        ASSERT_EQ(decoded.Value().width(), 3) << c.name;
        ASSERT_EQ(decoded.Value().height(), 2) << c.name;
        for (int i = 0; i < 6; ++i) {
            // Turns the running index into column and row: i = 4 is x = 1, y = 1.
            EXPECT_EQ(decoded.Value().GetPixel(i % 3, i / 3), c.expected[static_cast<std::size_t>(i)])
                << c.name << " pixel " << i;
        }
    }
}

TEST(ImageCodec, ShippedPicturesSkipTheChecksumsOtherFilesAreCheckedAgainst) {
    auto png = ImageCodec::EncodePng(Gradient(32, 32)).Value();
    // The last byte of the picture data chunk's checksum (just before the IEND chunk): the pixels are intact.
    png[png.size() - 13] ^= 0x5A;
    auto path = std::filesystem::temp_directory_path() / "cg-checksum.png";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    auto checked = ImageCodec::DecodeFile(path);
    ASSERT_TRUE(checked.IsError());
    EXPECT_NE(checked.GetError().Message().find("cg-checksum.png: the picture cannot be read"), std::string::npos)
        << checked.GetError().Message();
    // The same file that DecodeFile just refused: DecodeAsset does not check this checksum and
    // must deliver the pixels.
    auto shipped = ImageCodec::DecodeAsset(path);
    ASSERT_FALSE(shipped.IsError()) << shipped.GetError().Message();
    EXPECT_EQ(MaxDifference(shipped.Value(), Gradient(32, 32)), 0);
    // Covers alpha for one pixel, which MaxDifference skips; here it is 5 * 7 + 7 = 42.
    EXPECT_EQ(shipped.Value().GetPixel(5, 7), Gradient(32, 32).GetPixel(5, 7));
    std::filesystem::remove(path);
}
