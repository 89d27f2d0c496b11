#pragma once
// ColoingImageTouchSwitcher: the coloring scene's full-screen touch blocker; it goes on when a page ends.

#include "shell/Touch/ImageTouchSwitcher.h"

namespace Coloring1::Paintingzone {

class ColoingImageTouchSwitcher : public Common::Touch::ImageTouchSwitcher {
protected:
    void AddListener() override;
    void RemoveListener() override;
};

} // namespace Coloring1::Paintingzone
