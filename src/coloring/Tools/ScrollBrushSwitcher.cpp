/*
 * Keeps one strip in front, chosen by the initial type and then by panel signals. SelectPanel
 * records the front strip, and ShowOnlyFront and IsOnFrontStrip both judge by that record.
 */
#include "coloring/Tools/ScrollBrushSwitcher.h"

#include "coloring/Tools/PropertyContainer.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"

#include "platform/core/EnumName.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace Coloring1::Coloring::Tools::ScrollPanel {

using Coloring1::Messaging::Coloring::Tools::BrushPanelSelectedSignal;

void ScrollBrushSwitcher::Awake() {
    // Eraser stands for no strip yet; were it the initial type already, SelectPanel would return
    // early and bring nothing forward.
    _currentBrushPanelType = BrushPanelType::Eraser;
    SelectPanel(_initialPanelType);
}

void ScrollBrushSwitcher::OnEnable() {
    ::Messaging::Signals::Get<BrushPanelSelectedSignal>().AddListener(this, &ScrollBrushSwitcher::SelectPanel);
}

void ScrollBrushSwitcher::OnDisable() {
    ::Messaging::Signals::Get<BrushPanelSelectedSignal>().RemoveListener(this, &ScrollBrushSwitcher::SelectPanel);
}

void ScrollBrushSwitcher::SelectPanel(BrushPanelType type) {
    // The eraser returns before the current type changes. After Pencil, Eraser, Pencil the last
    // call does nothing, since Pencil is still current and its strip still in front.
    if (type == BrushPanelType::Eraser || type == _currentBrushPanelType) {
        return;
    }
    ScrollBrush* strip = nullptr;
    for (ScrollBrush* candidate : _scrollBrushes) {
        if (candidate && candidate->brushPanelType() == type) {
            strip = candidate;
            break;
        }
    }
    if (!strip) {
        Platform::Log::Warning("Panel with panel type:" + std::string(Platform::EnumName(type)) + " doesn't exist",
                               this);
        return;
    }
    if (strip == _previousScroll) {
        return;
    }
    strip->sceneObject().SetAsLastSibling();
    _previousScroll = strip;
    _currentBrushPanelType = type;
    // Must follow the update of _previousScroll, which it compares each strip with.
    ShowOnlyFront();
}

void ScrollBrushSwitcher::ShowOnlyFront() {
    for (ScrollBrush* strip : _scrollBrushes) {
        if (auto* canvas = strip ? strip->GetComponent<Platform::UI::Canvas>() : nullptr) {
            canvas->SetEnabled(strip == _previousScroll);
        }
    }
}

ScrollBrush* StripOf(const PropertyContainer& entry) {
    return entry.GetComponentInParent<ScrollBrush>();
}

bool IsOnFrontStrip(const PropertyContainer& entry) {
    ScrollBrush* strip = StripOf(entry);
    auto* switcher = strip ? strip->GetComponentInParent<ScrollBrushSwitcher>() : nullptr;
    // Until a strip has been selected front() is null, so entries on switched strips do not count
    // as in front.
    return !switcher || switcher->front() == strip;
}

} // namespace Coloring1::Coloring::Tools::ScrollPanel
