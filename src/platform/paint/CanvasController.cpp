#include "platform/paint/CanvasController.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/LayerTexture.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <cmath>
#include <cstring>

namespace Platform::Paint {

namespace {

SpriteRenderer* AddLayer(SceneObject& parent, const char* name, int order) {
    auto* object = SceneObject::Create(name, &parent);
    object->transform().SetLocalPosition({0, 0, 0});
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSortingOrder(order);
    return renderer;
}

// One texel stretched over the canvas.
std::shared_ptr<Sprite> CanvasSprite(std::shared_ptr<Texture> texture, int canvasSize) {
    float ppu = static_cast<float>(texture->width()) / static_cast<float>(canvasSize);
    return Sprite::Create(std::move(texture), ppu);
}

std::shared_ptr<Texture> WhitePaper() {
    static auto paper = [] {
        auto texture = std::make_shared<Texture2D>(4, 4);
        texture->Fill({255, 255, 255, 255});
        texture->Apply();
        return texture;
    }();
    return paper;
}

} // namespace

void CanvasController::Awake() {
    _back = AddLayer(sceneObject(), "Back Layer", _sortingOrder);
    _painted = AddLayer(sceneObject(), "Painted Layer", _sortingOrder + 1);
    _outline = AddLayer(sceneObject(), "Outline", _sortingOrder + 2);
}

void CanvasController::Start() {
    if (_pageOnStart && !_page) {
        Open(_pageOnStart);
    }
}

bool CanvasController::Open(std::shared_ptr<PageConfig> page) {
    if (!page) {
        Log::Error("No page to open on the canvas", this);
        return false;
    }
    const int size = page->CanvasSize();
    PagePictures pictures;
    auto* coloring = dynamic_cast<ColoringPageConfig*>(page.get());
    if (coloring) {
        std::string error;
        if (!coloring->LoadPictures(pictures, error)) {
            Log::Error("Page \"" + page->UniqueId() + "\" cannot be opened: " + error, this);
            return false;
        }
    }
    if (_page && _unsaved) {
        SavePage();
    }
    _page = std::move(page);
    _canvas = std::make_unique<PaintCanvas>(size);
    ++_canvasSerial;
    _regionTones.reset();
    _outlineTexture.reset();
    if (coloring) {
        _outlineTexture = LayerTexture::FromStraight(pictures.outline);
        if (!pictures.regions.Empty()) {
            _canvas->SetRegionMap(RegionMap::Build(pictures.regions, pictures.outline, size));
            _regionTones = std::make_shared<Image>(pictures.regions.ConvertedTo(TextureFormat::R8).FlippedVertically());
        }
    }
    _paintedTexture = std::make_shared<LayerTexture>(std::make_shared<Image>(size, size));
    if (_painted) {
        _painted->SetSprite(CanvasSprite(_paintedTexture, size));
        _outline->SetSprite(_outlineTexture ? CanvasSprite(_outlineTexture, size) : nullptr);
        ShowOnBackLayer(nullptr);
    }
    _unsaved = false;
    Restore();
    UploadChanges();
    OnPageOpened.Invoke(_page->UniqueId());
    return true;
}

void CanvasController::Restore() {
    auto path = SavedPictures::GetPath(*_page, SavedTextureType::Outline);
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error)) {
        return;
    }
    auto decoded = ImageCodec::DecodeFile(path);
    const int size = _canvas->size();
    if (decoded.IsError() || decoded->width() != size || decoded->height() != size) {
        // Left on disk: the next save replaces it, and until then nothing of it is lost.
        Log::Warning("The saved picture of page \"" + _page->UniqueId() + "\" cannot be used: " +
                         (decoded.IsError() ? decoded.GetError().Message() : std::string("wrong size")),
                     this);
        return;
    }
    const Image& picture = decoded.Value();
    PaintLayer& layer = _canvas->layer();
    std::vector<TilePtr> tiles(static_cast<std::size_t>(layer.tileCount()));
    for (int index = 0; index < layer.tileCount(); ++index) {
        int tx = index % layer.tilesPerRow(), ty = index / layer.tilesPerRow();
        auto tile = std::make_shared_for_overwrite<Tile>();
        tile->sharedSolid = false;
        for (int y = 0; y < TILE_SIZE; ++y) {
            const std::uint8_t* source =
                picture.Row(size - 1 - (ty * TILE_SIZE + y)) + static_cast<std::size_t>(tx * TILE_SIZE) * 4;
            for (int x = 0; x < TILE_SIZE; ++x) {
                tile->pixels[static_cast<std::size_t>(y * TILE_SIZE + x)] =
                    PackRgba(source[x * 4], source[x * 4 + 1], source[x * 4 + 2], 255);
            }
        }
        tiles[static_cast<std::size_t>(index)] = std::move(tile);
    }
    layer.Replace(std::move(tiles));
}

std::optional<Color32> CanvasController::RegionPixel(Vector2 position) const {
    if (!_canvas || !_regionTones) {
        return std::nullopt;
    }
    auto pixel = _canvas->PixelOf(position);
    if (!pixel) {
        return std::nullopt;
    }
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
        _canvas->BeginStroke();
    }
    brush.BeginStroke(stroke);
    brush.Step(stroke, first);
    _unsaved = true;
}

void CanvasController::ContinueStroke(StrokeContext& stroke, StrokePoint point) {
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
        stroke.brush->EndStroke(stroke);
    }
    if (_canvas && stroke.canvas == _canvas.get()) {
        _canvas->EndStroke();
    }
    stroke.canvas = nullptr;
}

bool CanvasController::Fill(Vector2 position, const PaintSource& source) {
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
    _unsaved = false;
    return PictureSaver::Save(std::move(snapshot), SavedPictures::GetPath(*_page, SavedTextureType::Outline),
                              SavedPictures::GetPath(*_page, SavedTextureType::Icon), _page->UniqueId());
}

void CanvasController::ShowOnBackLayer(std::shared_ptr<Texture> texture) {
    _backGrid = texture ? GridOf(*texture) : nullptr;
    if (_back && _canvas) {
        _back->SetSprite(CanvasSprite(texture ? texture : WhitePaper(), _canvas->size()));
    }
}

void CanvasController::UploadChanges() {
    if (!_canvas || !_paintedTexture || !_canvas->layer().HasDirty()) {
        return;
    }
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
