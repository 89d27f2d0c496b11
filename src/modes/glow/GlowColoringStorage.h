#pragma once
// GlowColoringStorage: hands the selected glow page's figures to the scene when it starts. A page of any
// other kind shows no figure (an error line names it).

#include "modes/glow/GlowTracingAsset.h"

#include "platform/core/Component.h"
#include "platform/core/Event.h"

#include <memory>
#include <vector>

namespace Coloring1::PaintingZone::Glowing {

class GlowColoringGameData;

class GlowColoringStorage : public Platform::Component {
public:
    Platform::Event<> AssetsPrepared;

    const std::vector<GlowPrefab>& DotsPrefabs() const { return _dotsPrefabs; }
    void SetDotsPrefabs(std::vector<GlowPrefab> prefabs) { _dotsPrefabs = std::move(prefabs); }

protected:
    void Start() override;

private:
    std::shared_ptr<const GlowColoringGameData> _data;
    std::vector<GlowPrefab> _dotsPrefabs;
};

} // namespace Coloring1::PaintingZone::Glowing
