#pragma once
// WindowPixels: copies parts of the frame (opaque RGBA32, top row first) into a window's pixel buffer
// of a common 32-bit format without the general converter, which goes pixel by pixel.

#include "platform/render/Image.h"
#include "platform/render/Rect.h"

#include <cstdint>

namespace Platform {

// The byte order of a window pixel in memory; None for any format copied another way.
enum class WindowPixelOrder : std::uint8_t { None, Rgba, Bgra };

// For an SDL pixel format: 32-bit formats with red, green and blue in whole bytes, alpha or padding last.
WindowPixelOrder WindowPixelOrderOf(std::uint32_t sdlFormat);

// Copies `region` (inside the frame) to the same place in `pixels`, rows `pitch` bytes apart. The fourth
// byte is the frame's alpha (opaque), whether the format keeps alpha or padding there.
void CopyToWindow(const Image& frame, RectInt region, std::uint8_t* pixels, int pitch, WindowPixelOrder order);

} // namespace Platform
