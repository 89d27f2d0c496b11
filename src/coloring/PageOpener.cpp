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
    _opened = page && _canvasController->Open(page);
    if (!_opened) {
        Platform::Log::Error("No page could be opened; back to the pictures", this);
        Common::SceneLoader::LoadSceneByName("SubMenu");
    }
}

} // namespace Coloring1::Paintingzone
