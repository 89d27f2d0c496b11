/*
 * Drives the program frame by frame: RunFrame calls the phases in a fixed order, and the other
 * runners differ only in how they choose the time step. Step and StepFrames use the constant frame
 * length and never wait, while RunPaced measures real time and sleeps between frames. Other
 * systems join through hooks kept in one static registry, and Reset clears the run but keeps the
 * hooks.
 */
#include "platform/core/Engine.h"

#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace Platform {
namespace {

// Hooks are held by pointer: a dispatch copies the list (a hook may add or remove hooks), and copying the
// pointers keeps each hook's own state (a lambda's mutable captures) in one place.
struct Hooks {
    // Serves both maps, so a frame hook and a reset hook never share an id.
    int nextId = 1;
    std::map<int, std::pair<FramePhase, std::shared_ptr<Engine::Hook>>> frame;
    std::map<int, std::shared_ptr<Engine::Hook>> reset;
};

Hooks& GetHooks() {
    static Hooks hooks;
    return hooks;
}

// Runs in order of id, which is the order of registration. A hook added during the dispatch waits
// for the next one.
void RunHooks(FramePhase phase) {
    std::vector<std::pair<int, std::shared_ptr<Engine::Hook>>> due;
    for (auto& [id, entry] : GetHooks().frame) {
        if (entry.first == phase) {
            due.emplace_back(id, entry.second);
        }
    }
    for (auto& [id, hook] : due) {
        if (GetHooks().frame.count(id)) { // not removed by an earlier hook
            (*hook)();
        }
    }
}

} // namespace

void Engine::RunFrame(float unscaledSeconds) {
    s_inFrame = true;
    // Time moves first so that the phases below read the new frame's time.
    Time::Advance(unscaledSeconds);
    RunHooks(FramePhase::PlatformEvents);
    RunHooks(FramePhase::Input);
    Lifecycle::RunStartAndUpdate();
    RunHooks(FramePhase::Physics);
    SceneManager::UpdateOperations();
    RoutineScheduler::ResumeFramePhase();
    RunHooks(FramePhase::Tasks);
    RunHooks(FramePhase::Tweens);
    Lifecycle::RunLateUpdate();
    RunHooks(FramePhase::Render);
    RoutineScheduler::ResumeEndOfFramePhase();
    // Destruction comes last, after rendering and the end-of-frame routines.
    Lifecycle::ProcessDestroyQueue();
    s_inFrame = false;
}

void Engine::Step(double seconds) {
    if (seconds <= 0) {
        return;
    }
    // Rounds to whole frames but runs at least one for any positive time, however short.
    int frames = std::max(1, static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND)));
    StepFrames(frames);
}

void Engine::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        RunFrame(FRAME_SECONDS);
    }
}

void Engine::RunPaced(double maxSeconds) {
    using clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(FRAME_SECONDS));
    auto start = clock::now();
    auto next = start;
    auto last = start;
    s_quitRequested = false;
    while (!s_quitRequested) {
        auto now = clock::now();
        // A limit of zero or less means no limit: the loop then ends only on a quit request.
        if (maxSeconds > 0 && std::chrono::duration<double>(now - start).count() >= maxSeconds) {
            break;
        }
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // Caps the step after a stall: a 2 s pause reaches the frame as 0.1 s.
        RunFrame(std::min(delta, 0.1f));
        // The deadline moves by a fixed amount from the previous one, so small sleep errors do not
        // add up.
        next += frame;
        if (next < clock::now()) {
            next = clock::now(); // fell behind: do not try to catch up with a burst of frames
        }
        std::this_thread::sleep_until(next);
    }
}

int Engine::AddFrameHook(FramePhase phase, Hook hook) {
    auto& hooks = GetHooks();
    int id = hooks.nextId++;
    hooks.frame.emplace(id, std::make_pair(phase, std::make_shared<Hook>(std::move(hook))));
    return id;
}

void Engine::RemoveFrameHook(int id) {
    GetHooks().frame.erase(id);
}

int Engine::AddResetHook(Hook hook) {
    auto& hooks = GetHooks();
    int id = hooks.nextId++;
    hooks.reset.emplace(id, std::make_shared<Hook>(std::move(hook)));
    return id;
}

void Engine::RemoveResetHook(int id) {
    GetHooks().reset.erase(id);
}

void Engine::Reset() {
    // Scenes first: OnDisable/OnDestroy let components unsubscribe from process-wide events.
    SceneManager::Reset();
    RoutineScheduler::Reset();
    Lifecycle::Reset();
    Resources::Reset();
    // A copy, so that a hook may add or remove reset hooks while the list is walked.
    auto reset = GetHooks().reset;
    for (auto& [id, hook] : reset) {
        (*hook)();
    }
    Time::Reset();
    s_quitRequested = false;
}

} // namespace Platform
