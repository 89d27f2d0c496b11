#pragma once
// ZoneTabs: shows which panel of the zone is open. The chosen tab is drawn in its full colour and stands a
// little toward the panel; the others rest dimmed in their column. The tabs' own window openers switch the
// panels; this only marks the choice.

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstddef>
#include <vector>

namespace Platform::UI {
class Button;
}

namespace Coloring1::Parental {

class ZoneTabs : public Platform::Component {
public:
    // Scene-set: the tabs in column order; the first one's panel shows when the zone opens.
    std::vector<Platform::Ref<Platform::UI::Button>> _tabs;
    Platform::Color _restingColor = Platform::Color::FromBytes(178, 196, 186);
    float _nudge = 16; // canvas units toward the panel

    // Tracks each tab's clicks; call once the tabs are set.
    void Bind();
    void Select(std::size_t index);
    std::size_t Selected() const { return _selected; }

protected:
    void Start() override { Select(_selected); }

private:
    std::vector<float> _restingX;
    std::size_t _selected = 0;
};

} // namespace Coloring1::Parental
