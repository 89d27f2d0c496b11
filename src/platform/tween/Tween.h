#pragma once
// Tween: a handle to one running animation of one property, or (through Sequence) of a timeline of them.
//
// Starting
//   Tween::To(getter, setter, end, seconds) animates from the value the getter gives when the tween starts
//   to `end`. Values: float, Vector2, Vector3, Color (four floats) and Quaternion (the shortest way round).
//   With a target, `Tween::To(target, ...)`, the tween stops, without running any callback or touching the
//   target again, as soon as the target's memory is released; `Tweens::Kill(target)` stops its tweens.
//   A tween plays at once and is advanced once a frame, in the tweens phase of the frame loop.
//
// Settings (call them right after starting; each returns the handle for chaining)
//   SetEase         one of Ease (default OutQuad), a function of 0..1, or an AnimationCurve over 0..1
//   SetDelay        seconds of waiting before the start
//   SetLoops        count (-1 endless) and Restart, Yoyo (back and forth) or Incremental (each loop goes on
//                   from the end of the last one by the same change)
//   SetRelative     `end` is an offset added to the start value ("by" instead of "to")
//   From            start at this value instead of the current one; the target jumps there at once
//   SetSpeedBased   the seconds argument was a speed in units per second (degrees for rotations)
//   SetUnscaledTime advance by real time, ignoring Time::timeScale
//   SetAutoKill     false keeps a completed tween alive, so that it can be restarted (default true)
//
// Callbacks: one each, a new one replaces the old. Within a frame they run in this order:
//   OnStart         once, on the first update after the delay (again after Restart)
//   OnUpdate        after every update that set a value
//   OnStepComplete  each time a loop ends
//   OnComplete      when the last loop ends (or Complete is called)
//   OnKill          when the tween is killed, also by the automatic kill after completion
// Any callback may kill, complete or restart this tween or any other, and start new ones.
//
// Handles: a default handle is empty. Once a tween is killed (by Kill, by completing with auto-kill, or with
// its target) every handle to it is inert: controls do nothing and IsActive() is false, even after its
// storage is reused by a new tween.

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Ease.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace Platform {

class AnimationCurve;
class Object;

namespace TweenCore {
struct Access;
}

enum class LoopType { Restart, Yoyo, Incremental };

template <typename T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
    std::same_as<T, Color> || std::same_as<T, Quaternion>;

template <typename T> using Getter = std::function<T()>;
template <typename T> using Setter = std::function<void(T)>;
using TweenCallback = std::function<void()>;

class Tween {
public:
    Tween() = default;

    template <TweenValue T>
    static Tween To(std::type_identity_t<Getter<T>> getter, std::type_identity_t<Setter<T>> setter, T end,
                    float duration);
    template <TweenValue T>
    static Tween To(const Object& target, std::type_identity_t<Getter<T>> getter,
                    std::type_identity_t<Setter<T>> setter, T end, float duration);

    Tween& SetEase(Ease ease, float overshoot = BACK_OVERSHOOT);
    Tween& SetEase(std::function<float(float)> ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRelative(bool relative = true);
    Tween& From(float value) { return SetFrom(value); }
    Tween& From(Vector2 value) { return SetFrom(value); }
    Tween& From(Vector3 value) { return SetFrom(value); }
    Tween& From(Color value) { return SetFrom(value); }
    Tween& From(Quaternion value) { return SetFrom(value); }
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetAutoKill(bool autoKill);
    // The object whose release stops the tween and that Tweens::Kill(target) finds.
    Tween& SetTarget(const Object& target);

    Tween& OnStart(TweenCallback callback);
    Tween& OnUpdate(TweenCallback callback);
    Tween& OnStepComplete(TweenCallback callback);
    Tween& OnComplete(TweenCallback callback);
    Tween& OnKill(TweenCallback callback);

    // Controls. A tween inside a sequence is driven by it: only Kill works on it (it leaves the timeline).
    void Play();
    void Pause();
    // From the beginning (with the delay unless told otherwise); OnStart runs again.
    void Restart(bool includeDelay = true);
    // Jumps to the end of the last loop (of the current one when endless) and runs the completion.
    void Complete();
    // Stops the tween where it is; with `complete`, first jumps to the end as Complete does.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (-1 when endless); delay excluded.
    float Duration(bool includeLoops = false) const;
    // Seconds played since the start, delay excluded, all loops counted.
    float Elapsed() const;
    int CompletedLoops() const;

    bool operator==(const Tween&) const = default;

protected:
    Tween(std::uint32_t slot, std::uint32_t generation) : _slot(slot), _generation(generation) {}

private:
    friend struct TweenCore::Access;
    template <TweenValue T> Tween& SetFrom(T value);

    std::uint32_t _slot = 0;
    std::uint32_t _generation = 0; // never a live generation
};

} // namespace Platform
