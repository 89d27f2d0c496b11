#pragma once
// CanvasController: the page on the canvas. Three layers as children of its object, in canvas units
// (one unit per page pixel, centred on the object): the back layer (white paper, or a picture shown with
// ShowOnBackLayer), the painted layer, and the outline on top, which paint never covers.
//
// It owns the painted pixels (PaintCanvas): strokes, fills, Clear, Undo; the page's saved picture and icon
// (SavePage; also on leaving a page with new strokes), and restores the saved picture when a page opens.
// Only the tiles that changed during a frame are copied to the layer's texture, in LateUpdate.
//
// Index: page · painting · saving · back layer · events.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/paint/Brush.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/PaintCanvas.h"
#include "platform/paint/PreparedPage.h"
#include "platform/paint/SavedPictures.h"

#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class SpriteRenderer;
class Texture;
} // namespace Platform

namespace Platform::Paint {

class LayerTexture;

class CanvasController : public Component {
public:
    // Scene-set: the page opened when the controller starts, unless Open was called before (the scene hands
    // over the page the child chose; the kit keeps no choice of its own).
    std::shared_ptr<PageConfig> _pageOnStart;
    // Sorting order of the back layer; the painted layer and the outline follow it.
    int _sortingOrder = 0;

    // --- page
    // Loads the page's pictures, builds its region map and restores its saved picture. False (with an error
    // line) when a picture is missing, damaged or of the wrong size; the canvas then stays as it was.
    bool Open(std::shared_ptr<PageConfig> page);
    // The same without stopping the frames: decodes and region map are made on a worker, and the page is
    // installed at the start of a later frame; `done(opened)` runs then (not when the controller is gone, or
    // another Open came first). Until then the canvas shows what it showed.
    void OpenAsync(std::shared_ptr<PageConfig> page, std::function<void(bool)> done = {});
    bool IsOpening() const { return _opening; }
    // Installs a page prepared off the frame (PreparePage); false, with the error line, when it failed.
    bool Install(PreparedPage prepared);
    const std::shared_ptr<PageConfig>& page() const { return _page; }
    int canvasSize() const { return _canvas ? _canvas->size() : 0; }
    // The region picture's pixel at a canvas position (column floor(x) + size/2, row floor(y) + size/2 from
    // the bottom); nullopt without a region picture or off the canvas.
    std::optional<Color32> RegionPixel(Vector2 position) const;
    // A canvas position under a world point (through the object's transform).
    Vector2 CanvasPointOf(Vector3 world) const;

    // --- painting
    PaintCanvas* canvas() { return _canvas.get(); }
    // `stroke` carries the line settings; the caller keeps it until EndStroke.
    void BeginStroke(StrokeContext& stroke, Brush& brush, StrokePoint first);
    void ContinueStroke(StrokeContext& stroke, StrokePoint point);
    void EndStroke(StrokeContext& stroke);
    // Fills the region (or area of similar color) under a canvas position, as one undo step.
    bool Fill(Vector2 position, const PaintSource& source);
    // Everything painted goes; the history too, unless `undoable` keeps the clear as one undo step.
    // Raises OnCanvasCleared.
    void Clear(bool undoable = false);
    bool Undo();
    bool HasUnsavedChanges() const { return _unsaved; }

    // --- saving
    // Saves the picture and icon now (encoded and written on a worker). nullptr without an open page.
    std::shared_ptr<SaveJob> SavePage();

    // --- back layer
    // Shows `texture` stretched over the canvas under the painting (water coloring's finished picture);
    // nullptr brings the white paper back.
    void ShowOnBackLayer(std::shared_ptr<Texture> texture);

    // --- events
    Event<> OnCanvasCleared;
    // A page opened: its unique id.
    Event<const std::string&> OnPageOpened;

    SpriteRenderer* backRenderer() const { return _back; }
    SpriteRenderer* paintedRenderer() const { return _painted; }
    SpriteRenderer* outlineRenderer() const { return _outline; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void UploadChanges();

    std::shared_ptr<PageConfig> _page;
    std::unique_ptr<PaintCanvas> _canvas;
    std::shared_ptr<LayerTexture> _paintedTexture;
    std::shared_ptr<LayerTexture> _outlineTexture;
    std::shared_ptr<const PixelGrid> _backGrid;
    std::shared_ptr<Image> _regionTones; // R8, row 0 at the bottom
    SpriteRenderer* _back = nullptr;
    SpriteRenderer* _painted = nullptr;
    SpriteRenderer* _outline = nullptr;
    bool _unsaved = false;
    std::uint64_t _canvasSerial = 0; // tells strokes of an earlier canvas from the current one
    std::uint64_t _openSerial = 0;   // the latest Open or OpenAsync; an older async result is dropped
    bool _opening = false;
};

} // namespace Platform::Paint
