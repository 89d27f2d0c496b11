#pragma once
// Helpers for the tween tests: a target object that can be released, and fixed-step updates.

#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

#include <string>
#include <vector>

namespace TweenTesting {

struct Probe : Platform::Object {
    float value = 0;
    int writes = 0;

    const std::string& Name() const override { return _name; }
    std::string Path() const override { return _name; }

    Platform::Tween Move(float end, float duration) {
        return Platform::Tween::To<float>(
            *this, [this] { return value; },
            [this](float v) {
                value = v;
                ++writes;
            },
            end, duration);
    }

private:
    std::string _name = "Probe";
};

// Advances all tweens by `seconds` in updates of `frame` seconds (both binary fractions in the tests).
inline void Advance(float seconds, float frame = 0.125f) {
    for (float done = 0; done < seconds; done += frame) {
        Platform::Tweens::Update(frame, frame);
    }
}

// A plain float with a tween on it and no target object.
inline Platform::Tween TweenOf(float& value, float end, float duration) {
    return Platform::Tween::To<float>([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
}

// Callback names in the order they ran.
struct Journal {
    std::vector<std::string> entries;
    Platform::TweenCallback Note(std::string name) {
        return [this, name] { entries.push_back(name); };
    }
    void Watch(Platform::Tween& tween) {
        tween.OnStart(Note("start"))
            .OnUpdate(Note("update"))
            .OnStepComplete(Note("step"))
            .OnComplete(Note("complete"))
            .OnKill(Note("kill"));
    }
};

} // namespace TweenTesting
