#pragma once
// PageOpener: opens the selected page on the canvas when the scene starts, off the frame; a page that cannot be opened
// (none selected, pictures missing or damaged) sends the child back to the pictures.

#include "platform/core/Component.h"

#include <memory>

namespace Platform::Paint {
class CanvasController;
class PageConfig;
} // namespace Platform::Paint

namespace Coloring1::Paintingzone {

class PageOpener : public Platform::Component {
public:
    Platform::Paint::CanvasController* _canvasController = nullptr; // scene-set
    std::shared_ptr<Platform::Paint::PageConfig> _page;             // scene-set; nullptr: the selected page

    bool Opened() const { return _opened; }

protected:
    void Start() override;

private:
    void Failed();

    bool _opened = false;
};

} // namespace Coloring1::Paintingzone
