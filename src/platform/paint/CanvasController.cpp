/*
 * Ties a page, its paint canvas and three stacked sprite layers together for one scene object.
 * Opening prepares the page data, on the spot or on a worker, and installs it on the main thread,
 * saving unsaved work on the previous page first. Strokes, fills, undo and clear change the canvas
 * layer and mark the page unsaved; the late update then uploads the changed tiles to the painted
 * texture. Two counters guard against stale work: one for open requests, one for canvases that
 * strokes still refer to.
 */
#include "platform/paint/CanvasController.h"

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SerialWorker.h"
#include "platform/paint/LayerTexture.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstring>

namespace Platform::Paint {

namespace {

// Page preparations, one after another, off the frame.
SerialWorker& PageWorker() {
    static SerialWorker worker;
    return worker;
}

SpriteRenderer* AddLayer(SceneObject& parent, const char* name, int order) {
    auto* object = SceneObject::Create(name, &parent);
    object->transform().SetLocalPosition({0, 0, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSortingOrder(order);
    return renderer;
}

// One texel stretched over the canvas.
std::shared_ptr<Sprite> CanvasSprite(std::shared_ptr<Texture> texture, int canvasSize) {
    // Pixels per unit make a texture of any width cover the canvas: the 4 pixel paper on a 1024
    // canvas gets 4 / 1024, so it spans 1024 units.
    float ppu = static_cast<float>(texture->width()) / static_cast<float>(canvasSize);
    return Sprite::Create(std::move(texture), ppu);
}

std::shared_ptr<Texture> WhitePaper() {
    // Built on first use and then shared by every canvas.
    static auto paper = [] {
        auto texture = std::make_shared<Texture2D>(4, 4);
        texture->Fill({255, 255, 255, 255});
        texture->Apply();
        return texture;
    }();
    return paper;
}

} // namespace

// Consecutive sorting orders keep the paint between the paper and the outline, so strokes do not
// cover the line art.
void CanvasController::Awake() {
    _back = AddLayer(sceneObject(), "Back Layer", _sortingOrder);
    _painted = AddLayer(sceneObject(), "Painted Layer", _sortingOrder + 1);
    _outline = AddLayer(sceneObject(), "Outline", _sortingOrder + 2);
}

void CanvasController::Start() {
    // A page opened before Start takes precedence over the configured one.
    if (_pageOnStart && !_page) {
        Open(_pageOnStart);
    }
}

bool CanvasController::Open(std::shared_ptr<PageConfig> page) {
    if (!page) {
        Log::Error("No page to open on the canvas", this);
        return false;
    }
    // Raising the serial makes an OpenAsync still in progress discard its result. That request
    // will then not reset the flag, so it is cleared here.
    ++_openSerial;
    _opening = false;
    return Install(PreparePage(std::move(page)));
}

// The callback gets false at once for a null page, otherwise the result on the main thread. It is
// not called when a newer open request replaces this one or the controller is gone.
void CanvasController::OpenAsync(std::shared_ptr<PageConfig> page, std::function<void(bool)> done) {
    if (!page) {
        Log::Error("No page to open on the canvas", this);
        if (done) {
            done(false);
        }
        return;
    }
    const std::uint64_t serial = ++_openSerial;
    _opening = true;
    // The controller may be destroyed while the worker runs, so the reference is checked again on
    // the main thread before use.
    Ref<CanvasController> self = this;
    PageWorker().Post([page = std::move(page), serial, self, done = std::move(done)]() mutable {
        auto prepared = std::make_shared<PreparedPage>(PreparePage(std::move(page)));
        MainThread::Post([prepared, serial, self, done = std::move(done)] {
            auto* controller = self.Get();
            if (!controller || controller->_openSerial != serial) {
                return; // gone, or asked for another page since
            }
            controller->_opening = false;
            bool opened = controller->Install(std::move(*prepared));
            if (done) {
                done(opened);
            }
        });
    });
}

// A page that failed to prepare leaves the current page, canvas and layers as they were.
bool CanvasController::Install(PreparedPage prepared) {
    if (!prepared.ok) {
        Log::Error("Page \"" + (prepared.page ? prepared.page->UniqueId() : std::string("?")) +
                       "\" cannot be opened: " + prepared.error,
                   this);
        return false;
    }
    // Has to come before the members are replaced, because SavePage reads the old page, canvas and
    // textures from them.
    if (_page && _unsaved) {
        SavePage();
    }
    const int size = prepared.size;
    _page = std::move(prepared.page);
    _canvas = std::make_unique<PaintCanvas>(size);
    // Strokes begun on the old canvas hold a pointer to it; the new serial tells them that it no
    // longer exists.
    ++_canvasSerial;
    _regionTones = std::move(prepared.regionTones);
    _outlineTexture = prepared.outline ? std::make_shared<LayerTexture>(std::move(prepared.outline)) : nullptr;
    if (prepared.regions) {
        _canvas->SetRegionMap(std::move(prepared.regions));
    }
    _paintedTexture = std::make_shared<LayerTexture>(std::move(prepared.painted));
    // The layers exist only once Awake has run.
    if (_painted) {
        _painted->SetSprite(CanvasSprite(_paintedTexture, size));
        _outline->SetSprite(_outlineTexture ? CanvasSprite(_outlineTexture, size) : nullptr);
        // Back to white paper, so that a grid shown behind the previous page is not saved with
        // this one.
        ShowOnBackLayer(nullptr);
    }
    _unsaved = false;
    if (!prepared.restoreWarning.empty()) {
        // Left on disk: the next save replaces it, and until then nothing of it is lost.
        Log::Warning(
            "The saved picture of page \"" + _page->UniqueId() + "\" cannot be used: " + prepared.restoreWarning, this);
    }
    if (!prepared.restoredTiles.empty()) {
        _canvas->layer().Replace(std::move(prepared.restoredTiles));
        _canvas->layer().TakeDirty(); // the painted texture has these pixels already
    }
    OnPageOpened.Invoke(_page->UniqueId());
    return true;
}

std::optional<Color32> CanvasController::RegionPixel(Vector2 position) const {
    if (!_canvas || !_regionTones) {
        return std::nullopt;
    }
    auto pixel = _canvas->PixelOf(position);
    if (!pixel) {
        return std::nullopt;
    }
    // The pixel is a column and row pair: (3, 5) reads entry 3 of row 5. The tone is returned as
    // an opaque grey.
    std::uint8_t tone = _regionTones->Row(pixel->second)[pixel->first];
    return Color32{tone, tone, tone, 255};
}

Vector2 CanvasController::CanvasPointOf(Vector3 world) const {
    Vector3 local = transform().InverseTransformPoint(world);
    return {local.x, local.y};
}

void CanvasController::BeginStroke(StrokeContext& stroke, Brush& brush, StrokePoint first) {
    stroke.canvas = _canvas.get();
    stroke.canvasSerial = _canvasSerial;
    if (_canvas) {
        // The canvas must open its stroke before the brush does, since the first step already
        // paints.
        _canvas->BeginStroke();
    }
    brush.BeginStroke(stroke);
    brush.Step(stroke, first);
    _unsaved = true;
}

void CanvasController::ContinueStroke(StrokeContext& stroke, StrokePoint point) {
    // Serials are compared rather than pointers, because a new canvas could be allocated at the
    // address of the old one.
    if (stroke.canvasSerial != _canvasSerial) {
        stroke.canvas = nullptr; // its canvas went with the page it was drawn on
    }
    if (stroke.brush) {
        stroke.brush->Step(stroke, point);
    }
}

void CanvasController::EndStroke(StrokeContext& stroke) {
    if (stroke.canvasSerial != _canvasSerial) {
        stroke.canvas = nullptr;
    }
    if (stroke.brush) {
        // The brush finishes first: its last chain run still paints the held-back segment, which
        // belongs inside the canvas stroke.
        stroke.brush->EndStroke(stroke);
    }
    // If the page changed mid-stroke, the pointer is null by now and the new canvas is not told to
    // end a stroke it never began.
    if (_canvas && stroke.canvas == _canvas.get()) {
        _canvas->EndStroke();
    }
    stroke.canvas = nullptr;
}

bool CanvasController::Fill(Vector2 position, const PaintSource& source) {
    // A fill that reports no success leaves the unsaved mark as it was.
    if (!_canvas || !_canvas->Fill(position, source)) {
        return false;
    }
    _unsaved = true;
    return true;
}

void CanvasController::Clear(bool undoable) {
    if (_canvas) {
        _canvas->Clear(undoable);
        _unsaved = true;
    }
    // Listeners are told even when there is no canvas to clear.
    OnCanvasCleared.Invoke();
}

bool CanvasController::Undo() {
    if (!_canvas || !_canvas->Undo()) {
        return false;
    }
    _unsaved = true;
    return true;
}

std::shared_ptr<SaveJob> CanvasController::SavePage() {
    if (!_page || !_canvas) {
        return nullptr;
    }
    PictureSnapshot snapshot;
    snapshot.size = _canvas->size();
    snapshot.painted = _canvas->layer().Snapshot();
    snapshot.back = _backGrid;
    snapshot.outline = _outlineTexture ? _outlineTexture->SharedPixels() : nullptr;
    // Cleared when the snapshot is taken, not when the job ends, so a stroke made while saving
    // marks the page unsaved again.
    _unsaved = false;
    return PictureSaver::Save(std::move(snapshot), SavedPictures::GetPath(*_page, SavedTextureType::Outline),
                              SavedPictures::GetPath(*_page, SavedTextureType::Icon), _page->UniqueId());
}

void CanvasController::ShowOnBackLayer(std::shared_ptr<Texture> texture) {
    // Remembered even if the layer cannot show it yet, because SavePage puts the grid into the
    // snapshot.
    _backGrid = texture ? GridOf(*texture) : nullptr;
    if (_back && _canvas) {
        _back->SetSprite(CanvasSprite(texture ? texture : WhitePaper(), _canvas->size()));
    }
}

void CanvasController::UploadChanges() {
    if (!_canvas || !_paintedTexture || !_canvas->layer().HasDirty()) {
        return;
    }
    // Only the tiles touched since the last upload are sent, so several stroke steps within a
    // frame cost one upload.
    _paintedTexture->UploadTiles(_canvas->layer(), _canvas->layer().TakeDirty());
}

void CanvasController::LateUpdate() {
    UploadChanges();
}

void CanvasController::OnDestroy() {
    // Leaving the page: keep what the child painted.
    if (_unsaved) {
        SavePage();
    }
}

} // namespace Platform::Paint
