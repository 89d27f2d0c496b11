/*
 * Builds clips from curves and events, and writes the curve values at a given time onto scene
 * objects. Sample finds the target of each channel by path, evaluates the curve and passes the
 * value to Apply, which sets one transform component, the active flag or a registered custom
 * property. Events are only stored here.
 */
#include "platform/fx/AnimationClip.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <unordered_map>

namespace Platform {
namespace {

// Created on first use, so a property can be registered even from a static initialiser in another
// source file.
std::unordered_map<std::string, AnimationClip::CustomSetter>& CustomSetters() {
    static std::unordered_map<std::string, AnimationClip::CustomSetter> setters;
    return setters;
}

void Apply(SceneObject& object, const AnimationChannel& channel, float value) {
    auto& t = object.transform();
    // Read again for each channel, so an X channel and a Y channel on one object add up instead of
    // undoing each other.
    Vector3 position = t.LocalPosition();
    Vector3 scale = t.LocalScale();
    switch (channel.property) {
    case AnimatedProperty::LocalPositionX:
        t.SetLocalPosition({value, position.y, position.z});
        break;
    case AnimatedProperty::LocalPositionY:
        t.SetLocalPosition({position.x, value, position.z});
        break;
    case AnimatedProperty::LocalPositionZ:
        t.SetLocalPosition({position.x, position.y, value});
        break;
    case AnimatedProperty::LocalScaleX:
        t.SetLocalScale({value, scale.y, scale.z});
        break;
    case AnimatedProperty::LocalScaleY:
        t.SetLocalScale({scale.x, value, scale.z});
        break;
    case AnimatedProperty::LocalScaleZ:
        t.SetLocalScale({scale.x, scale.y, value});
        break;
    case AnimatedProperty::LocalRotationZ: {
        Vector3 euler = t.LocalEulerAngles();
        t.SetLocalEulerAngles({euler.x, euler.y, value});
        break;
    }
    case AnimatedProperty::Active:
        object.SetActive(value >= 0.5f);
        break;
    case AnimatedProperty::Custom:
        // A name without a registered setter leaves the object unchanged.
        if (auto it = CustomSetters().find(channel.customName); it != CustomSetters().end()) {
            it->second(object, value);
        }
        break;
    }
}

} // namespace

AnimationClip& AnimationClip::Curve(AnimatedProperty property, AnimationCurve curve, std::string path) {
    channels.push_back({std::move(path), property, {}, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::CustomCurve(std::string customName, AnimationCurve curve, std::string path) {
    channels.push_back({std::move(path), AnimatedProperty::Custom, std::move(customName), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function, std::string parameter) {
    events.push_back({time, std::move(function), std::move(parameter)});
    return *this;
}

void AnimationClip::Sample(SceneObject& root, float time) const {
    for (const auto& channel : channels) {
        // A channel whose path finds no object is skipped and the others still apply. Channels run
        // in the order they were added, so the later of two on the same property wins.
        SceneObject* object = channel.path.empty() ? &root : root.Find(channel.path);
        if (object) {
            Apply(*object, channel, channel.curve.Evaluate(time));
        }
    }
}

void AnimationClip::RegisterCustomProperty(const std::string& name, CustomSetter setter) {
    // Registering a name again replaces its setter for all clips.
    CustomSetters()[name] = std::move(setter);
}

} // namespace Platform
