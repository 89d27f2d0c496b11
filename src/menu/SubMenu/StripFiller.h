#pragma once
// StripFiller: makes the icons the scene's build left for later, a few a frame, in the order given (the
// nearest to the view first). A strip of every page made in one frame holds that frame up for icons
// screens away; made over the first frames, under the opening's white cover, no frame is long.

#include "platform/core/Component.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace Coloring1::Menu::SubMenu {

class StripFiller : public Platform::Component {
public:
    static constexpr int ICONS_PER_FRAME = 12;

    void Add(std::function<void()> makeIcon) { _waiting.push_back(std::move(makeIcon)); }
    bool Done() const { return _next == _waiting.size(); }

protected:
    void Update() override;

private:
    std::vector<std::function<void()>> _waiting;
    std::size_t _next = 0;
};

} // namespace Coloring1::Menu::SubMenu
