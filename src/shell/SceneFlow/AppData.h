#pragma once
// AppData: the page the child chose in the sub-menu. The sub-menu sets it before it loads the page's
// coloring scene; that scene hands it to its canvas controller (`_pageOnStart`) and its mode components.
// Empty until a page is chosen; never stored.

#include <memory>

namespace Platform::Paint {
class PageConfig;
}

namespace Coloring1::Common {

struct AppData {
    static inline std::shared_ptr<Platform::Paint::PageConfig> SelectedPageConfig;
};

} // namespace Coloring1::Common
