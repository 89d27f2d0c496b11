/*
 * Shrinks pictures to thumbnails and lays them out in a grid with a name under each. Thumbnail
 * averages blocks of source pixels; BuildContactSheet takes finished tiles, sizes every cell for
 * the largest one, and blends picture and label onto an opaque sheet. The pixel loops step 4 bytes
 * at a time, so tiles must hold RGBA32, the format Thumbnail works in.
 */
#include "app/ContactSheet.h"

#include "platform/ui/TextShaper.h"

#include <algorithm>
#include <cstdint>

namespace App {

using Platform::Image;

namespace {

constexpr int GAP = 12;
constexpr int LABEL_HEIGHT = 34;
constexpr int LABEL_PIXELS = 22;
constexpr Platform::Color32 PAPER{244, 244, 240, 255};

// Straight-alpha `over` blended onto the opaque `target` at (left, top).
void Blend(Image& target, const Image& over, int left, int top) {
    for (int y = 0; y < over.height(); ++y) {
        int row = top + y;
        if (row < 0 || row >= target.height()) {
            continue;
        }
        const std::uint8_t* from = over.Row(y);
        std::uint8_t* to = target.Row(row);
        for (int x = 0; x < over.width(); ++x) {
            int column = left + x;
            if (column < 0 || column >= target.width()) {
                continue;
            }
            const std::uint8_t* s = from + x * 4;
            std::uint8_t* d = to + column * 4;
            int a = s[3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value: 200 over 100 at alpha 128 gives 38427 /
                // 255 = 150. Alpha 0 leaves the target as it was, and alpha 255 replaces it.
                d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
            }
            d[3] = 255;
        }
    }
}

Image Label(const std::string& text, int maxWidth) {
    Platform::UI::TextShaper::Style style;
    style.family = "Andika";
    style.pixelSize = LABEL_PIXELS;
    auto lines = Platform::UI::TextShaper::Layout(text, style, 0);
    Platform::UI::TextShaper::Paint paint;
    paint.fill = Platform::Color::FromBytes(40, 44, 70);
    paint.visibleLines = 1;
    int left = 0;
    int top = 0;
    Image label = Platform::UI::TextShaper::Rasterize(lines, style, paint, left, top);
    if (label.width() <= maxWidth) {
        return label;
    }
    // A name wider than its tile is cut off at the right edge, so it cannot run into the next
    // cell.
    Image cut(maxWidth, label.height());
    for (int y = 0; y < label.height(); ++y) {
        std::copy_n(label.Row(y), maxWidth * 4, cut.Row(y));
    }
    return cut;
}

} // namespace

Image Thumbnail(const Image& source, int width) {
    if (source.Empty() || width <= 0) {
        return {};
    }
    Image converted;
    if (source.format() != Platform::TextureFormat::RGBA32) {
        converted = source.ConvertedTo(Platform::TextureFormat::RGBA32);
    }
    const Image& rgba = converted.Empty() ? source : converted;
    // Keeps the proportions: 1920 x 1080 at width 480 becomes 270 high. The product is taken in 64
    // bits, and a very flat picture still gets one row.
    int height = std::max(1, static_cast<int>(static_cast<long long>(rgba.height()) * width / rgba.width()));
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        int y0 = y * rgba.height() / height;
        // When shrinking, each block ends where the next begins. When enlarging, the two ends can
        // fall together, so at least one source pixel is taken and the count below is never zero.
        int y1 = std::max(y0 + 1, (y + 1) * rgba.height() / height);
        for (int x = 0; x < width; ++x) {
            int x0 = x * rgba.width() / width;
            int x1 = std::max(x0 + 1, (x + 1) * rgba.width() / width);
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* row = rgba.Row(sy);
                for (int sx = x0; sx < x1; ++sx) {
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += row[sx * 4 + c];
                    }
                }
            }
            auto count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            std::uint8_t* d = out.Row(y) + x * 4;
            for (int c = 0; c < 4; ++c) {
                d[c] = static_cast<std::uint8_t>(sum[c] / count);
            }
        }
    }
    return out;
}

Image BuildContactSheet(const std::vector<SheetTile>& tiles, int columns) {
    if (tiles.empty() || columns <= 0) {
        return {};
    }
    int tileWidth = 0;
    int tileHeight = 0;
    for (const auto& tile : tiles) {
        tileWidth = std::max(tileWidth, tile.thumbnail.width());
        tileHeight = std::max(tileHeight, tile.thumbnail.height());
    }
    int count = static_cast<int>(tiles.size());
    int across = std::min(columns, count);
    // Rounds up: 7 tiles in 3 columns need 3 rows.
    int rows = (count + columns - 1) / columns;
    int cellWidth = tileWidth + GAP;
    int cellHeight = tileHeight + LABEL_HEIGHT + GAP;
    // Each cell carries a gap on its right and bottom, and the extra GAP gives the left and top
    // margin. Seven 100 x 80 tiles in 3 columns make 112 x 126 cells and a 348 x 390 sheet.
    Image sheet(across * cellWidth + GAP, rows * cellHeight + GAP);
    // The paper has to be down first, since Blend expects an opaque target.
    sheet.Fill(PAPER);
    for (int i = 0; i < count; ++i) {
        int left = GAP + (i % columns) * cellWidth;
        int top = GAP + (i / columns) * cellHeight;
        Blend(sheet, tiles[i].thumbnail, left, top);
        Image label = Label(tiles[i].name, tileWidth);
        // Centers the label in its 34 pixel band: one 28 high starts 3 pixels below the tile area.
        Blend(sheet, label, left, top + tileHeight + (LABEL_HEIGHT - label.height()) / 2);
    }
    return sheet;
}

} // namespace App
