/*
 * Builds all the data a page needs before it is shown. For a coloring page the region map is made
 * first, from the straight outline, and the outline is premultiplied afterwards; then the painted
 * image is created and the saved picture is copied into it and into layer tiles. A missing page or
 * a failed picture load returns early with ok still false, while a saved picture that cannot be
 * used only sets a warning.
 */
#include "platform/paint/PreparedPage.h"

#include "platform/paint/PageConfig.h"
#include "platform/paint/RegionMap.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace Platform::Paint {

namespace {

// Premultiplied in place: the page's pictures are 16 MB each, and a copy would be one more at the peak.
std::shared_ptr<Image> Premultiplied(Image straight) {
    // An RGBA32 picture is moved in without a copy; other formats have to be converted first.
    auto pixels = std::make_shared<Image>(
        straight.format() == TextureFormat::RGBA32 ? std::move(straight) : straight.ConvertedTo(TextureFormat::RGBA32));
    std::vector<std::uint8_t> straightRow(static_cast<std::size_t>(pixels->width()) * 4);
    for (int row = 0; row < pixels->height(); ++row) {
        // The row is both source and target, so its straight values are set aside before being
        // overwritten.
        std::memcpy(straightRow.data(), pixels->Row(row), straightRow.size());
        PremultiplyRow(straightRow.data(), pixels->Row(row), pixels->width());
    }
    return pixels;
}

// The saved picture as opaque tiles (row 0 at the bottom) and in the painted layer's pixels.
void Restore(PreparedPage& prepared) {
    auto path = SavedPictures::GetPath(*prepared.page, SavedTextureType::Outline);
    // A picture whose save was refused is newer than the file.
    auto unsaved = path.empty() ? nullptr : SavedPictures::Unsaved(path);
    std::error_code error;
    // An unsaved picture is enough by itself; the file need not exist. Having nothing saved is
    // normal and leaves no warning.
    if (path.empty() || (!unsaved && !std::filesystem::exists(path, error))) {
        return;
    }
    auto decoded = unsaved ? ImageCodec::Decode(*unsaved) : ImageCodec::DecodeFile(path);
    const int size = prepared.size;
    // Any other size would make the row and tile arithmetic below read outside the picture, so it
    // is refused and the page opens unpainted.
    if (decoded.IsError() || decoded->width() != size || decoded->height() != size) {
        prepared.restoreWarning = decoded.IsError() ? decoded.GetError().Message() : std::string("wrong size");
        return;
    }
    const Image& picture = decoded.Value();
    const int perRow = size / TILE_SIZE;
    prepared.restoredTiles.resize(static_cast<std::size_t>(perRow * perRow));
    for (int index = 0; index < perRow * perRow; ++index) {
        int tx = index % perRow, ty = index / perRow;
        auto tile = std::make_shared_for_overwrite<Tile>();
        tile->sharedSolid = false;
        for (int y = 0; y < TILE_SIZE; ++y) {
            // Tiles count rows from the bottom, the picture from the top: at size 2048, tile row 0
            // with y 0 reads picture row 2047.
            const int pictureRow = size - 1 - (ty * TILE_SIZE + y);
            const std::uint8_t* source = picture.Row(pictureRow) + static_cast<std::size_t>(tx * TILE_SIZE) * 4;
            std::uint8_t* shown = prepared.painted->Row(pictureRow) + static_cast<std::size_t>(tx * TILE_SIZE) * 4;
            for (int x = 0; x < TILE_SIZE; ++x) {
                tile->pixels[static_cast<std::size_t>(y * TILE_SIZE + x)] =
                    PackRgba(source[x * 4], source[x * 4 + 1], source[x * 4 + 2], 255);
                shown[x * 4] = source[x * 4];
                shown[x * 4 + 1] = source[x * 4 + 1];
                shown[x * 4 + 2] = source[x * 4 + 2];
                shown[x * 4 + 3] = 255;
            }
        }
        prepared.restoredTiles[static_cast<std::size_t>(index)] = std::move(tile);
    }
}

} // namespace

PreparedPage PreparePage(std::shared_ptr<PageConfig> page) {
    PreparedPage prepared;
    prepared.page = std::move(page);
    if (!prepared.page) {
        prepared.error = "no page";
        return prepared;
    }
    prepared.size = prepared.page->CanvasSize();
    // Other kinds of page skip this block and keep a null outline and null regions.
    if (auto* coloring = dynamic_cast<ColoringPageConfig*>(prepared.page.get())) {
        PagePictures pictures;
        if (!coloring->LoadPictures(pictures, prepared.error)) {
            return prepared;
        }
        if (!pictures.regions.Empty()) {
            // Build reads the outline's alpha, so it must run before the outline is moved away
            // below.
            prepared.regions = RegionMap::Build(pictures.regions, pictures.outline, prepared.size);
            prepared.regionTones =
                std::make_shared<Image>(pictures.regions.ConvertedTo(TextureFormat::R8).FlippedVertically());
            // Frees the region picture before the outline is premultiplied, to keep peak memory
            // down.
            pictures.regions = Image();
        }
        prepared.outline = Premultiplied(std::move(pictures.outline));
    }
    // Restore writes into this image, so it has to exist first.
    prepared.painted = std::make_shared<Image>(prepared.size, prepared.size);
    Restore(prepared);
    prepared.ok = true;
    return prepared;
}

} // namespace Platform::Paint
