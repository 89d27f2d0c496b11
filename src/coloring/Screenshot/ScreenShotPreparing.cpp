/*
 * Takes a picture of the page area and shows a flash as feedback. Awake fixes the area from the
 * screen size; a press then starts two independent routines, GrabScreenshot and CaptureEffect. The
 * grab waits for the end of the frame, reads the pixels, starts the encoder, hands the texture to
 * listeners and passes the encoder's job to the gallery saver. Because the flash may already be on
 * screen by then, the grab asks FlashVisible which way to read.
 */
#include "coloring/Screenshot/ScreenShotPreparing.h"

#include "coloring/ColoringCanvasInput.h"

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/GallerySaver.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

#include <cstdio>
#include <utility>

namespace Coloring1::Paintingzone {

using Platform::Log;
using Platform::Paint::PaintingType;

Platform::Rect ScreenShotPreparing::ScreenArea(PaintingType type, float width, float height) {
    if (type == PaintingType::DefaultPaint) {
        // The left edge of the free-coloring page, which stands left of centre.
        float left = ColoringCanvasInput::BandOf(type, width, height).left;
        // Narrow screens get an inset area. 1024x768 has a ratio of about 1.33, so the area starts
        // 76.8 right of the page's left edge and 38.4 up, and measures 652.8 by 691.2.
        if (height > 0 && width / height < 1.4f) {
            return {left + 0.1f * height, 0.05f * height, height - 0.15f * height, height - 0.1f * height};
        }
        return {left, 0, height, height};
    }
    // Other painting types use a centred square: 1920x1080 gives x = 420 and a side of 1080.
    return {(width - height) * 0.5f, 0, height, height};
}

std::string ScreenShotPreparing::FileName(const std::string& name, const std::tm& local, const std::string& extension) {
    // Hours 0 and 12 both become 12, and 15 becomes 3; the name carries no morning or afternoon
    // mark.
    int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char stamp[32];
    // tm_mon counts from 0 and tm_year from 1900, so month 0 prints as 01 and year 124 as 24. Six
    // two-digit fields and five separators take 17 characters, which fits the buffer with its
    // terminator.
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%02d_%02d-%02d-%02d", hour12, local.tm_min, local.tm_sec,
                  local.tm_mday, local.tm_mon + 1, (local.tm_year + 1900) % 100);
    return name + "_" + stamp + extension;
}

Platform::ImageFileType ScreenShotPreparing::FileTypeOf(const std::string& fileType, std::string& extension) {
    if (fileType == "png") {
        extension = ".png";
        return Platform::ImageFileType::Png;
    }
    extension = ".jpg";
    return Platform::ImageFileType::Jpeg;
}

void ScreenShotPreparing::Awake() {
    // Once per scene: a later change of the window's size does not move it.
    w = static_cast<float>(Platform::Screen::width());
    h = static_cast<float>(Platform::Screen::height());
    _screenArea = ScreenArea(_paintingType, w, h);
    _leftCorner = _screenArea.x;
    if (_captureEffectImage) {
        // The flash image starts transparent and disabled, and as no raycast target it does not
        // take touches meant for what lies beneath it.
        _captureEffectImage->SetRaycastTarget(false);
        Platform::Color color = _captureEffectImage->color();
        color.a = 0;
        _captureEffectImage->SetColor(color);
        _captureEffectImage->SetEnabled(false);
    }
}

void ScreenShotPreparing::OnSaveScreenshotPress() {
    SaveScreenshot();
    // A second press during the flash ends the earlier routine first; otherwise its last step
    // would disable the image in the middle of the new flash.
    _captureRoutine.Stop();
    _captureRoutine = StartRoutine(CaptureEffect());
}

void ScreenShotPreparing::SaveScreenshot() {
    StartRoutine(GrabScreenshot(_screenShotName, _folderName, _fileExt, _screenArea));
}

bool ScreenShotPreparing::FlashVisible() const {
    auto* image = _captureEffectImage;
    return image && image->enabled() && image->sceneObject().ActiveInHierarchy() && image->color().a >= VISIBLE_ALPHA;
}

// The strings and the area are taken by value because the body goes on after the caller has
// returned, when references could dangle.
Platform::Routine ScreenShotPreparing::GrabScreenshot(std::string fileName, std::string albumName, std::string fileType,
                                                      Platform::Rect area) {
    co_await Platform::EndOfFrame();
    // The casts drop fractions, so 652.8 becomes 652, and an area less than one pixel wide or high
    // ends in the error below.
    const int width = static_cast<int>(area.width);
    const int height = static_cast<int>(area.height);
    if (width <= 0 || height <= 0) {
        Log::Error("Picture not saved to the gallery: the screen has no area to grab", this);
        co_return;
    }
    auto texture = std::make_shared<Platform::Texture2D>(width, height, Platform::TextureFormat::RGB24);
    Platform::RectInt source{static_cast<int>(area.x), static_cast<int>(area.y), width, height};
    if (FlashVisible()) {
        texture->ReadScreenPixels(source, 0, 0, 1u << CAPTURE_EFFECT_LAYER);
    } else {
        texture->ReadPixels(source, 0, 0);
    }
    texture->Apply();

    std::string extension;
    // Must run before FileName, since it also fills in the extension that the name ends with.
    Platform::ImageFileType type = FileTypeOf(fileType, extension);
    auto job = texture->EncodeAsync(type);
    std::string name = FileName(fileName, Platform::Clock::LocalNow(), extension);
    OnScreenshotTaken.Invoke(texture);
    texture.reset(); // the listeners hold it now, or it goes (the encoder keeps its own pixels)

    // The saver waits for the encoder off the frame and logs where the picture went, or why it could not
    // go there (never "saved" for a failure); leaving the scene meanwhile loses nothing.
    Platform::GallerySaver::SaveImageToGallery(
        [job]() -> Platform::ErrorOr<std::vector<std::uint8_t>> { return job->Result(); }, albumName, name,
        [](const Platform::GallerySaveResult& result) { OnScreenshotSaved.Invoke(result); });
}

Platform::Routine ScreenShotPreparing::CaptureEffect() {
    auto* image = _captureEffectImage;
    if (!image) {
        co_return;
    }
    // Stopping the routine is separate from stopping its tween, so a fade left from the last press
    // is ended here before a new one drives the same alpha.
    _captureTweener.Kill();
    image->SetEnabled(true);
    _captureTweener = Platform::UI::UiTweens::Fade(*image, 1, _duration).SetEase(Platform::Ease::InCubic);
    // The tween runs beside this routine; waiting its full duration keeps the fade out from
    // starting early. Both halves together last 1 s.
    co_await Platform::WaitForSeconds(_duration);
    _captureTweener = Platform::UI::UiTweens::Fade(*image, 0, _duration).SetEase(Platform::Ease::OutCubic);
    co_await Platform::WaitForSeconds(_duration);
    image->SetEnabled(false);
}

} // namespace Coloring1::Paintingzone
