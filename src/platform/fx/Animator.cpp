/*
 * Plays one clip at a time and moves between named states. Each Update advances the time, samples
 * the clip, fires the events that were passed, and then takes the first transition whose
 * conditions hold. Transitions go through Play, which samples the new clip at once.
 */
#include "platform/fx/Animator.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace Platform {

void Animator::AddState(const std::string& name, AnimationClip clip) {
    if (clip.name.empty()) {
        clip.name = name;
    }
    _states[name] = std::move(clip);
    // The first state added becomes the default if none is set.
    if (_defaultState.empty()) {
        _defaultState = name;
    }
}

bool Animator::GetBool(const std::string& name) const {
    // Reads the same values as GetFloat, so a parameter never set is 0 and therefore false.
    return GetFloat(name) >= 0.5f;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? 0.0f : it->second;
}

void Animator::Play(const std::string& state, float normalizedTime) {
    auto it = _states.find(state);
    if (it == _states.end()) {
        return;
    }
    _state = state;
    // For a clip of 2 seconds, a normalized time of 0.5 starts at 1 second.
    _time = normalizedTime * it->second.length;
    it->second.Sample(sceneObject(), _time);
}

void Animator::OnEnable() {
    // An animator that already has a state continues it when enabled again.
    if (_state.empty() && !_defaultState.empty()) {
        Play(_defaultState);
    }
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    using Mode = AnimatorCondition::Mode;
    // A pending trigger satisfies If and fails the other modes, whatever value is stored under
    // that name.
    if (auto trigger = _triggers.find(condition.parameter); trigger != _triggers.end()) {
        return condition.mode == Mode::If;
    }
    float value = GetFloat(condition.parameter);
    switch (condition.mode) {
    case Mode::If:
        return value >= 0.5f;
    case Mode::IfNot:
        return value < 0.5f;
    case Mode::Greater:
        return value > condition.threshold;
    case Mode::Less:
        return value < condition.threshold;
    }
    return false;
}

void Animator::FireEvents(const AnimationClip& clip, float from, float to) {
    if (clip.events.empty()) {
        return;
    }
    auto receivers = sceneObject().GetComponents<Component>();
    for (const auto& event : clip.events) {
        // The start is excluded and the end included, so an event on the border of two frames
        // fires once.
        if (event.time > from && event.time <= to) {
            for (auto* component : receivers) {
                if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
                    receiver && component->IsActiveAndEnabled()) {
                    receiver->OnAnimationEvent(event.function, event.parameter);
                }
            }
        }
    }
}

void Animator::Update() {
    auto it = _states.find(_state);
    if (it == _states.end()) {
        return;
    }
    const AnimationClip& clip = it->second;
    float previous = _time;
    _time += Time::deltaTime() * speed;
    // With length 2, a step from 1.9 to 2.2 fires events up to 2, wraps to 0.2 and then fires
    // those from 0 to 0.2.
    if (clip.loop && clip.length > 0 && _time > clip.length) {
        FireEvents(clip, previous, clip.length);
        previous = -1e-6f; // events at 0 fire again in the next loop
        _time = std::fmod(_time, clip.length);
    } else if (!clip.loop && _time > clip.length) {
        // Held at the end, from and to become equal, so no event fires again.
        _time = clip.length;
    }
    clip.Sample(sceneObject(), _time);
    FireEvents(clip, previous, _time);

    float normalized = clip.length > 0 ? _time / clip.length : 1.0f;
    for (const auto& transition : _transitions) {
        if (!transition.from.empty() && transition.from != _state) {
            continue;
        }
        if (transition.to == _state && transition.from.empty()) {
            continue; // an any-state transition does not restart its own target
        }
        if (transition.hasExitTime && normalized < transition.exitTime) {
            continue;
        }
        bool all = true;
        for (const auto& condition : transition.conditions) {
            all = all && Holds(condition);
        }
        if (!all) {
            continue;
        }
        // Triggers are used up only by the transition that is taken.
        for (const auto& condition : transition.conditions) {
            _triggers.erase(condition.parameter);
        }
        Play(transition.to);
        break;
    }
}

} // namespace Platform
