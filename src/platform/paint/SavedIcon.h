#pragma once
// SavedIcon: reads a page's saved icon and keeps it in step with the saved picture. A save writes the picture
// and then the icon; a process killed between the two leaves a new picture with the old icon, or a first
// picture without an icon. Such an icon is made again from the picture when it is read, and written back.

#include "platform/core/ErrorOr.h"
#include "platform/render/Image.h"

#include <filesystem>

namespace Platform::Paint {

class SavedIcon {
public:
    // Whether the icon must be made again: the picture exists and the icon is missing or older.
    static bool OutOfStep(const std::filesystem::path& iconPath, const std::filesystem::path& picturePath);
    // The icon as stored, or made again from the picture (and written) when it is out of step. Any thread.
    static ErrorOr<Image> Read(const std::filesystem::path& iconPath, const std::filesystem::path& picturePath);
};

} // namespace Platform::Paint
