/*
 * Marks the chosen tab by its colour and a sideways shift. Bind must run before the first Select,
 * which Start makes: it records where the tabs rest, and Select works out positions from those
 * records, not from where a tab stands now.
 */
#include "parental/ZoneTabs.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Coloring1::Parental {

using namespace Platform;

void ZoneTabs::Bind() {
    _restingX.clear();
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        auto* tab = _tabs[i].Get();
        // A missing tab still gets an entry, so `_restingX` keeps the same indexes as `_tabs`.
        _restingX.push_back(tab ? UI::RectTransform::Of(tab->sceneObject()).anchoredPosition().x : 0);
        if (!tab) {
            continue;
        }
        Ref<ZoneTabs> self(this);
        tab->onClick.AddListener([self, i] {
            if (auto* tabs = self.Get()) {
                tabs->Select(i);
            }
        });
    }
}

void ZoneTabs::Select(std::size_t index) {
    if (index >= _tabs.size()) {
        return;
    }
    _selected = index;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        auto* tab = _tabs[i].Get();
        if (!tab) {
            continue;
        }
        bool chosen = i == index;
        if (auto* image = tab->GetComponent<UI::Image>()) {
            image->SetColor(chosen ? Color::White() : _restingColor);
        }
        auto& rect = UI::RectTransform::Of(tab->sceneObject());
        // Starting from the resting place keeps repeated selections from adding up: a tab resting
        // at 40 goes to 56 and back to 40.
        float x = i < _restingX.size() ? _restingX[i] : rect.anchoredPosition().x;
        rect.SetAnchoredPosition({chosen ? x + _nudge : x, rect.anchoredPosition().y});
    }
}

} // namespace Coloring1::Parental
