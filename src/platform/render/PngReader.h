#pragma once
// PngReader: PNG bytes straight into an RGBA32 image (straight alpha, top row first), whatever the PNG's
// color type and depth, without a surface in between.

#include "platform/render/Image.h"

#include <cstdint>
#include <span>
#include <string>

namespace Platform {

struct PngReadOptions {
    // Pictures the app ships were written by its build: their checksums need no second look.
    bool verifyChecksums = true;
};

// False, with `error` set, when the bytes are not a whole picture; `image` is left empty then.
bool ReadPng(std::span<const std::uint8_t> bytes, const PngReadOptions& options, Image& image, std::string& error);

} // namespace Platform
