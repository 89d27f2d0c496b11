#include "menu/SubMenu/IconWindow.h"

#include "menu/SubMenu/IconController.h"

#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Coloring1::Menu::SubMenu {

void IconWindow::Add(IconController& icon, float left, float right) {
    icon._picturesFollowView = true;
    _icons.push_back({&icon, left, right});
}

void IconWindow::Refresh() {
    if (!_content || !_view) {
        return;
    }
    const float width = _view->rect().width;
    const float half = width * 0.5f;
    const float offset = _content->anchoredPosition().x;
    // Distance of an icon from the view (0 when any of it is in view), in canvas units.
    auto distance = [&](const Entry& entry) {
        float left = offset + entry.left;
        float right = offset + entry.right;
        return std::max({0.0f, left - half, -half - right});
    };
    struct Wanted {
        IconController* icon;
        float distance;
    };
    std::vector<Wanted> load;
    for (const auto& entry : _icons) {
        float away = distance(entry);
        if (away > KEEP_MARGIN * width) {
            entry.icon->GiveUpPictures();
        } else if (away <= LOAD_MARGIN * width && !entry.icon->HoldsPictures()) {
            load.push_back({entry.icon, away});
        }
    }
    // The icons in view go before any waiting; the others queue nearest first.
    std::stable_sort(load.begin(), load.end(),
                     [](const Wanted& a, const Wanted& b) { return a.distance < b.distance; });
    for (const auto& wanted : load) {
        wanted.icon->ShowPictures(wanted.distance <= 0);
    }
}

} // namespace Coloring1::Menu::SubMenu
