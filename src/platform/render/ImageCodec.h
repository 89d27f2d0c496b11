#pragma once
// Image files: PNG and JPEG. Encoding uses libpng and libjpeg; decoding goes through SDL2_image after a
// check that the bytes are a whole PNG or JPEG file, so a damaged file gives an error instead of a
// half-grey picture. Nothing here throws.

#include "platform/core/ErrorOr.h"
#include "platform/render/Image.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class ImageFileType { Png, Jpeg };

class EncodeJob;

class ImageCodec {
public:
    static constexpr int DEFAULT_JPEG_QUALITY = 75;
    // The largest picture decoded, checked against the file's header before any pixels are allocated: a
    // few bytes of header must not decide a gigabyte of memory. 8192 a side, 32 megapixels (128 MiB RGBA).
    static constexpr std::uint32_t MAX_SIDE = 8192;
    static constexpr std::uint64_t MAX_PIXELS = std::uint64_t{32} << 20;
    // The largest picture file read.
    static constexpr std::size_t MAX_FILE_BYTES = std::size_t{64} << 20;

    // Any format; PNG keeps alpha (RGBA32 and Alpha8 as RGBA, RGB24 as RGB, R8 as grey).
    static ErrorOr<std::vector<std::uint8_t>> EncodePng(const Image& image, int compressionLevel = 3);
    // Alpha is dropped. Quality is clamped to 1..100.
    static ErrorOr<std::vector<std::uint8_t>> EncodeJpeg(const Image& image, int quality = DEFAULT_JPEG_QUALITY);
    static ErrorOr<std::vector<std::uint8_t>> Encode(const Image& image, ImageFileType type,
                                                     int quality = DEFAULT_JPEG_QUALITY);

    // The picture as RGBA32, straight alpha, top row first; or why there is none.
    static ErrorOr<Image> Decode(std::span<const std::uint8_t> bytes);
    static ErrorOr<Image> DecodeFile(const std::filesystem::path& path);
    // A picture the app ships: its build wrote it, so its checksums are not verified again.
    static ErrorOr<Image> DecodeAsset(const std::filesystem::path& path);

    // Encodes on the worker thread. The image is moved in (or shared), so starting costs no pixel copy.
    static std::shared_ptr<EncodeJob> EncodeAsync(std::shared_ptr<const Image> image, ImageFileType type,
                                                  int quality = DEFAULT_JPEG_QUALITY);
    static std::shared_ptr<EncodeJob> EncodeAsync(Image image, ImageFileType type, int quality = DEFAULT_JPEG_QUALITY);

private:
    static ErrorOr<Image> Decode(std::span<const std::uint8_t> bytes, bool verifyChecksums);
    static ErrorOr<Image> DecodeFile(const std::filesystem::path& path, bool verifyChecksums);
};

// An encoding in progress. Poll IsDone() from a routine; Result() is valid once it is done.
class EncodeJob {
public:
    bool IsDone() const;
    void Wait() const;
    // Waits when not done yet.
    const ErrorOr<std::vector<std::uint8_t>>& Result() const;

private:
    friend class ImageCodec;
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace Platform
