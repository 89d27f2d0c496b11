/*
 * Picks the page to paint, the scene's own before the app-wide selection, and hands it to the
 * canvas. The result comes back later through a callback. Having no page and failing to open one
 * both end in Failed, which leaves for the SubMenu scene.
 */
#include "coloring/PageOpener.h"

#include "shell/SceneFlow/AppData.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"

namespace Coloring1::Paintingzone {

void PageOpener::Start() {
    auto page = _page ? _page : Coloring1::Common::AppData::SelectedPageConfig;
    if (!_canvasController) {
        Platform::Log::Error("PageOpener has no canvas", this);
        return;
    }
    if (!page) {
        Failed();
        return;
    }
    // Decoding the pictures and building the region map take longer than a frame: off the frame.
    Platform::Ref<PageOpener> self = this;
    _canvasController->OpenAsync(std::move(page), [self](bool opened) {
        // The scene may be gone when the answer comes, so a null Ref ends the callback quietly.
        if (auto* opener = self.Get()) {
            opener->_opened = opened;
            if (!opened) {
                opener->Failed();
            }
        }
    });
}

void PageOpener::Failed() {
    Platform::Log::Error("No page could be opened; back to the pictures", this);
    Common::SceneLoader::LoadSceneByName("SubMenu");
}

} // namespace Coloring1::Paintingzone
