/*
 * Feeds SDL events into the input layer and checks what a component could read in the following
 * frames. Events are fed first and take effect when a frame runs, so each test alternates between
 * feeding and stepping. Helpers build finger, mouse and key events in a small window, converting
 * to the coordinates SDL uses. The later tests let the robot produce the input instead and record
 * the touches from inside a component's update.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/input/BackKey.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace Platform;
using Platform::Testing::Robot;

namespace {

constexpr int W = 200;
constexpr int H = 100;

// Takes pixels with the origin at the lower left and turns them into SDL's 0 to 1 range with the
// origin at the top. For a height of 100, y = 20 becomes 0.8.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, float pressure = 0.5f) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x / W;
    e.tfinger.y = 1 - y / H;
    e.tfinger.pressure = pressure;
    return e;
}

// Motion and button events use different members of the SDL union, so the coordinates must go into
// the one that fits the type. Unlike Finger, y counts down from the top.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    return e;
}

class InputTest : public testing::Test {
protected:
    Robot robot{W, H};
    // Advances by one fixed step, so that phases which last a single frame can be checked one by
    // one.
    void Frame() { Engine::RunFrame(Engine::FRAME_SECONDS); }
};

} // namespace

TEST_F(InputTest, FingerGoesThroughItsPhasesWithDeltaAndPressure) {
    Input::Feed(Finger(SDL_FINGERDOWN, 42, 50, 20, 0.3f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    // The id is the input layer's own small number, not the 42 that SDL sent.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_NEAR(t.position.x, 50, 1e-3);
    EXPECT_NEAR(t.position.y, 20, 1e-3); // origin at the lower left
    EXPECT_FLOAT_EQ(t.pressure, 0.3f);

    // No event came in between, so the touch stays but its phase must change from Began.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::Feed(Finger(SDL_FINGERMOTION, 42, 60, 25, 0.9f));
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_NEAR(t.deltaPosition.x, 10, 1e-3);
    EXPECT_NEAR(t.deltaPosition.y, 5, 1e-3);
    EXPECT_FLOAT_EQ(t.pressure, 0.9f);
    // The raw position stays where the finger went down, while position and delta follow the move.
    EXPECT_NEAR(t.rawPosition.x, 50, 1e-3);

    Input::Feed(Finger(SDL_FINGERUP, 42, 60, 25));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch is readable for one frame and is gone in the next.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, QuickTapWithinOneFrameIsNotLost) {
    Input::Feed(Finger(SDL_FINGERDOWN, 1, 10, 10));
    Input::Feed(Finger(SDL_FINGERMOTION, 1, 12, 10));
    Input::Feed(Finger(SDL_FINGERUP, 1, 12, 10));
    Input::Feed(Finger(SDL_FINGERDOWN, 1, 12, 10)); // and down again, still in the same frame
    // Four events in one frame are spread over three: the move gets no phase of its own, but the
    // release and the second press each wait for a frame.
    std::vector<TouchPhase> phases;
    for (int i = 0; i < 3; ++i) {
        Frame();
        ASSERT_EQ(Input::touchCount(), 1) << i;
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began}));
    // The second press came down right where the first tap ended, so it counts as the second of a
    // double tap.
    EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
}

TEST_F(InputTest, FingerIdsAreSmallAndReusedAndMultiTouchCanBeOff) {
    Input::Feed(Finger(SDL_FINGERDOWN, 100, 10, 10));
    Input::Feed(Finger(SDL_FINGERDOWN, 200, 150, 10));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    Input::Feed(Finger(SDL_FINGERUP, 100, 10, 10));
    // The first frame reports finger 100 as Ended, the second drops it and frees its id 0.
    Frame();
    Frame();
    Input::Feed(Finger(SDL_FINGERDOWN, 300, 90, 90));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    // Index and id differ here: the finger still down keeps id 1 but now comes first in the list.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0); // the free id, not 2

    // Two fingers are still down at this point; without clearing them the count of 1 below would
    // not hold.
    Input::Clear();
    Input::SetMultiTouchEnabled(false);
    Input::Feed(Finger(SDL_FINGERDOWN, 1, 10, 10));
    Input::Feed(Finger(SDL_FINGERDOWN, 2, 150, 10));
    Input::Feed(Finger(SDL_FINGERMOTION, 2, 160, 10));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 10, 1e-3);
    // Releasing the ignored finger must not end the touch of the first one, which therefore stays
    // Stationary.
    Input::Feed(Finger(SDL_FINGERUP, 2, 160, 10));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, MouseActsAsATouchWithFullPressure) {
    Input::Feed(Mouse(SDL_MOUSEBUTTONDOWN, 20, 30)); // window y down
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_FLOAT_EQ(t.pressure, 1);
    // Window pixels are mapped to their centers: x = 20 gives 20.5, and y = 30 from the top gives
    // 100 - 30 - 0.5 = 69.5.
    EXPECT_FLOAT_EQ(t.position.x, 20.5f);
    EXPECT_FLOAT_EQ(t.position.y, H - 30 - 0.5f);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Input::Feed(Mouse(SDL_MOUSEMOTION, 25, 30));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // The down flag holds for the frame of the press alone, while GetMouseButton stays true as
    // long as the button is held.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    Input::Feed(Mouse(SDL_MOUSEBUTTONUP, 25, 30));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // Moving without the button is no touch.
    Input::Feed(Mouse(SDL_MOUSEMOTION, 50, 50));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    // The pointer position still follows the mouse although no touch exists.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 50.5f);
}

TEST_F(InputTest, LosingFocusCancelsTouches) {
    Input::Feed(Finger(SDL_FINGERDOWN, 1, 10, 10));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Input::Feed(focus);
    Frame();
    // No finger-up was fed, so the touch has to be closed by the lost focus itself: Canceled for
    // one frame, then removed.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, KeysTextAndWheelReachTheirEvents) {
    int backs = 0;
    std::string typed;
    Vector2 scroll;
    // The handle must live until the frame has run, since destroying it would pop the handler
    // before the key arrives.
    auto back = BackKey::Push("test", [&] { ++backs; });
    auto text = Input::textEntered.Connect([&](const std::string& s) { typed += s; });
    auto wheel = Input::scrolled.Connect([&](Vector2 delta, Vector2) { scroll += delta; });
    Input::Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    // A repeat sent by a held key, which must not count as a second back press.
    SDL_Event repeat = Key(SDL_KEYDOWN, SDLK_ESCAPE);
    repeat.key.repeat = 1;
    Input::Feed(repeat);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // The text includes a character of more than one byte, so it must pass through whole. snprintf
    // keeps it within SDL's fixed buffer and ends it with a null.
    std::snprintf(t.text.text, sizeof t.text.text, "%s", "é!");
    Input::Feed(t);
    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    w.wheel.y = 2;
    Input::Feed(w);
    Frame();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::inputString(), "é!");
    EXPECT_EQ(typed, "é!");
    EXPECT_FLOAT_EQ(scroll.y, 2);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 2);
    Input::Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // Text and wheel movement belong to one frame and must be empty again in the next.
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 0);
}

namespace {

// Records the first touch of every frame, as a drawing tool would read it.
class TouchRecorder : public Component {
public:
    std::vector<Touch> seen;
    void Update() override {
        if (Input::touchCount() > 0) {
            seen.push_back(Input::GetTouch(0));
        }
    }
};

} // namespace

TEST_F(InputTest, RobotDragFollowsThePathWithPressure) {
    auto* recorder = SceneObject::Create("Recorder")->AddComponent<TouchRecorder>();
    robot.Drag({{10, 10}, {40, 20}, {80, 60}}, 0.4f);
    // Three points take four frames: the press at the first, a move to each of the other two, and
    // a release.
    ASSERT_EQ(recorder->seen.size(), 4u);
    EXPECT_EQ(recorder->seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(recorder->seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(recorder->seen[2].phase, TouchPhase::Moved);
    EXPECT_EQ(recorder->seen[3].phase, TouchPhase::Ended);
    EXPECT_NEAR(recorder->seen[2].position.x, 80, 1e-3);
    EXPECT_NEAR(recorder->seen[2].position.y, 60, 1e-3);
    // The delta is taken from the previous frame, 80 - 40, not from the start of the drag.
    EXPECT_NEAR(recorder->seen[2].deltaPosition.x, 40, 1e-3);
    EXPECT_FLOAT_EQ(recorder->seen[1].pressure, 0.4f);
}

TEST_F(InputTest, RobotTapsAnObjectWhereTheCameraShowsIt) {
    auto* cameraObject = SceneObject::Create("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    // Half the window height makes one world unit one pixel, with the world origin at the window's
    // center (100, 50).
    cameraObject->AddComponent<Camera>()->orthographicSize = H / 2.0f;
    auto* button = SceneObject::Create("Button");
    button->transform().SetPosition({-60, 30, 0});
    auto* renderer = button->AddComponent<SpriteRenderer>();
    auto texture = std::make_shared<Texture2D>(10, 10);
    // At one pixel per unit and with this pivot the sprite covers x from -60 to -50 and y from 30
    // to 40. The expected tap is at its middle, not at the object's position.
    renderer->SetSprite(Sprite::Create(texture, {0, 0, 10, 10}, {0, 0}, 1)); // pivot at the lower left
    auto* recorder = SceneObject::Create("Recorder")->AddComponent<TouchRecorder>();
    ASSERT_TRUE(robot.TapObject("Button"));
    ASSERT_FALSE(recorder->seen.empty());
    // World (-55, 35) is screen (100 - 55, 50 + 35).
    EXPECT_NEAR(recorder->seen[0].position.x, 45, 1e-3);
    EXPECT_NEAR(recorder->seen[0].position.y, 85, 1e-3);
    EXPECT_FALSE(robot.TapObject("Nothing"));
}
