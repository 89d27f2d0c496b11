#pragma once
// Where a page's saved picture and icon live (the painting kit's SavedPictures decides).

#include "platform/paint/SavedPictures.h"

namespace Coloring1::Paintingzone {

class TextureLoaderUtil {
public:
    static std::filesystem::path GetPath(const Platform::Paint::PageConfig& page,
                                         Platform::Paint::SavedTextureType type) {
        return Platform::Paint::SavedPictures::GetPath(page, type);
    }
};

} // namespace Coloring1::Paintingzone
