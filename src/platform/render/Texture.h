#pragma once
// Textures. Coordinates are texture pixels with (0, 0) at the lower left, like the screen.
//
//  Texture       what a sprite or a material draws: a size, a filter and premultiplied pixels to sample
//  Texture2D     pixels the program owns (straight alpha, in one of the TextureFormats): set, read, encode;
//                changes reach drawing on Apply() (or at the next draw), only the changed rectangle
//  RenderTexture a drawing target: cameras draw into it; read it back, or draw it as a texture

#include "platform/render/Image.h"
#include "platform/render/ImageCodec.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class FilterMode : std::uint8_t { Point, Bilinear };

class Texture {
public:
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    FilterMode filterMode() const { return _filter; }
    void SetFilterMode(FilterMode filter) { _filter = filter; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Premultiplied RGBA32 pixels, top row first, with every pending change applied. For the renderer.
    virtual const Image& DrawPixels() = 0;
    // Changes whenever what DrawPixels() returns may have changed, and is never reused by another
    // texture: the screen is drawn again only where something with a new stamp is. A texture that does
    // not follow its changes counts as changed at every draw.
    virtual std::uint64_t DrawStamp() const { return NewStamp(); }
    // The texels (rows top first) whose draw pixels may differ between the earlier stamp `since` of this
    // texture and DrawStamp(), as one box (empty when none do); nullopt when that is not known, and then
    // all of them count. Only the last few changes are remembered.
    std::optional<RectInt> ChangedSince(std::uint64_t since) const;

    static std::uint64_t NewStamp();

protected:
    Texture(int width, int height) : _width(width), _height(height) {}
    int _width;
    int _height;
    FilterMode _filter = FilterMode::Bilinear;
    std::string _name;
    // For textures that follow their changes: renew it when the draw pixels change, through one of these
    // when it is known where they did.
    std::uint64_t _stamp = NewStamp();
    // Renews the stamp for a change of `box` (texels, rows top first) and remembers where it was.
    void MarkChanged(RectInt box);
    // Renews the stamp for a change of the whole texture (a new size or picture).
    void MarkAllChanged();

private:
    struct Change {
        std::uint64_t from = 0;
        std::uint64_t to = 0;
        RectInt box;
    };
    static constexpr int KEPT_CHANGES = 8;
    std::array<Change, KEPT_CHANGES> _changes{}; // a ring, `_changeCount` of them before `_changeNext`
    int _changeCount = 0;
    int _changeNext = 0;
};

class Texture2D final : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Takes straight-alpha pixels, top row first.
    explicit Texture2D(Image pixels);

    // nullptr and an error line when the file is missing or damaged.
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& path);
    // Replaces size and pixels with a decoded PNG or JPEG (format becomes RGBA32). False and an error
    // line when the bytes are not a whole picture; the texture is unchanged then.
    bool LoadImage(std::span<const std::uint8_t> bytes);
    // Replaces size and pixels with a decoded picture (straight alpha, top row first).
    void SetImage(Image pixels);

    TextureFormat format() const { return _pixels->format(); }

    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Blocks run row by row from the bottom up; the whole texture when no block is given.
    std::vector<Color32> GetPixels32() const { return GetPixels32({0, 0, _width, _height}); }
    std::vector<Color32> GetPixels32(RectInt block) const;
    void SetPixels32(std::span<const Color32> pixels) { SetPixels32({0, 0, _width, _height}, pixels); }
    void SetPixels32(RectInt block, std::span<const Color32> pixels);
    // Bytes in the texture's own format, `stride` bytes per row, rows from the bottom up.
    void SetPixelData(RectInt block, const std::uint8_t* bytes, int stride);
    void Fill(Color32 color);

    // Makes the changes since the last Apply visible to drawing (costs the changed rectangle only; nothing
    // for a texture not drawn yet, whose first draw takes every change).
    void Apply();

    // Copies `source` of the active render texture (or, with none active, of the screen's last frame) to
    // (destX, destY) of this texture. Parts outside either are left out.
    void ReadPixels(RectInt source, int destX, int destY);
    // The same from the screen, drawn again without the renderers and overlay canvases on `hiddenLayers`
    // (a layer bit mask).
    void ReadScreenPixels(RectInt source, int destX, int destY, std::uint32_t hiddenLayers);

    ErrorOr<std::vector<std::uint8_t>> EncodeToPNG() const { return ImageCodec::EncodePng(*_pixels); }
    ErrorOr<std::vector<std::uint8_t>> EncodeToJPG(int quality = ImageCodec::DEFAULT_JPEG_QUALITY) const {
        return ImageCodec::EncodeJpeg(*_pixels, quality);
    }
    // Encodes on the worker thread; the pixels are shared, not copied (a later write copies them first).
    std::shared_ptr<EncodeJob> EncodeAsync(ImageFileType type, int quality = ImageCodec::DEFAULT_JPEG_QUALITY) const {
        return ImageCodec::EncodeAsync(_pixels, type, quality);
    }

    // Straight-alpha pixels, top row first.
    const Image& pixels() const { return *_pixels; }
    std::shared_ptr<const Image> SharedPixels() const { return _pixels; }

    const Image& DrawPixels() override;
    std::uint64_t DrawStamp() const override { return _stamp; }

private:
    Image& Writable();
    // Marks a block (texture coordinates) changed.
    void Touch(RectInt block);
    // `source` (y up) of a premultiplied image, top row first, to (destX, destY), row by row.
    void CopyIn(RectInt source, const Image& premultiplied, int destX, int destY);

    std::shared_ptr<Image> _pixels;
    std::shared_ptr<Image> _draw; // premultiplied; the pixels themselves while they are opaque
    RectInt _dirty{};             // in image rows (top first)
    bool _drawValid = false;
};

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height);

    // The source of Texture2D::ReadPixels; none means the screen.
    static std::shared_ptr<RenderTexture> active();
    static void SetActive(const std::shared_ptr<RenderTexture>& texture);

    void Clear(Color color);
    // Premultiplied RGBA32, top row first: what cameras draw into.
    Image& target() { return _target; }
    const Image& target() const { return _target; }
    // Straight alpha, top row first; `block` in texture coordinates.
    Image ReadPixels(RectInt block) const;
    std::shared_ptr<Texture2D> ToTexture2D() const;

    // Cameras and effects write the target directly, so every draw counts as changed, unless the one
    // writer reports what it wrote through Written(): from its first report on, only reported texels count.
    const Image& DrawPixels() override { return _target; }
    std::uint64_t DrawStamp() const override { return _reported ? _stamp : NewStamp(); }
    // `rows` (texels, rows top first) of the target were written.
    void Written(RectInt rows) {
        _reported = true;
        MarkChanged(rows);
    }

private:
    Image _target;
    bool _reported = false;
};

// Straight RGBA32 pixels of `block` (y up) of a premultiplied image (top row first).
Image ReadStraight(const Image& premultiplied, RectInt block);

} // namespace Platform
