#include "platform/render/Texture.h"

#include "platform/core/Log.h"
#include "platform/core/WorkerPool.h"
#include "platform/render/Display.h"

#include <atomic>
#include <bit>
#include <cstring>

namespace Platform {

std::uint64_t Texture::NewStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

std::optional<RectInt> Texture::ChangedSince(std::uint64_t since) const {
    std::uint64_t now = DrawStamp();
    if (since == now) {
        return RectInt{};
    }
    // Back from the newest change, along the chain of stamps, until the one that left `since`.
    RectInt box{};
    int index = _changeNext;
    for (int i = 0; i < _changeCount; ++i) {
        index = (index + KEPT_CHANGES - 1) % KEPT_CHANGES;
        const Change& change = _changes[static_cast<std::size_t>(index)];
        if (change.to != now) {
            return std::nullopt;
        }
        box = RectInt::Union(box, change.box);
        if (change.from == since) {
            return box;
        }
        now = change.from;
    }
    return std::nullopt;
}

void Texture::MarkChanged(RectInt box) {
    std::uint64_t from = _stamp;
    _stamp = NewStamp();
    _changes[static_cast<std::size_t>(_changeNext)] = {from, _stamp, RectInt::Intersect(box, {0, 0, _width, _height})};
    _changeNext = (_changeNext + 1) % KEPT_CHANGES;
    _changeCount = std::min(_changeCount + 1, KEPT_CHANGES);
}

void Texture::MarkAllChanged() {
    _stamp = NewStamp();
    _changeCount = 0;
}

namespace {

std::weak_ptr<RenderTexture>& ActiveTarget() {
    static std::weak_ptr<RenderTexture> active;
    return active;
}

// One image row of straight pixels in `format` to premultiplied RGBA.
void ToDrawRow(const std::uint8_t* in, std::uint8_t* out, int pixels, TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        PremultiplyRow(in, out, pixels);
        return;
    case TextureFormat::RGB24:
        for (int i = 0; i < pixels; ++i, in += 3, out += 4) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = 255;
        }
        return;
    case TextureFormat::Alpha8:
        for (int i = 0; i < pixels; ++i, ++in, out += 4) {
            out[0] = out[1] = out[2] = out[3] = in[0];
        }
        return;
    case TextureFormat::R8:
        for (int i = 0; i < pixels; ++i, ++in, out += 4) {
            out[0] = out[1] = out[2] = in[0];
            out[3] = 255;
        }
        return;
    }
}

// Whether every pixel of an RGBA32 image is opaque; it stops at the first row that is not.
bool AllOpaque(const Image& image) {
    if (image.format() != TextureFormat::RGBA32) {
        return false;
    }
    for (int row = 0; row < image.height(); ++row) {
        const std::uint8_t* p = image.Row(row);
        std::uint8_t all = 255;
        for (int i = 0; i < image.width(); ++i) {
            all &= p[i * 4 + 3];
        }
        if (all != 255) {
            return false;
        }
    }
    return true;
}

} // namespace

Image ReadStraight(const Image& source, RectInt block) {
    RectInt clipped = RectInt::Intersect(block, {0, 0, source.width(), source.height()});
    Image out(block.width, block.height, TextureFormat::RGBA32);
    for (int j = 0; j < clipped.height; ++j) {
        int y = clipped.y + j;
        const std::uint8_t* in = source.Row(source.height() - 1 - y) + clipped.x * 4;
        std::uint8_t* dst = out.Row(block.height - 1 - (y - block.y)) + (clipped.x - block.x) * 4;
        UnpremultiplyRow(in, dst, clipped.width);
    }
    return out;
}

// --- Texture2D

Texture2D::Texture2D(int width, int height, TextureFormat format)
    : Texture(std::max(width, 0), std::max(height, 0)), _pixels(std::make_shared<Image>(width, height, format)) {}

Texture2D::Texture2D(Image pixels)
    : Texture(pixels.width(), pixels.height()), _pixels(std::make_shared<Image>(std::move(pixels))) {}

std::shared_ptr<Texture2D> Texture2D::Load(const std::filesystem::path& path) {
    auto decoded = ImageCodec::DecodeFile(path);
    if (decoded.IsError()) {
        Log::Error("Texture not loaded: " + decoded.GetError().Message());
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(std::move(decoded).ReleaseValue());
    texture->SetName(path.stem().string());
    return texture;
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> bytes) {
    auto decoded = ImageCodec::Decode(bytes);
    if (decoded.IsError()) {
        Log::Error("Texture '" + _name + "' not loaded: " + decoded.GetError().Message());
        return false;
    }
    SetImage(std::move(decoded).ReleaseValue());
    return true;
}

void Texture2D::SetImage(Image pixels) {
    _width = pixels.width();
    _height = pixels.height();
    _pixels = std::make_shared<Image>(std::move(pixels));
    _drawValid = false;
    _draw.reset();
}

Image& Texture2D::Writable() {
    if (_pixels.use_count() > 1) {
        // An encoder still reads the old pixels, or they are the draw pixels, which change only on Apply.
        _pixels = std::make_shared<Image>(*_pixels);
    }
    return *_pixels;
}

void Texture2D::Touch(RectInt block) {
    RectInt rows{block.x, _height - block.yMax(), block.width, block.height};
    _dirty = RectInt::Union(_dirty, RectInt::Intersect(rows, {0, 0, _width, _height}));
}

Color32 Texture2D::GetPixel(int x, int y) const {
    return _pixels->GetPixel(x, _height - 1 - y);
}

void Texture2D::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    Writable().SetPixel(x, _height - 1 - y, color);
    Touch({x, y, 1, 1});
}

std::vector<Color32> Texture2D::GetPixels32(RectInt block) const {
    std::vector<Color32> out;
    out.reserve(static_cast<std::size_t>(std::max(0, block.width * block.height)));
    for (int j = 0; j < block.height; ++j) {
        for (int i = 0; i < block.width; ++i) {
            out.push_back(GetPixel(block.x + i, block.y + j));
        }
    }
    return out;
}

void Texture2D::SetPixels32(RectInt block, std::span<const Color32> pixels) {
    if (block.Empty() || pixels.size() < static_cast<std::size_t>(block.width) * block.height) {
        Log::Error("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a block of " +
                   std::to_string(block.width) + "x" + std::to_string(block.height));
        return;
    }
    RectInt clipped = RectInt::Intersect(block, {0, 0, _width, _height});
    Image& image = Writable();
    for (int j = 0; j < clipped.height; ++j) {
        int y = clipped.y + j;
        const Color32* in = pixels.data() + static_cast<std::size_t>(y - block.y) * block.width + (clipped.x - block.x);
        if (image.format() == TextureFormat::RGBA32) {
            std::memcpy(image.Row(_height - 1 - y) + clipped.x * 4, in, static_cast<std::size_t>(clipped.width) * 4);
            continue;
        }
        for (int i = 0; i < clipped.width; ++i) {
            image.SetPixel(clipped.x + i, _height - 1 - y, in[i]);
        }
    }
    Touch(clipped);
}

void Texture2D::SetPixelData(RectInt block, const std::uint8_t* bytes, int stride) {
    RectInt clipped = RectInt::Intersect(block, {0, 0, _width, _height});
    if (clipped.Empty() || !bytes) {
        return;
    }
    Image& image = Writable();
    int bpp = BytesPerPixel(image.format());
    for (int j = 0; j < clipped.height; ++j) {
        int y = clipped.y + j;
        const std::uint8_t* in = bytes + static_cast<std::size_t>(y - block.y) * stride + (clipped.x - block.x) * bpp;
        std::memcpy(image.Row(_height - 1 - y) + clipped.x * bpp, in, static_cast<std::size_t>(clipped.width) * bpp);
    }
    Touch(clipped);
}

void Texture2D::Fill(Color32 color) {
    Writable().Fill(color);
    Touch({0, 0, _width, _height});
}

void Texture2D::Apply() {
    if (!_draw) {
        // Never drawn: the first draw makes the draw pixels, so a picture that is only read or encoded (a
        // screen grab) never pays for a premultiplied copy.
        _stamp = NewStamp();
        return;
    }
    DrawPixels();
}

const Image& Texture2D::DrawPixels() {
    const Image& source = *_pixels;
    if (!_drawValid || !_draw || _draw->width() != _width || _draw->height() != _height) {
        MarkAllChanged();
        _drawValid = true;
        _dirty = {};
        // Opaque pixels are their own premultiplied form (a background): drawn as they are, not copied.
        // The first write after that copies the pixels (Writable), so the draw pixels keep theirs.
        if (AllOpaque(source)) {
            _draw = _pixels;
            return *_draw;
        }
        _draw = std::make_shared<Image>(_width, _height, TextureFormat::RGBA32);
        _dirty = {0, 0, _width, _height};
    }
    if (_dirty.Empty()) {
        return *_draw;
    }
    if (_draw.use_count() > 1) {
        _draw = std::make_shared<Image>(*_draw); // once the pixels, an encoder may still read them
    }
    MarkChanged(_dirty);
    int bpp = BytesPerPixel(source.format());
    for (int row = _dirty.y; row < _dirty.yMax(); ++row) {
        ToDrawRow(source.Row(row) + _dirty.x * bpp, _draw->Row(row) + _dirty.x * 4, _dirty.width, source.format());
    }
    _dirty = {};
    return *_draw;
}

namespace {

// The colour bytes of `pixels` RGBA pixels to RGB; returns the AND of their alphas. Eight pixels at a time
// as whole words (a screen grab's square is a million pixels, read on the frame).
unsigned CopyRgb(const std::uint8_t* in, std::uint8_t* out, int pixels) {
    int i = 0;
    unsigned all = 255;
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t RGB = 0xFFFFFF;
        std::uint64_t alphas = ~std::uint64_t{0};
        for (; i + 8 <= pixels; i += 8, in += 32, out += 24) {
            std::uint64_t q[4];
            std::memcpy(q, in, sizeof q);
            alphas &= q[0] & q[1] & q[2] & q[3];
            const std::uint64_t c0 = q[0] & RGB, c1 = (q[0] >> 32) & RGB, c2 = q[1] & RGB, c3 = (q[1] >> 32) & RGB;
            const std::uint64_t c4 = q[2] & RGB, c5 = (q[2] >> 32) & RGB, c6 = q[3] & RGB, c7 = (q[3] >> 32) & RGB;
            const std::uint64_t o[3] = {c0 | c1 << 24 | c2 << 48, c2 >> 16 | c3 << 8 | c4 << 32 | c5 << 56,
                                        c5 >> 8 | c6 << 16 | c7 << 40};
            std::memcpy(out, o, sizeof o);
        }
        all &= static_cast<unsigned>(alphas >> 24) & static_cast<unsigned>(alphas >> 56) & 255u;
    }
    for (; i < pixels; ++i, in += 4, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        all &= in[3];
    }
    return all;
}

// One row of premultiplied RGBA pixels to straight pixels in `format`. Opaque pixels, the whole of a
// drawn frame, are copied as they are.
void FromDrawRow(const std::uint8_t* in, std::uint8_t* out, int pixels, TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        UnpremultiplyRow(in, out, pixels);
        return;
    case TextureFormat::RGB24: {
        // Copied as they are in one branch-free pass; the rare pixel that is not opaque is put right after.
        const unsigned all = CopyRgb(in, out, pixels);
        if (all == 255) {
            return;
        }
        for (int i = 0; i < pixels; ++i) {
            if (in[i * 4 + 3] != 255) {
                std::uint8_t straight[4];
                UnpremultiplyRow(in + i * 4, straight, 1);
                std::memcpy(out + i * 3, straight, 3);
            }
        }
        return;
    }
    case TextureFormat::Alpha8:
        for (int i = 0; i < pixels; ++i, in += 4, ++out) {
            *out = in[3];
        }
        return;
    case TextureFormat::R8:
        for (int i = 0; i < pixels; ++i, in += 4, ++out) {
            std::uint8_t straight[4];
            UnpremultiplyRow(in, straight, 1);
            *out = straight[0];
        }
        return;
    }
}

} // namespace

void Texture2D::CopyIn(RectInt source, const Image& premultiplied, int destX, int destY) {
    // Only what lies inside both the source image and this texture is copied; the rest is left as it is.
    RectInt from = RectInt::Intersect(source, {0, 0, premultiplied.width(), premultiplied.height()});
    RectInt dest = RectInt::Intersect(
        {destX + (from.x - source.x), destY + (from.y - source.y), from.width, from.height}, {0, 0, _width, _height});
    if (dest.Empty()) {
        return;
    }
    // Source pixel of dest's lower left corner.
    const int sourceX = dest.x - destX + source.x;
    const int sourceY = dest.y - destY + source.y;
    Image& image = Writable();
    const int bpp = BytesPerPixel(image.format());
    auto rows = [&](int from, int to) {
        for (int j = from; j < to; ++j) {
            const std::uint8_t* in = premultiplied.Row(premultiplied.height() - 1 - (sourceY + j)) + sourceX * 4;
            std::uint8_t* out = image.Row(_height - 1 - (dest.y + j)) + dest.x * bpp;
            FromDrawRow(in, out, dest.width, image.format());
        }
    };
    // A large read (a screen grab, read on the frame like drawing) is shared out in bands of rows to the
    // drawing's workers, which are idle between frames; the copy is bound by memory, not by one core.
    constexpr long long SHARED_FROM = 256 * 1024;
    constexpr int BAND = 64;
    if (static_cast<long long>(dest.width) * dest.height < SHARED_FROM) {
        rows(0, dest.height);
    } else {
        const int bands = (dest.height + BAND - 1) / BAND;
        WorkerPool::Shared().Run(bands, [&](int band) { rows(band * BAND, std::min(dest.height, (band + 1) * BAND)); });
    }
    Touch(dest);
}

void Texture2D::ReadPixels(RectInt source, int destX, int destY) {
    if (auto target = RenderTexture::active()) {
        CopyIn(source, target->target(), destX, destY);
        return;
    }
    if (!Display::IsOpen()) {
        Log::Error("ReadPixels: no screen and no active render texture");
        return;
    }
    CopyIn(source, Display::Frame(), destX, destY);
}

void Texture2D::ReadScreenPixels(RectInt source, int destX, int destY, std::uint32_t hiddenLayers) {
    if (!Display::IsOpen()) {
        Log::Error("ReadScreenPixels: no screen");
        return;
    }
    if (hiddenLayers == 0) {
        CopyIn(source, Display::Frame(), destX, destY);
        return;
    }
    // Only the rows and columns read need drawing (rows counted from the top there).
    RectInt rows{source.x, Display::height() - source.yMax(), source.width, source.height};
    CopyIn(source, Display::FrameWithout(hiddenLayers, rows), destX, destY);
}

// --- RenderTexture

RenderTexture::RenderTexture(int width, int height)
    : Texture(std::max(width, 0), std::max(height, 0)), _target(width, height, TextureFormat::RGBA32) {}

std::shared_ptr<RenderTexture> RenderTexture::active() {
    return ActiveTarget().lock();
}

void RenderTexture::SetActive(const std::shared_ptr<RenderTexture>& texture) {
    ActiveTarget() = texture;
}

void RenderTexture::Clear(Color color) {
    Color32 c = Color32::From(color);
    std::uint8_t premultiplied[4];
    PremultiplyRow(&c.r, premultiplied, 1);
    _target.Fill({premultiplied[0], premultiplied[1], premultiplied[2], premultiplied[3]});
    MarkAllChanged();
}

Image RenderTexture::ReadPixels(RectInt block) const {
    return ReadStraight(_target, block);
}

std::shared_ptr<Texture2D> RenderTexture::ToTexture2D() const {
    auto texture = std::make_shared<Texture2D>(ReadStraight(_target, {0, 0, _width, _height}));
    texture->SetName(_name);
    return texture;
}

} // namespace Platform
