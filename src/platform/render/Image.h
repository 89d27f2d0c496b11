#pragma once
// Image: a plain pixel buffer in one of the texture formats, rows stored top row first (the order of
// image files and of the frame buffer). Textures and the screen put y up on top of it.

#include "platform/core/Color.h"
#include "platform/render/Rect.h"

#include <cstdint>
#include <vector>

namespace Platform {

enum class TextureFormat : std::uint8_t {
    RGBA32, // r, g, b, a bytes
    RGB24,  // r, g, b bytes
    Alpha8, // coverage only; draws as white with that alpha (tinted by the renderer's color)
    R8,     // one grey channel; draws as opaque grey
};

constexpr int BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::RGBA32:
        return 4;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::Alpha8:
    case TextureFormat::R8:
        return 1;
    }
    return 4;
}

// A color as four bytes (straight alpha unless a function says premultiplied).
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    constexpr bool operator==(const Color32&) const = default;

    static constexpr Color32 From(Color c) {
        return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
    }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

class Image {
public:
    Image() = default;
    // Zero-filled (transparent black).
    Image(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    // Takes `bytes` as the pixels (rows top first, no padding); their count must fit the size, or the
    // image comes out zero-filled.
    Image(int width, int height, TextureFormat format, std::vector<std::uint8_t> bytes);

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int stride() const { return _width * BytesPerPixel(_format); }
    bool Empty() const { return _width == 0 || _height == 0; }

    std::uint8_t* data() { return _bytes.data(); }
    const std::uint8_t* data() const { return _bytes.data(); }
    std::size_t byteSize() const { return _bytes.size(); }
    // Row `row` counted from the top.
    std::uint8_t* Row(int row) { return _bytes.data() + static_cast<std::size_t>(row) * stride(); }
    const std::uint8_t* Row(int row) const { return _bytes.data() + static_cast<std::size_t>(row) * stride(); }

    // Pixel at column x, row from the top; formats with fewer channels read as the texture draws them
    // (RGB24 and R8 opaque, Alpha8 white). Out of range reads give transparent black.
    Color32 GetPixel(int x, int row) const;
    void SetPixel(int x, int row, Color32 color);
    void Fill(Color32 color);

    // A copy in another format (RGBA to RGB drops alpha; to R8 keeps the red channel; to Alpha8 keeps alpha).
    Image ConvertedTo(TextureFormat format) const;
    // The rows in the opposite order.
    Image FlippedVertically() const;

private:
    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    std::vector<std::uint8_t> _bytes;
};

// Premultiplied <-> straight alpha for RGBA32 pixels (4 bytes each).
void PremultiplyRow(const std::uint8_t* straight, std::uint8_t* premultiplied, int pixels);
void UnpremultiplyRow(const std::uint8_t* premultiplied, std::uint8_t* straight, int pixels);

} // namespace Platform
