#pragma once
// Input: this frame's touches, the mouse, the keys and typed text.
//
// Platform events are queued as they arrive and turned into the frame's state in the input phase, so
// every component sees the same touches during a frame. A finger that goes down and up within one frame
// is reported as Began in that frame and Ended in the next, so a quick tap is never lost. The mouse's left
// button acts as a touch (pressure 1). With multi-touch off only the first finger counts.
//
// Index: touches · mouse · keys and text · events · platform side.

#include "platform/core/Event.h"
#include "platform/core/Vector2.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

#include <string>
#include <vector>

union SDL_Event;

namespace Platform {

class Input {
public:
    // --- touches
    static int touchCount() { return static_cast<int>(Touches().size()); }
    // A copy of the touch at `index` (0 .. touchCount - 1); a default touch when out of range.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
    // True when a touch device is present (else the mouse stands in for fingers).
    static bool touchSupported();
    static bool touchPressureSupported() { return touchSupported(); }
    // For tests and the robot: pretend a touch device is (or is not) present.
    static void SetTouchSupportedOverride(int supported); // -1 none, 0 false, 1 true

    // --- mouse (screen pixels, origin lower left)
    static Vector2 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Wheel movement this frame: y > 0 away from the user.
    static Vector2 mouseScrollDelta();

    // --- keys and text
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // Text fields switch text input on while they have the focus (shows the on-screen keyboard on phones).
    static void SetTextInputActive(bool active);
    static bool textInputActive();

    // --- events, raised in the input phase (the back key goes to its one owner: BackKey.h)
    static inline Event<Vector2, Vector2> scrolled;      // delta, mouse position
    static inline Event<const std::string&> textEntered; // typed text
    static inline Event<KeyCode> keyPressed;
    // The modifier keys held when the key now being reported (keyPressed) went down.
    static bool ShiftHeld() { return s_shiftHeld; }
    static bool ControlHeld() { return s_controlHeld; }

    // --- platform side
    // Adds the event pump and the input phase to the frame, once.
    static void Install();
    // Queues a platform event for the next input phase.
    static void Feed(const SDL_Event& event);
    // The input phase: turns the queued events into this frame's state.
    static void ProcessFrame();
    // Forgets every touch, key and queued event.
    static void Clear();

private:
    static inline bool s_shiftHeld = false;
    static inline bool s_controlHeld = false;
};

} // namespace Platform
