/*
 * Runs small state machines through real engine frames and checks which state is current, what the
 * clips do to the object and which events arrive. Parameters set between frames take effect when
 * the next frame evaluates the transitions, so each change is followed by a step before the state
 * is read.
 */
#include "platform/fx/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Notes each event as function(parameter), so that one comparison covers order, number and
// arguments.
class Receiver : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;
    void OnAnimationEvent(const std::string& function, const std::string& parameter) override {
        calls.push_back(function + "(" + parameter + ")");
    }
};

// A number marker: idle at scale 1, pulsing while "ScaleNow" is on.
Animator* Marker(SceneObject* object) {
    auto* animator = object->AddComponent<Animator>();
    AnimationClip idle;
    idle.Curve(AnimatedProperty::LocalScaleX, AnimationCurve{{0, 1}});
    AnimationClip pulse;
    pulse.length = 1;
    pulse.loop = true;
    // Scale peaks at 1.3 halfway through the one-second loop, at the same moment as the event.
    pulse.Curve(AnimatedProperty::LocalScaleX, AnimationCurve{{0, 1}, {0.5f, 1.3f}, {1, 1}});
    pulse.Event(0.5f, "Peak", "big");
    animator->AddState("Idle", idle);
    animator->AddState("Pulse", pulse);
    animator->AddTransition({"Idle", "Pulse", {{AnimatorCondition::Mode::If, "ScaleNow"}}});
    animator->AddTransition({"Pulse", "Idle", {{AnimatorCondition::Mode::IfNot, "ScaleNow"}}});
    return animator;
}

} // namespace

TEST(Animator, BoolParameterSwitchesStatesAndClipsDriveTheTransform) {
    auto* object = SceneObject::Create("Marker");
    // Inactive while the parts are added, so that animator, states and receiver are all in place
    // before anything runs.
    object->SetActive(false);
    auto* animator = Marker(object);
    auto* receiver = object->AddComponent<Receiver>();
    object->SetActive(true);
    Engine::StepFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetBool("ScaleNow", true);
    Engine::StepFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Pulse");
    Engine::Step(0.5);
    EXPECT_NEAR(object->transform().LocalScale().x, 1.3f, 0.02f);
    // Takes the clip from about 0.5 to about 1.6 seconds. That passes 1.5, the event's place in
    // the second loop, but not 2.5, so two calls are expected in all.
    Engine::Step(1.1);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Peak(big)", "Peak(big)"})) << "once per loop";

    animator->SetBool("ScaleNow", false);
    Engine::StepFrames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    // Idle's curve has a single key of 1, which puts the scale back from wherever the pulse
    // stopped.
    EXPECT_FLOAT_EQ(object->transform().LocalScale().x, 1);
}

TEST(Animator, TriggerIsUsedUpAndExitTimeWaits) {
    auto* object = SceneObject::Create("Popup");
    auto* animator = object->AddComponent<Animator>();
    AnimationClip show;
    show.length = 0.5f;
    show.Curve(AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0, 0, 0.5f, 1));
    AnimationClip shown;
    shown.Curve(AnimatedProperty::Active, AnimationCurve{{0, 1}});
    animator->AddState("Hidden", AnimationClip{});
    animator->AddState("Show", show);
    animator->AddState("Shown", shown);
    animator->Play("Hidden");
    // An empty source name lets the transition start from any state, "Shown" included.
    animator->AddTransition({"", "Show", {{AnimatorCondition::Mode::If, "Open"}}});
    // No conditions, only an exit time, given as a fraction of the clip: 1.0 of 0.5 seconds. At
    // about 0.3 the state is still "Show"; at about 0.6 the end has passed.
    AnimatorTransition done{"Show", "Shown", {}, true, 1.0f};
    animator->AddTransition(done);

    animator->SetTrigger("Open");
    Engine::StepFrames(1);
    EXPECT_EQ(animator->CurrentState(), "Show");
    Engine::Step(0.3);
    EXPECT_EQ(animator->CurrentState(), "Show") << "waits for its exit time";
    Engine::Step(0.3);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    // If the trigger were still set, the transition from any state would lead back to "Show"
    // during these frames.
    Engine::StepFrames(3);
    EXPECT_EQ(animator->CurrentState(), "Shown") << "the trigger was used up";
}
