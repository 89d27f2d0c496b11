#pragma once
// Robot: drives the headless engine the way a child would, for scene tests.
//
// It opens a headless display of the given size (unless one is open) and feeds touches through the same
// platform events a touch screen sends, so everything from the event queue up is what runs for real.
// Points are screen pixels from the lower left corner. Touch calls queue events; they take effect in the
// next frame, which the robot runs with StepFrames or the gesture helpers.

#include "platform/core/Vector3.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Image.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Platform::Testing {

class Robot {
public:
    explicit Robot(int width = 960, int height = 540);
    ~Robot();
    Robot(const Robot&) = delete;
    Robot& operator=(const Robot&) = delete;

    // --- touches (queued for the next frame)
    void TouchDown(Vector2 screen, float pressure = 1, int finger = 0);
    void TouchMove(Vector2 screen, float pressure = 1, int finger = 0);
    void TouchUp(Vector2 screen, int finger = 0);
    // --- keys, text and the wheel (queued for the next frame)
    // Down and up; Escape is the back key.
    void KeyPress(KeyCode key);
    // Text as a keyboard types it into the focused field.
    void TypeText(std::string_view utf8);
    // Wheel steps at the mouse position; positive turns away from the user.
    void WheelSteps(float steps);

    // --- gestures (these run frames)
    // Down, one frame, up, one frame.
    void Tap(Vector2 screen);
    // Down at the first point, a move to each further point with `framesPerPoint` frames after each, up
    // at the last point, one frame.
    void Drag(const std::vector<Vector2>& path, float pressure = 1, int framesPerPoint = 1, int finger = 0);
    // Presses and releases the back key (Escape), one frame.
    void PressBack();
    // Taps the middle of the named object's sprite as the main camera shows it; false when there is no such
    // object with a sprite renderer, or no main camera.
    bool TapObject(std::string_view name);
    // --- UI (objects under a drawn canvas; `nameOrPath` is a name, or names from an object down to a
    // child such as "Panel/Ok")
    // Taps the middle of the object's rect; false when there is no such visible object.
    bool TapUi(std::string_view nameOrPath);
    // Presses on one object's middle, moves to the other's in `steps` frames, releases.
    bool DragUi(std::string_view from, std::string_view to, int steps = 8);
    // The screen point of the middle of the object's rect, if it is there.
    static bool ScreenPointOfUi(std::string_view nameOrPath, Vector2& screen);
    // True when a drawn text (enabled, not faded out, on screen and not masked away) contains `text`.
    static bool FindVisibleText(std::string_view text);

    // Where the main camera shows a world point.
    static Vector2 ScreenPointOf(Vector3 world);

    // --- time
    void StepFrames(int frames = 1);
    void StepSeconds(double seconds);

    // --- the last frame
    Color32 ReadPixel(int x, int y) const;
    // Straight RGBA, top row first; `area` in screen pixels, y up.
    Image ReadPixels(RectInt area) const;
    bool SaveFrame(const std::filesystem::path& path) const;

private:
    long long SdlFinger(int finger) const;
    bool _ownsDisplay = false;
};

} // namespace Platform::Testing
