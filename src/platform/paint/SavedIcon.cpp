/*
 * Reads a page's icon and repairs it from the saved picture when the two files do not match. Read
 * takes unsaved bytes first, then lets OutOfStep compare the file times, and only when that asks
 * for it decodes the picture, shrinks it and writes the icon back. When the repair fails, the
 * result is the old icon or the freshly made image, so a write error does not reach the caller.
 */
#include "platform/paint/SavedIcon.h"

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"

#include <string_view>
#include <system_error>

namespace Platform::Paint {

bool SavedIcon::OutOfStep(const std::filesystem::path& iconPath, const std::filesystem::path& picturePath) {
    std::error_code error;
    if (picturePath.empty() || !std::filesystem::is_regular_file(picturePath, error)) {
        return false;
    }
    auto picture = std::filesystem::last_write_time(picturePath, error);
    // A time that cannot be read counts as in step, so no repair is tried on a guess.
    if (error) {
        return false;
    }
    if (!std::filesystem::exists(iconPath, error)) {
        return true;
    }
    auto icon = std::filesystem::last_write_time(iconPath, error);
    // Equal times count as in step, since a coarse file clock can stamp both files of one save
    // alike.
    return !error && icon < picture;
}

ErrorOr<Image> SavedIcon::Read(const std::filesystem::path& iconPath, const std::filesystem::path& picturePath) {
    if (auto unsaved = SavedPictures::Unsaved(iconPath)) {
        return ImageCodec::Decode(*unsaved); // newer than the file: its save was refused
    }
    if (!OutOfStep(iconPath, picturePath)) {
        return ImageCodec::DecodeFile(iconPath);
    }
    auto picture = ImageCodec::DecodeFile(picturePath);
    if (picture.IsError()) {
        Log::Warning("Icon " + iconPath.string() +
                     " is out of step with its picture, which cannot be read: " + picture.GetError().Message());
        return ImageCodec::DecodeFile(iconPath); // the old icon, if there is one, rather than none
    }
    const Image& decoded = picture.Value();
    // Shrink reads three channels of each pixel, so other formats are converted to three-byte
    // pixels first.
    Image icon = decoded.format() == TextureFormat::RGB24
                     ? Shrink(decoded, ICON_SIZE)
                     : Shrink(decoded.ConvertedTo(TextureFormat::RGB24), ICON_SIZE);
    // From here on a failure costs only the write: the icon is returned anyway, and a later read
    // finds the files still out of step and tries again.
    auto bytes = ImageCodec::EncodeJpeg(icon, SAVED_JPEG_QUALITY);
    if (bytes.IsError()) {
        Log::Warning("Icon " + iconPath.string() + " made again but not written: " + bytes.GetError().Message());
        return icon;
    }
    const auto& data = bytes.Value();
    auto written =
        AtomicFile::Write(iconPath, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    if (written.IsError()) {
        Log::Warning("Icon " + iconPath.string() + " made again but not written: " + written.GetError().Message());
    } else {
        Log::Info("Icon " + iconPath.string() +
                  " was missing or older than its picture (a save cut short); made again");
    }
    return icon;
}

} // namespace Platform::Paint
