#pragma once
// ColoringAreaInstantiater: water coloring. The brush stamps the page's picture; a 20 x 20 grid of cells over
// the picture remembers where the child has painted (across visits), and a stroke end that finds more than
// `_percentTrue` of the cells marked shows the whole picture and ends the page.

#include "modes/water/WaterPixels.h"

#include "shell/Common/Constants.h"

#include "platform/core/Component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace Platform::Paint {
class CanvasController;
class CanvasInput;
class LineConfig;
class PageConfig;
} // namespace Platform::Paint

namespace Coloring1::Modes::Water {

class WaterPageConfig;

class ColoringAreaInstantiater : public Platform::Component {
public:
    static constexpr int N = Common::Constants::countOfMatrixWaterColoring;

    // Scene-set.
    std::shared_ptr<Platform::Paint::PageConfig> PageConfig; // replaced by the selected page, when there is one
    Platform::Paint::CanvasController* _canvasController = nullptr;
    Platform::Paint::CanvasInput* _canvasInput = nullptr;
    Platform::Paint::LineConfig* _lineConfig = nullptr;
    float _percentTrue = 0.8f;
    float _radius = 105;
    float _widthImage = 2048;

    // A stroke begins: its later points mark along the way from here, as the brush paints it.
    void BeginStroke(Platform::Vector2 point);
    // Marks the cells nearer than `_radius` to `point` or, inside a stroke, to the way from its last point.
    void AddThisArea(Platform::Vector2 point);
    void CheckForEnding(Platform::Vector2 point);
    void ReloadArea();
    void BeginTheGameWithPageConfig();

    // The store key of a cell: the unique id, the column, the row, no separator.
    std::string KeyOf(int column, int row) const;
    const WaterPixels& Cell(int column, int row) const { return _pixels[column][row]; }
    float quantityForColoredAreas() const { return _quantityForColoredAreas; }
    const std::shared_ptr<WaterPageConfig>& page() const { return _page; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<WaterPageConfig> _page;
    std::array<std::array<WaterPixels, N>, N> _pixels{}; // [column][row]
    std::array<std::array<std::string, N>, N> _keys{};
    std::optional<Platform::Vector2> _strokePoint; // the stroke's last point, while a stroke runs
    int _quantityPaintedArea = 0;
    float _quantityForColoredAreas = 0;
};

} // namespace Coloring1::Modes::Water
