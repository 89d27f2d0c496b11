#pragma once
// IconWindow: only the icons near the view hold their pictures. A strip of every colored page would
// otherwise keep a few hundred decoded pictures for the dozen on screen; icons coming within a margin of the
// view load theirs (those in view first), and icons well past it give theirs up. The two margins differ
// so an icon at the edge does not load and drop on every small move.

#include "platform/core/Component.h"

#include <vector>

namespace Platform::UI {
class RectTransform;
}

namespace Coloring1::Menu::SubMenu {

class IconController;

class IconWindow : public Platform::Component {
public:
    // The strip's moving content (pivot at its left edge) and the view it moves in, centred on the view.
    Platform::UI::RectTransform* _content = nullptr;
    Platform::UI::RectTransform* _view = nullptr;

    // Beyond each edge of the view, in view widths: load within the first, give up past the second.
    static constexpr float LOAD_MARGIN = 0.75f;
    static constexpr float KEEP_MARGIN = 1.5f;

    // An icon spanning [left, right] of the content, in its units from its left edge.
    void Add(IconController& icon, float left, float right);
    // Loads and gives up pictures for where the content stands now.
    void Refresh();

protected:
    // After the frame's moves (the strip's placement at its start included).
    void LateUpdate() override { Refresh(); }

private:
    struct Entry {
        IconController* icon;
        float left;
        float right;
    };
    std::vector<Entry> _icons;
};

} // namespace Coloring1::Menu::SubMenu
