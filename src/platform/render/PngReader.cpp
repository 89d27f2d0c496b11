/*
 * Decodes an in-memory PNG through libpng into a tightly packed RGBA buffer, which is then moved
 * into the image. ReadPng owns the source, pixels and row pointers, and Read drives libpng over
 * them. A failure raised in a callback or in the layout check ends in OnError, which stores the
 * message in the source and jumps back into Read, so the vectors stay with the caller, outside the
 * jump.
 */
#include "platform/render/PngReader.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Platform {
namespace {

struct Source {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    char error[200] = {};
};

// `at` never passes the end, so the subtraction cannot wrap: with 10 bytes and `at` 8, a request
// for 4 exceeds the 2 left and fails. png_error does not return.
void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->bytes.size() - source->at) {
        png_error(png, "the PNG file is cut short");
    }
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

void OnError(png_structp png, png_const_charp message) {
    auto* source = static_cast<Source*>(png_get_error_ptr(png));
    std::snprintf(source->error, sizeof source->error, "%s", message);
    // libpng requires that an error handler never returns.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Plain C inside: nothing with a destructor may live between setjmp and longjmp. `rows` is filled with
// the rows of `pixels` once the size is known.
bool Read(Source& source, const PngReadOptions& options, std::vector<std::uint8_t>& pixels,
          std::vector<png_bytep>& rows, png_uint_32& width, png_uint_32& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (!png) {
        std::snprintf(source.error, sizeof source.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 at first and 1 when OnError jumps back, so later errors share this cleanup.
    // `png` and `info` are not changed in between, so they still hold after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, ReadBytes);
    if (!options.verifyChecksums) {
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
#ifdef PNG_IGNORE_ADLER32
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    }
    png_read_info(png, info);
    int depth = 0;
    int colorType = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    // Every kind of PNG to 8-bit r, g, b, a.
    png_set_expand(png);
    png_set_strip_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    // Only pictures still without alpha after the expansion get this opaque byte.
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // Checked after the transforms: a row 100 pixels wide must now take 400 bytes. The size limit
    // caps the buffer at 1 GiB.
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4 || width > 16384 || height > 16384) {
        png_error(png, "unexpected PNG layout");
    }
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    rows.resize(height);
    for (png_uint_32 row = 0; row < height; ++row) {
        rows[row] = pixels.data() + static_cast<std::size_t>(row) * width * 4;
    }
    png_read_image(png, rows.data());
    // Reads on to the end chunk, so a file cut off after its pixels fails too.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool ReadPng(std::span<const std::uint8_t> bytes, const PngReadOptions& options, Image& image, std::string& error) {
    Source source{bytes};
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    image = Image();
    if (!Read(source, options, pixels, rows, width, height)) {
        error = source.error;
        return false;
    }
    image = Image(static_cast<int>(width), static_cast<int>(height), TextureFormat::RGBA32, std::move(pixels));
    return true;
}

} // namespace Platform
