#pragma once
// ScreenShotPreparing: the camera button. A press grabs the square of the screen where the page lies at the
// end of the frame, encodes it on the worker, tells listeners (they share the picture), and stores it in
// the gallery album "Pictures" as ColoringImage_<hh-mm-ss_dd-MM-yy>.jpg (a taken name is numbered), while
// a white flash fades in and out. The saved path, or why it could not be saved, goes to the log.
//
// The flash never reaches the picture: while it shows, the square is drawn again without its canvas
// (CAPTURE_EFFECT_LAYER); otherwise the frame just drawn is copied.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/device/GallerySaver.h"
#include "platform/paint/PaintingType.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Rect.h"
#include "platform/tween/Tween.h"

#include <ctime>
#include <memory>
#include <string>

namespace Platform {
class Texture2D;
}
namespace Platform::Paint {
class CanvasController;
}
namespace Platform::UI {
class Image;
}

namespace Coloring1::Paintingzone {

class ScreenShotPreparing : public Platform::Component {
public:
    static constexpr int CAPTURE_EFFECT_LAYER = 30; // the flash's canvas
    // Below half a step of an 8-bit channel the flash changes no pixel.
    static constexpr float VISIBLE_ALPHA = 0.5f / 255;

    // Raised with each grabbed picture; it is freed when the last listener lets it go.
    static inline Platform::Event<std::shared_ptr<Platform::Texture2D>> OnScreenshotTaken;
    // Raised on the main thread when the gallery has answered: the saved path, or the reason it failed.
    static inline Platform::Event<Platform::GallerySaveResult> OnScreenshotSaved;

    // Scene-set.
    Platform::UI::Image* _captureEffectImage = nullptr; // on a canvas of CAPTURE_EFFECT_LAYER
    Platform::Paint::CanvasController* _canvasController = nullptr;
    Platform::Paint::PaintingType _paintingType = Platform::Paint::PaintingType::DefaultPaint;

    void OnSaveScreenshotPress();
    void SaveScreenshot();
    // At the end of this frame: grab `area`, encode it as `fileType` says, tell the listeners, save it.
    Platform::Routine GrabScreenshot(std::string fileName, std::string albumName, std::string fileType,
                                     Platform::Rect area);

    // The grabbed area of a `width` x `height` screen, in pixels from the lower left.
    static Platform::Rect ScreenArea(Platform::Paint::PaintingType type, float width, float height);
    // `name` + "_" + the 12-hour local time "hh-mm-ss_dd-MM-yy" + `extension`.
    static std::string FileName(const std::string& name, const std::tm& local, const std::string& extension);
    // Exactly "png" is PNG; anything else is JPEG. The extension follows the encoding.
    static Platform::ImageFileType FileTypeOf(const std::string& fileType, std::string& extension);

    const Platform::Rect& screenArea() const { return _screenArea; }
    bool FlashVisible() const;

protected:
    void Awake() override;

private:
    Platform::Routine CaptureEffect();

    const std::string _screenShotName = "ColoringImage";
    const std::string _folderName = "Pictures";
    const std::string _fileExt = "jpg";
    const float _duration = 0.5f;
    Platform::Tween _captureTweener;
    Platform::RoutineHandle _captureRoutine;
    float _leftCorner = 0;
    float w = 0;
    float h = 0;
    Platform::Rect _screenArea;
};

} // namespace Coloring1::Paintingzone
