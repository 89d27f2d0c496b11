/*
 * Keeps pixels row by row without padding, reads and writes them by column and row, and copies
 * them into other formats, row orders or alpha forms. GetPixel and SetPixel are where the formats
 * meet: ConvertedTo goes through both for each pixel, and Fill uses SetPixel for one row before
 * copying bytes. The two row functions at the end work on bare RGBA32 memory and rely on the
 * caller for the pixel count.
 */
#include "platform/render/Image.h"

#include <cstring>

namespace Platform {
namespace {

// a * b / 255, rounded.
inline std::uint8_t Mul255(unsigned a, unsigned b) {
    // Adding the high byte before the last shift stands in for a division by 255. With a = 200 and
    // b = 100, t is 20128 and (20128 + 78) >> 8 gives 78, the rounding of 78.43.
    unsigned t = a * b + 128;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

} // namespace

Image::Image(int width, int height, TextureFormat format)
    : _width(width > 0 ? width : 0), _height(height > 0 ? height : 0), _format(format),
      _bytes(static_cast<std::size_t>(_width) * _height * BytesPerPixel(format), 0) {}

Image::Image(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes) : Image() {
    _width = width > 0 ? width : 0;
    _height = height > 0 ? height : 0;
    _format = format;
    std::size_t size = static_cast<std::size_t>(_width) * _height * BytesPerPixel(format);
    // A buffer of another size must not be kept: Row and GetPixel compute addresses from width,
    // height and format alone.
    if (bytes.size() == size) {
        _bytes = std::move(bytes);
    } else {
        _bytes.assign(size, 0);
    }
}

Color32 Image::GetPixel(int x, int row) const {
    if (x < 0 || row < 0 || x >= _width || row >= _height) {
        return {};
    }
    const std::uint8_t* p = Row(row) + x * BytesPerPixel(_format);
    switch (_format) {
    case TextureFormat::RGBA32:
        return {p[0], p[1], p[2], p[3]};
    case TextureFormat::RGB24:
        return {p[0], p[1], p[2], 255};
    case TextureFormat::Alpha8:
        return {255, 255, 255, p[0]};
    case TextureFormat::R8:
        return {p[0], p[0], p[0], 255};
    }
    return {};
}

void Image::SetPixel(int x, int row, Color32 c) {
    if (x < 0 || row < 0 || x >= _width || row >= _height) {
        return;
    }
    std::uint8_t* p = Row(row) + x * BytesPerPixel(_format);
    switch (_format) {
    case TextureFormat::RGBA32:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
        break;
    case TextureFormat::RGB24:
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        break;
    case TextureFormat::Alpha8:
        p[0] = c.a;
        break;
    case TextureFormat::R8:
        p[0] = c.r;
        break;
    }
}

void Image::Fill(Color32 color) {
    if (Empty()) {
        return;
    }
    for (int x = 0; x < _width; ++x) {
        SetPixel(x, 0, color);
    }
    // Row 0 exists because of the Empty() test above, and without padding one copy of stride()
    // bytes covers a whole row.
    for (int row = 1; row < _height; ++row) {
        std::memcpy(Row(row), Row(0), static_cast<std::size_t>(stride()));
    }
}

Image Image::ConvertedTo(TextureFormat format) const {
    if (format == _format) {
        return *this;
    }
    Image out(_width, _height, format);
    for (int row = 0; row < _height; ++row) {
        for (int x = 0; x < _width; ++x) {
            out.SetPixel(x, row, GetPixel(x, row));
        }
    }
    return out;
}

Image Image::FlippedVertically() const {
    Image out(_width, _height, _format);
    for (int row = 0; row < _height; ++row) {
        std::memcpy(out.Row(row), Row(_height - 1 - row), static_cast<std::size_t>(stride()));
    }
    return out;
}

void PremultiplyRow(const std::uint8_t* in, std::uint8_t* out, int pixels) {
    for (int i = 0; i < pixels; ++i, in += 4, out += 4) {
        unsigned a = in[3];
        if (a == 255) {
            std::memcpy(out, in, 4);
        } else if (a == 0) {
            std::memset(out, 0, 4);
        } else {
            out[0] = Mul255(in[0], a);
            out[1] = Mul255(in[1], a);
            out[2] = Mul255(in[2], a);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

void UnpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, int pixels) {
    for (int i = 0; i < pixels; ++i, in += 4, out += 4) {
        unsigned a = in[3];
        if (a == 255) {
            std::memcpy(out, in, 4);
        } else if (a == 0) {
            // At alpha 0 the color cannot be recovered, and the division below would be by zero.
            std::memset(out, 0, 4);
        } else {
            for (int c = 0; c < 3; ++c) {
                // Adding a / 2 rounds to nearest: 100 at alpha 200 gives (25500 + 100) / 200 =
                // 128. A channel larger than its alpha would pass 255, as 210 at alpha 200 gives
                // 268, so the next line caps it.
                unsigned v = (in[c] * 255u + a / 2) / a;
                out[c] = static_cast<std::uint8_t>(v > 255 ? 255 : v);
            }
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
}

} // namespace Platform
