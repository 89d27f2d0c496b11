#pragma once
// Image files: PNG and JPEG. Encoding uses libpng and libjpeg; decoding goes through SDL2_image after a
// check that the bytes are a whole PNG or JPEG file, so a damaged file gives an error instead of a
// half-grey picture. Nothing here throws.

#include "platform/render/Image.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

enum class ImageFileType { Png, Jpeg };

// An image or the reason there is none.
struct DecodeResult {
    Image image; // RGBA32, straight alpha, top row first; empty on failure
    std::string error;
    bool ok() const { return error.empty(); }
};

struct EncodeResult {
    std::vector<std::uint8_t> bytes;
    std::string error;
    bool ok() const { return error.empty(); }
};

class EncodeJob;

class ImageCodec {
public:
    static constexpr int DEFAULT_JPEG_QUALITY = 75;

    // Any format; PNG keeps alpha (RGBA32 and Alpha8 as RGBA, RGB24 as RGB, R8 as grey).
    static EncodeResult EncodePng(const Image& image, int compressionLevel = 3);
    // Alpha is dropped. Quality is clamped to 1..100.
    static EncodeResult EncodeJpeg(const Image& image, int quality = DEFAULT_JPEG_QUALITY);
    static EncodeResult Encode(const Image& image, ImageFileType type, int quality = DEFAULT_JPEG_QUALITY);

    static DecodeResult Decode(std::span<const std::uint8_t> bytes);
    static DecodeResult DecodeFile(const std::filesystem::path& path);
    // A picture the app ships: its build wrote it, so its checksums are not verified again.
    static DecodeResult DecodeAsset(const std::filesystem::path& path);

    // Encodes on the worker thread. The image is moved in (or shared), so starting costs no pixel copy.
    static std::shared_ptr<EncodeJob> EncodeAsync(std::shared_ptr<const Image> image, ImageFileType type,
                                                  int quality = DEFAULT_JPEG_QUALITY);
    static std::shared_ptr<EncodeJob> EncodeAsync(Image image, ImageFileType type, int quality = DEFAULT_JPEG_QUALITY);

private:
    static DecodeResult Decode(std::span<const std::uint8_t> bytes, bool verifyChecksums);
    static DecodeResult DecodeFile(const std::filesystem::path& path, bool verifyChecksums);
};

// An encoding in progress. Poll IsDone() from a routine; Result() is valid once it is done.
class EncodeJob {
public:
    bool IsDone() const;
    void Wait() const;
    // Waits when not done yet.
    const EncodeResult& Result() const;

private:
    friend class ImageCodec;
    struct State;
    std::shared_ptr<State> _state;
};

// Writes `bytes` whole to a temporary file beside `path` and renames it over `path`.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

} // namespace Platform
