#pragma once
// The frame every coloring scene shares: camera and background, the page on the canvas with its input and
// line configuration, the interface canvas with the side buttons (home, clear, undo, done), the painting
// zone with its ending (skills, big stars, rate mark), the touch blocker, and the switch that turns the
// interface off while a number gate is open.

#include "platform/paint/PaintingType.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {
class Scene;
class SceneObject;
} // namespace Platform
namespace Platform::Paint {
class CanvasController;
class LineConfig;
} // namespace Platform::Paint
namespace Platform::UI {
class Canvas;
}
namespace Coloring1::Common::Audio {
class AudioPooling;
}
namespace Coloring1::Paintingzone {
class ColoringCanvasInput;
class PaintingZone;
class StarEffect;
} // namespace Coloring1::Paintingzone

namespace Scenes {

struct ColoringFrame {
    Platform::SceneObject* canvasObject = nullptr;
    Platform::Paint::CanvasController* controller = nullptr;
    Platform::Paint::LineConfig* lineConfig = nullptr;
    Coloring1::Paintingzone::ColoringCanvasInput* input = nullptr;
    Platform::SceneObject* ui = nullptr; // the interface canvas's object
    Platform::UI::Canvas* uiCanvas = nullptr;
    Platform::SceneObject* zoneObject = nullptr;
    Coloring1::Paintingzone::PaintingZone* zone = nullptr;
    Coloring1::Common::Audio::AudioPooling* pooling = nullptr;
    Coloring1::Paintingzone::StarEffect* stars = nullptr; // the stroke stars
    std::vector<Platform::SceneObject*> buttons;          // the side buttons, moved on very wide screens
};

struct ColoringFrameOptions {
    Platform::Paint::PaintingType paintingType = Platform::Paint::PaintingType::DefaultPaint;
    std::string background = "background_coloring";
    bool undoableClear = true;
    // Adds the canvas input to the canvas object (a mode's own input); empty: the plain coloring input.
    std::function<Coloring1::Paintingzone::ColoringCanvasInput*(Platform::SceneObject&)> addInput;
};

// Everything but the tools. Call FinishColoringFrame after adding them.
ColoringFrame BuildColoringFrame(const ColoringFrameOptions& options);
// The touch blocker on top of the interface, and the buttons handed to the painting zone.
void FinishColoringFrame(ColoringFrame& frame);

// --- small UI helpers of the coloring builders (canvas units of the 1920 x 1080 reference)
Platform::SceneObject* UiObject(Platform::SceneObject& parent, const std::string& name, float anchorX, float anchorY,
                                float x, float y, float width, float height);
// An image of assets/art/<art>.png (a plain rectangle when `art` is empty).
void AddUiImage(Platform::SceneObject& object, const std::string& art, bool raycastTarget = true);

} // namespace Scenes
