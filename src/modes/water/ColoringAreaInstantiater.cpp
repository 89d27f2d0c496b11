/*
 * Measures how much of the picture has been painted with a grid of cells whose marks are stored
 * under _keys. Awake has to find a water page first; without one _page stays null, and marking,
 * checking and clearing do nothing. A stroke runs through BeginStroke, AddThisArea for its points
 * and CheckForEnding, which reads the marks back, counts them and may send the ending signals.
 * _strokePoint links the points of one stroke.
 */
#include "modes/water/ColoringAreaInstantiater.h"

#include "modes/water/WaterPageConfig.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCopy.h"

#include <algorithm>

namespace Coloring1::Modes::Water {

namespace {
constexpr int ENDING_PICTURE_SIZE = 2048;
}

void ColoringAreaInstantiater::Awake() {
    if (Common::AppData::SelectedPageConfig) {
        PageConfig = Common::AppData::SelectedPageConfig;
    }
    if (!PageConfig) {
        Platform::Log::Error("You have to provide page config for this component or set AppData.SelectedPageConfig",
                             &sceneObject());
        return;
    }
    BeginTheGameWithPageConfig();
    if (!_page) {
        // Nothing to reveal on another kind of page.
        Platform::Log::Error("Water coloring cannot play page \"" + PageConfig->UniqueId() + "\" of kind \"" +
                                 PageConfig->Kind() + "\"",
                             &sceneObject());
        return;
    }
    if (_lineConfig) {
        _lineConfig->SetStampTexture(_page->Texture());
    }
    const float w = _widthImage;
    const float n = static_cast<float>(N);
    // Cell centres are measured from the middle of the picture. With a width of 2048 and N = 20 a
    // cell is 102.4 wide, so column 0, row 0 sits at (-972.8, 972.8), and y falls as the row
    // grows.
    for (int a = 0; a < N; ++a) {
        for (int r = 0; r < N; ++r) {
            _keys[a][r] = _page->UniqueId() + std::to_string(a) + std::to_string(r);
            Platform::Vector2 centre{(w / n) * static_cast<float>(a + 1) - w / 2 - w / (2 * n),
                                     w / (2 * n) + w / 2 - (w / n) * static_cast<float>(r + 1)};
            _pixels[a][r] = WaterPixels(centre, false);
            _pixels[a][r].GetIfColored(_keys[a][r]);
        }
    }
    // 0.8 * 20 * 20 gives 320, and CheckForEnding needs more than that, so it takes 321 marked
    // cells to end the page.
    _quantityForColoredAreas = _percentTrue * n * n;
}

void ColoringAreaInstantiater::BeginTheGameWithPageConfig() {
    _page = std::dynamic_pointer_cast<WaterPageConfig>(PageConfig);
}

std::string ColoringAreaInstantiater::KeyOf(int column, int row) const {
    return _page ? _keys[column][row] : std::string();
}

void ColoringAreaInstantiater::OnEnable() {
    if (_canvasInput) {
        _canvasInput->OnDrawStart.AddListener(this, &ColoringAreaInstantiater::BeginStroke);
        _canvasInput->OnDrawing.AddListener(this, &ColoringAreaInstantiater::AddThisArea);
        _canvasInput->OnDrawEnd.AddListener(this, &ColoringAreaInstantiater::CheckForEnding);
    }
    if (_canvasController) {
        _canvasController->OnCanvasCleared.AddListener(this, &ColoringAreaInstantiater::ReloadArea);
    }
}

void ColoringAreaInstantiater::OnDisable() {
    // A stroke cut off by disabling hears no draw end; a kept point would mark a line from it to
    // the first point heard after enabling.
    _strokePoint.reset();
    if (_canvasInput) {
        _canvasInput->OnDrawStart.RemoveListener(this, &ColoringAreaInstantiater::BeginStroke);
        _canvasInput->OnDrawing.RemoveListener(this, &ColoringAreaInstantiater::AddThisArea);
        _canvasInput->OnDrawEnd.RemoveListener(this, &ColoringAreaInstantiater::CheckForEnding);
    }
    if (_canvasController) {
        _canvasController->OnCanvasCleared.RemoveListener(this, &ColoringAreaInstantiater::ReloadArea);
    }
}

void ColoringAreaInstantiater::BeginStroke(Platform::Vector2 point) {
    _strokePoint = point;
}

void ColoringAreaInstantiater::AddThisArea(Platform::Vector2 point) {
    if (!_page) {
        return;
    }
    // The brush paints the whole way between two points of a quick stroke; marking only at the points
    // would leave painted cells uncounted, and a page that looks revealed would never end.
    const Platform::Vector2 from = _strokePoint.value_or(point);
    if (_strokePoint) {
        _strokePoint = point;
    }
    const Platform::Vector2 way{point.x - from.x, point.y - from.y};
    const float length2 = way.x * way.x + way.y * way.y;
    const float radiusSquared = _radius * _radius;
    for (int a = 0; a < N; ++a) {
        for (int r = 0; r < N; ++r) {
            const Platform::Vector2 centre = _pixels[a][r].position;
            float t = 0;
            // Without movement or a running stroke the way has no length; t stays 0, which avoids
            // a division by zero and measures to the point itself.
            if (length2 > 0) {
                // t is the nearest spot on the way, clamped to its two ends. From (0, 0) to (400,
                // 0), a centre at (153.6, 51.2) gives t = 0.384 and a squared distance of about
                // 2621, under 105 * 105 = 11025, though both ends are farther than 105 away.
                t = std::clamp(((centre.x - from.x) * way.x + (centre.y - from.y) * way.y) / length2, 0.0f, 1.0f);
            }
            Platform::Vector2 d{centre.x - (from.x + way.x * t), centre.y - (from.y + way.y * t)};
            if (d.x * d.x + d.y * d.y < radiusSquared) {
                WaterPixels::SetThisItemColored(_keys[a][r], 1);
            }
        }
    }
}

void ColoringAreaInstantiater::CheckForEnding(Platform::Vector2) {
    _strokePoint.reset();
    if (!_page) {
        return;
    }
    for (int a = 0; a < N; ++a) {
        for (int r = 0; r < N; ++r) {
            if (_pixels[a][r].GetIfColored(_keys[a][r])) {
                ++_quantityPaintedArea;
            }
        }
    }
    if (_quantityForColoredAreas < static_cast<float>(_quantityPaintedArea)) {
        std::shared_ptr<Platform::RenderTexture> picture;
        // The picture stays null when the page has no texture, and both signals are still sent.
        if (auto texture = _page->Texture()) {
            picture = Platform::CopyToRenderTexture(*texture, ENDING_PICTURE_SIZE, ENDING_PICTURE_SIZE);
        }
        ::Messaging::Signals::Get<Coloring1::PaintingZone::SignalEvents::WaterColoringEndingSignal>().Dispatch(picture);
        ::Messaging::Signals::Get<Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal>().Dispatch();
    }
    // Counting starts from zero at each stroke end; otherwise two strokes that each find 200
    // marked cells would add up to 400 and end the page early.
    _quantityPaintedArea = 0;
}

// Clears only the stored marks; CheckForEnding reads them again before it counts.
void ColoringAreaInstantiater::ReloadArea() {
    if (!_page) {
        return;
    }
    for (int a = 0; a < N; ++a) {
        for (int r = 0; r < N; ++r) {
            WaterPixels::SetThisItemColored(_keys[a][r], 0);
        }
    }
}

} // namespace Coloring1::Modes::Water
