/*
 * Turns images into PNG or JPEG bytes and such bytes back into RGBA32 images. Encoding hands row
 * pointers to libpng or libjpeg, whose errors jump back by longjmp and come out as an Error.
 * Decoding first looks at the signature, then at the file's completeness, then at the claimed
 * size, and only after that lets a decoder run: ReadPng for PNG, SDL_image for JPEG. Asynchronous
 * encoding posts the same Encode call to one shared worker and passes the outcome through a state
 * that the job and the worker both hold.
 */
#include "platform/render/ImageCodec.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/core/SerialWorker.h"
#include "platform/render/PngReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <utility>

namespace Platform {
namespace {

// --- PNG

struct PngSink {
    // Points to the caller's vector, so the output outlives a jump out of WritePng and is
    // destroyed in the normal way by EncodePng.
    std::vector<std::uint8_t>* bytes;
    char error[200];
};

void PngWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
    sink->bytes->insert(sink->bytes->end(), data, data + length);
}

// Needed although it does nothing: given a null flush callback, libpng falls back to its stdio
// flush, which would take the sink for a FILE.
void PngFlush(png_structp) {}

// libpng requires that this handler does not return. The text is copied into the sink first,
// because WritePng destroys the png struct after the jump and EncodePng reads the message later.
void PngError(png_structp png, png_const_charp message) {
    auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
    std::snprintf(sink->error, sizeof sink->error, "%s", message);
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Plain C inside: nothing with a destructor may live between setjmp and longjmp.
bool WritePng(const Image& image, int level, PngSink& sink, const std::uint8_t* const* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, PngError, PngWarning);
    if (!png) {
        std::snprintf(sink.error, sizeof sink.error, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // Both a failed info allocation and any later libpng error end in this branch. png and info
    // are set before setjmp and not changed after it, so their values are still good when the jump
    // lands here.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    // Covers RGBA32; Alpha8 never gets this far as such, since EncodePng converts it to RGBA32
    // first. All three color types are written with 8 bits a channel, which matches the rows as
    // they lie in memory.
    int colorType = PNG_COLOR_TYPE_RGBA;
    if (image.format() == TextureFormat::RGB24) {
        colorType = PNG_COLOR_TYPE_RGB;
    } else if (image.format() == TextureFormat::R8) {
        colorType = PNG_COLOR_TYPE_GRAY;
    }
    png_set_write_fn(png, &sink, PngWrite, PngFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, std::clamp(level, 0, 9));
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// --- JPEG

struct JpegError {
    // Must stay the first member: JpegErrorExit receives only a pointer to this manager and casts
    // it back to the whole JpegError.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// The libjpeg default for this hook ends the process. Here the message is saved and control
// returns to the setjmp in WriteJpeg.
void JpegErrorExit(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    info->err->format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

void JpegSilence(j_common_ptr) {}

// Plain C inside, as above. `rgb` holds width * 3 bytes per row.
bool WriteJpeg(int width, int height, int quality, const std::uint8_t* const* rgbRows, JpegError& error,
               unsigned char** out, unsigned long* outSize) {
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = JpegErrorExit;
    error.manager.output_message = JpegSilence;
    // Set before the compressor is created, because jpeg_create_compress can already report an
    // error through the jump.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    // EncodeJpeg passes a null buffer and size 0, which makes libjpeg allocate the memory itself
    // and grow it as needed; the caller has to free it.
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline, so the loop needs no counter of its own.
    while (info.next_scanline < info.image_height) {
        auto* row = const_cast<JSAMPROW>(rgbRows[info.next_scanline]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

// --- validation of whole files

bool IsPng(std::span<const std::uint8_t> b) {
    static const std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), SIGNATURE, 8) == 0;
}

bool IsJpeg(std::span<const std::uint8_t> b) {
    return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

// Walks the chunks: every length must fit and the last chunk must be IEND.
std::string CheckPng(std::span<const std::uint8_t> b) {
    // Starts behind the 8 signature bytes. A chunk is a 4-byte length, a 4-byte type, the data and
    // a 4-byte checksum, so an IHDR chunk with 13 data bytes at 8 leads to the next chunk at 8 +
    // 12 + 13 = 33.
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        std::uint32_t length = (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
                               (std::uint32_t(b[at + 2]) << 8) | std::uint32_t(b[at + 3]);
        // The loop condition guarantees at + 12 <= size, so the subtraction cannot wrap, while
        // adding length to at could on a narrow size type.
        if (length > b.size() - at - 12) {
            return "the PNG file is cut short";
        }
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) {
            return {};
        }
        at += 12 + length;
    }
    return "the PNG file is cut short";
}

// The main image's scan (the last start-of-scan marker) must be followed by an end-of-image marker;
// an embedded thumbnail's end marker comes before it.
std::string CheckJpeg(std::span<const std::uint8_t> b) {
    // Zero can mean "none found" because the search begins at 2, behind the start-of-image marker.
    std::size_t lastScan = 0;
    for (std::size_t i = 2; i + 1 < b.size(); ++i) {
        if (b[i] == 0xFF && b[i + 1] == 0xDA) {
            lastScan = i;
        }
    }
    if (lastScan == 0) {
        return "the JPEG file has no picture data";
    }
    // Searching from the end finds the marker quickly in a whole file and also accepts extra bytes
    // after it. The bound keeps both bytes of the pair behind the scan marker's first byte.
    for (std::size_t i = b.size() - 1; i > lastScan + 1; --i) {
        if (b[i - 1] == 0xFF && b[i] == 0xD9) {
            return {};
        }
    }
    return "the JPEG file is cut short";
}

// The size a PNG's header claims, or none when the header is not there.
std::optional<std::pair<std::uint32_t, std::uint32_t>> PngHeaderSize(std::span<const std::uint8_t> b) {
    // 8 signature bytes, 4 of length and 4 of type put the width at 16 and the height at 20, so 24
    // bytes are enough to read both.
    if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) {
        return std::nullopt;
    }
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) | (std::uint32_t(b[at + 2]) << 8) |
               std::uint32_t(b[at + 3]);
    };
    return std::make_pair(be32(16), be32(20));
}

// The size a JPEG's frame header claims: the first start-of-frame marker's height and width.
std::optional<std::pair<std::uint32_t, std::uint32_t>> JpegHeaderSize(std::span<const std::uint8_t> b) {
    // Steps from segment to segment instead of searching for the marker bytes, so a thumbnail
    // inside an application segment is skipped along with that segment and its size is not taken
    // for the picture's.
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) {
            return std::nullopt;
        }
        std::uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        std::size_t length = (std::size_t(b[at + 2]) << 8) | b[at + 3];
        // C4, C8 and CC lie in the same range but do not start a frame: they are Huffman tables, a
        // reserved code and arithmetic coding conditions.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Behind the marker come 2 bytes of length, 1 of sample precision, 2 of height and 2
            // of width, so the last byte read is at + 8.
            if (at + 9 > b.size()) {
                return std::nullopt;
            }
            std::uint32_t height = (std::uint32_t(b[at + 5]) << 8) | b[at + 6];
            std::uint32_t width = (std::uint32_t(b[at + 7]) << 8) | b[at + 8];
            return std::make_pair(width, height);
        }
        // Once a scan starts, no frame header can follow for it. A length below 2 is invalid
        // because the field counts its own two bytes.
        if (marker == 0xDA || length < 2) {
            return std::nullopt;
        }
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // the next one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// Refuses a claimed size over the limits before any pixel memory is taken for it.
std::string CheckSize(std::optional<std::pair<std::uint32_t, std::uint32_t>> size) {
    if (!size) {
        return "the picture has no readable size";
    }
    auto [width, height] = *size;
    if (width == 0 || height == 0) {
        return "the picture has no pixels";
    }
    // The product is taken in 64 bits so that it cannot wrap. Both limits matter: 8192x4096 is
    // exactly 33554432 pixels and passes, while 8192x8192 keeps to the side limit but has twice
    // the pixels allowed.
    if (width > ImageCodec::MAX_SIDE || height > ImageCodec::MAX_SIDE ||
        std::uint64_t{width} * height > ImageCodec::MAX_PIXELS) {
        return "the picture claims " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels, more than the limit of " + std::to_string(ImageCodec::MAX_SIDE) + " a side and " +
               std::to_string(ImageCodec::MAX_PIXELS) + " in all";
    }
    return {};
}

// --- worker

SerialWorker& EncodeWorker() {
    // Created at the first encode and shared by all jobs; C++ makes the creation of a function's
    // static safe between threads.
    static SerialWorker worker;
    return worker;
}

} // namespace

// Owned jointly by the EncodeJob and the posted task, so a caller may drop the job while its
// encoding is still waiting or running. The mutex guards finished and the writing of result.
struct EncodeJob::State {
    mutable std::mutex mutex;
    mutable std::condition_variable done;
    bool finished = false;
    ErrorOr<std::vector<std::uint8_t>> result = Error("not encoded yet");
};

bool EncodeJob::IsDone() const {
    std::lock_guard lock(_state->mutex);
    return _state->finished;
}

void EncodeJob::Wait() const {
    std::unique_lock lock(_state->mutex);
    // The predicate handles spurious wakeups and a job that finished before the wait began.
    _state->done.wait(lock, [this] { return _state->finished; });
}

const ErrorOr<std::vector<std::uint8_t>>& EncodeJob::Result() const {
    Wait();
    // Read without the lock because nothing writes the result once finished is set. The reference
    // points into the shared state, so keep the job alive while using it.
    return _state->result;
}

ErrorOr<std::vector<std::uint8_t>> ImageCodec::EncodePng(const Image& image, int compressionLevel) {
    if (image.Empty()) {
        return Error("cannot encode an empty image");
    }
    const Image* source = &image;
    // Declared outside the if because source and the row pointers may point into it until the
    // encoding ends.
    Image converted;
    if (image.format() == TextureFormat::Alpha8) {
        converted = image.ConvertedTo(TextureFormat::RGBA32);
        source = &converted;
    }
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(source->height()));
    for (int row = 0; row < source->height(); ++row) {
        rows[static_cast<std::size_t>(row)] = source->Row(row);
    }
    std::vector<std::uint8_t> bytes;
    PngSink sink{&bytes, {}};
    if (!WritePng(*source, compressionLevel, sink, rows.data())) {
        return Error(std::string("PNG encoding failed: ") + sink.error);
    }
    return bytes;
}

ErrorOr<std::vector<std::uint8_t>> ImageCodec::EncodeJpeg(const Image& image, int quality) {
    if (image.Empty()) {
        return Error("cannot encode an empty image");
    }
    const Image* source = &image;
    Image converted;
    // libjpeg is told to expect 3 bytes a pixel, so every other format, grey included, is expanded
    // or cut to RGB first.
    if (image.format() != TextureFormat::RGB24) {
        converted = image.ConvertedTo(TextureFormat::RGB24);
        source = &converted;
    }
    std::vector<const std::uint8_t*> rows(static_cast<std::size_t>(source->height()));
    for (int row = 0; row < source->height(); ++row) {
        rows[static_cast<std::size_t>(row)] = source->Row(row);
    }
    JpegError error{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    bool ok =
        WriteJpeg(source->width(), source->height(), std::clamp(quality, 1, 100), rows.data(), error, &out, &size);
    // The bytes are copied into the result before the buffer is freed; free matches the malloc
    // that libjpeg uses for its memory destination.
    ErrorOr<std::vector<std::uint8_t>> result =
        ok ? ErrorOr<std::vector<std::uint8_t>>(std::vector<std::uint8_t>(out, out + size))
           : Error(std::string("JPEG encoding failed: ") + error.message);
    std::free(out);
    return result;
}

ErrorOr<std::vector<std::uint8_t>> ImageCodec::Encode(const Image& image, ImageFileType type, int quality) {
    return type == ImageFileType::Png ? EncodePng(image) : EncodeJpeg(image, quality);
}

ErrorOr<Image> ImageCodec::Decode(std::span<const std::uint8_t> bytes) {
    return Decode(bytes, true);
}

ErrorOr<Image> ImageCodec::Decode(std::span<const std::uint8_t> bytes, bool verifyChecksums) {
    std::string damage;
    if (IsPng(bytes)) {
        // Completeness is tested before size, and the first complaint wins. A PNG cut off after a
        // good header is therefore reported as cut short, whatever size it claims.
        damage = CheckPng(bytes);
        if (damage.empty()) {
            damage = CheckSize(PngHeaderSize(bytes));
        }
    } else if (IsJpeg(bytes)) {
        damage = CheckJpeg(bytes);
        if (damage.empty()) {
            damage = CheckSize(JpegHeaderSize(bytes));
        }
    } else {
        damage = bytes.empty() ? "the file is empty" : "not a PNG or JPEG file";
    }
    if (!damage.empty()) {
        return Error(std::move(damage));
    }
    Image image;
    if (IsPng(bytes)) {
        std::string error;
        if (!ReadPng(bytes, {verifyChecksums}, image, error)) {
            return Error("the picture cannot be read: " + error);
        }
        return image;
    }
    // The stream only borrows the bytes, which have to stay valid until the load returns. The 1
    // passed to IMG_Load_RW makes it close the stream on failure too.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!loaded) {
        return Error(std::string("the picture cannot be read: ") + IMG_GetError());
    }
    // RGBA32 in SDL names the byte order r, g, b, a on any endianness, the same as
    // TextureFormat::RGBA32, so rows can be copied as they are.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        return Error(std::string("the picture cannot be converted: ") + SDL_GetError());
    }
    image = Image(rgba->w, rgba->h, TextureFormat::RGBA32);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Copied row by row because a surface's pitch may be larger than width * 4, while an Image
        // has no padding.
        std::memcpy(image.Row(row), static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(image.stride()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

ErrorOr<Image> ImageCodec::DecodeFile(const std::filesystem::path& path) {
    return DecodeFile(path, true);
}

ErrorOr<Image> ImageCodec::DecodeAsset(const std::filesystem::path& path) {
    return DecodeFile(path, false);
}

ErrorOr<Image> ImageCodec::DecodeFile(const std::filesystem::path& path, bool verifyChecksums) {
    auto text = RegularFile::Read(path, MAX_FILE_BYTES);
    if (text.IsError()) {
        return std::move(text).ReleaseError();
    }
    // A view into text, which must therefore live until Decode has returned.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text->data()), text->size());
    auto result = Decode(bytes, verifyChecksums);
    if (result.IsError()) {
        return result.GetError().Within(path.filename().string());
    }
    return result;
}

std::shared_ptr<EncodeJob> ImageCodec::EncodeAsync(std::shared_ptr<const Image> image, ImageFileType type,
                                                   int quality) {
    auto job = std::shared_ptr<EncodeJob>(new EncodeJob);
    job->_state = std::make_shared<EncodeJob::State>();
    // Everything is captured by value: the task shares the state and the image, so neither depends
    // on the caller's objects.
    EncodeWorker().Post([state = job->_state, image = std::move(image), type, quality] {
        // Encoding happens before the lock is taken, so IsDone() does not block for its duration.
        // A null image becomes an error in the result, and waiting callers still wake.
        auto result = image ? Encode(*image, type, quality) : Error("no image to encode");
        std::lock_guard lock(state->mutex);
        state->result = std::move(result);
        state->finished = true;
        state->done.notify_all();
    });
    return job;
}

std::shared_ptr<EncodeJob> ImageCodec::EncodeAsync(Image image, ImageFileType type, int quality) {
    return EncodeAsync(std::make_shared<const Image>(std::move(image)), type, quality);
}

} // namespace Platform
