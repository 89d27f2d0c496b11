#pragma once
// GlowColoringGameData: a glow page (kind "glow"): a blank canvas and the figures to trace, in play order.
// Each figure of the page's "figures" becomes a registered prefab ("Glow Figure <id> <n>").

#include "modes/glow/GlowTracingAsset.h"

#include "platform/paint/PageConfig.h"

#include <optional>
#include <vector>

namespace Coloring1::PaintingZone::Glowing {

constexpr const char* GLOW_PAGE_KIND = "glow";

// One figure as the page describes it: its strokes' dots in drawing order, canvas units.
struct GlowFigure {
    std::string name;
    ColorType color = ColorType::Default;
    std::string word;
    std::string wordSound;
    std::vector<std::vector<Platform::Vector3>> lines;
};

// The color type of a palette name ("Red" ... "Default"); nullopt for any other text.
std::optional<ColorType> ColorTypeOfName(const std::string& name);

class GlowColoringGameData : public Platform::Paint::BlankPageConfig {
public:
    // Makes PageConfig::Load build this type for "glow".
    static void Register();

    bool Parse(const nlohmann::json& json, std::string& error) override;

    const std::vector<GlowFigure>& Figures() const { return _figures; }
    const GlowColoringAssetContainer& AssetsModel() const { return _dotsAsset; }
    std::shared_ptr<Platform::Sprite> GameIcon() const { return LoadIconSprite(); }

private:
    std::vector<GlowFigure> _figures;
    GlowColoringAssetContainer _dotsAsset;
};

} // namespace Coloring1::PaintingZone::Glowing
