#include "platform/ui/UiSystem.h"

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutRebuilder.h"

namespace Platform::UI {

void UiSystem::Install() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    Engine::AddFrameHook(FramePhase::Input, [] {
        Prepare();
        EventSystem::current().ProcessQueued();
    });
    Engine::AddFrameHook(FramePhase::Render, [] { Prepare(); });
    Engine::AddResetHook([] {
        LayoutRebuilder::Clear();
        EventSystem::current().Reset();
    });
}

void UiSystem::Prepare() {
    auto canvases = Canvas::Enabled();
    for (auto* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->FitToScreen();
        }
    }
    LayoutRebuilder::Rebuild();
    for (auto* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->rectTransform().RefreshTree();
        }
    }
}

} // namespace Platform::UI
