#pragma once
// Animator: named states that play clips, parameters (bool, trigger, float) and transitions on them.
// A transition from a state (or from any state) fires when all its conditions hold and, with an exit
// time, once that fraction of the clip has played; a trigger is used up by the transition it fires.
// There is no blending: a transition switches at once. Runs in Update, on scaled time.

#include "platform/core/Component.h"
#include "platform/fx/AnimationClip.h"

#include <map>
#include <string>
#include <vector>

namespace Platform {

struct AnimatorCondition {
    enum class Mode { If, IfNot, Greater, Less } mode = Mode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1; // fraction of the source clip
};

class Animator : public Component {
public:
    void AddState(const std::string& name, AnimationClip clip);
    void SetDefaultState(const std::string& name) { _defaultState = name; }
    void AddTransition(AnimatorTransition transition) { _transitions.push_back(std::move(transition)); }

    void SetBool(const std::string& name, bool value) { _values[name] = value ? 1.0f : 0.0f; }
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { _values[name] = value; }
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name) { _triggers[name] = true; }
    void ResetTrigger(const std::string& name) { _triggers.erase(name); }

    void Play(const std::string& state, float normalizedTime = 0);
    const std::string& CurrentState() const { return _state; }
    float StateTime() const { return _time; }
    float speed = 1;

    void Update() override;

protected:
    void OnEnable() override;

private:
    bool Holds(const AnimatorCondition& condition) const;
    void FireEvents(const AnimationClip& clip, float from, float to);

    std::map<std::string, AnimationClip> _states;
    std::string _defaultState;
    std::vector<AnimatorTransition> _transitions;
    std::map<std::string, float> _values;
    std::map<std::string, bool> _triggers;
    std::string _state;
    float _time = 0;
};

} // namespace Platform
