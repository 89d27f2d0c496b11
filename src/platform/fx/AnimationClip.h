#pragma once
// AnimationClip: curves over time for properties of an object or its descendants, and events at times.
// Properties are transform values, the active flag (on when the curve is >= 0.5), or a named custom
// property that the layer owning it registers ("color.a" for graphics and sprites).

#include "platform/tween/AnimationCurve.h"

#include <functional>
#include <string>
#include <vector>

namespace Platform {

class SceneObject;

enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    LocalRotationZ, // degrees
    Active,
    Custom,
};

struct AnimationChannel {
    std::string path; // relative to the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::LocalScaleX;
    std::string customName; // for AnimatedProperty::Custom
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string function; // delivered to AnimationEventReceiver components of the animator's object
    std::string parameter;
};

class AnimationClip {
public:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationChannel> channels;
    std::vector<AnimationEvent> events;

    AnimationClip& Curve(AnimatedProperty property, AnimationCurve curve, std::string path = {});
    AnimationClip& CustomCurve(std::string customName, AnimationCurve curve, std::string path = {});
    AnimationClip& Event(float time, std::string function, std::string parameter = {});

    // Sets every channel to its value at `time` (seconds into the clip).
    void Sample(SceneObject& root, float time) const;

    using CustomSetter = std::function<void(SceneObject& object, float value)>;
    static void RegisterCustomProperty(const std::string& name, CustomSetter setter);
};

// Receives animation events by name, the way a scene binds an event to one of its methods.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const std::string& function, const std::string& parameter) = 0;
};

} // namespace Platform
