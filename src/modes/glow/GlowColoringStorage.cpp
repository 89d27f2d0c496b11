/*
 * On start, casts the page held in AppData to a glow page and copies its figure prefabs into this
 * component before raising AssetsPrepared, so listeners can read DotsPrefabs() at once. With no
 * page, or one of another kind, it logs the reason and stops before the event.
 */
#include "modes/glow/GlowColoringStorage.h"

#include "modes/glow/GlowColoringGameData.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/core/Log.h"

namespace Coloring1::PaintingZone::Glowing {

void GlowColoringStorage::Start() {
    auto selected = Common::AppData::SelectedPageConfig;
    _data = std::dynamic_pointer_cast<const GlowColoringGameData>(selected);
    if (!_data) {
        Platform::Log::Error(selected ? "The page \"" + selected->UniqueId() + "\" (kind \"" + selected->Kind() +
                                            "\") is not a glow page; no figure to trace"
                                      : std::string("No page was chosen; no figure to trace"),
                             this);
        return;
    }
    SetDotsPrefabs(_data->AssetsModel().Asset().DotsPrefabs());
    AssetsPrepared.Invoke();
}

} // namespace Coloring1::PaintingZone::Glowing
