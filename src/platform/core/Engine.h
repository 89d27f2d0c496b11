#pragma once
// Engine: the frame loop. One frame, in this order:
//   platform events -> input -> Start of new components, Update -> physics (2D triggers) -> scene operations
//   -> routines -> asynchronous tasks -> tweens -> LateUpdate -> render -> end-of-frame routines
//   -> deferred destruction.
// Layers above core plug into their phase with a frame hook, so core knows nothing of them.

#include <functional>

namespace Platform {

enum class FramePhase { PlatformEvents, Input, Physics, Tasks, Tweens, Render };

class Engine {
public:
    static constexpr int FRAMES_PER_SECOND = 60;
    static constexpr float FRAME_SECONDS = 1.0f / FRAMES_PER_SECOND;

    // One frame of `unscaledSeconds` of real time.
    static void RunFrame(float unscaledSeconds = FRAME_SECONDS);
    // Fixed-step frames of FRAME_SECONDS that cover `seconds` (at least one frame when seconds > 0).
    static void Step(double seconds);
    static void StepFrames(int frames);

    // Runs real-time frames paced at FRAMES_PER_SECOND until Quit() (or `maxSeconds` of real time when > 0).
    static void RunPaced(double maxSeconds = 0);
    static void Quit() { s_quitRequested = true; }
    static bool QuitRequested() { return s_quitRequested; }

    using Hook = std::function<void()>;
    static int AddFrameHook(FramePhase phase, Hook hook);
    static void RemoveFrameHook(int id);
    // Runs during Reset(), after every object is destroyed, so services can drop their state.
    static int AddResetHook(Hook hook);
    static void RemoveResetHook(int id);

    // Destroys every scene and object (running their OnDisable/OnDestroy), all routines and time.
    // Used between tests and at shutdown.
    static void Reset();

    // True while a frame is being run.
    static bool InFrame() { return s_inFrame; }

private:
    static inline bool s_quitRequested = false;
    static inline bool s_inFrame = false;
};

} // namespace Platform
