/*
 * Turns scripted gestures into SDL events and feeds them to Input, then steps the engine so that
 * they take effect. The single touch, key, text and wheel calls only feed events, and the caller
 * must step frames afterwards; the tap, drag and back helpers step them on their own. Finding an
 * object by name goes through the loaded scenes and the main camera to a screen point, which is
 * then tapped like any other. Pixels are read back from the display's last frame.
 */
#include "platform/testing/Robot.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>

namespace Platform::Testing {
namespace {

constexpr SDL_TouchID ROBOT_DEVICE = 0x524F424F; // a device id no real touch screen is given

// SDL finger positions run from 0 to 1 with y down, while the robot's points are pixels with y up.
// On a screen 540 high, y = 135 becomes 1 - 0.25 = 0.75. The screen must have a size by now, since
// both coordinates are divided by it.
SDL_Event FingerEvent(Uint32 type, long long finger, Vector2 screen, float pressure) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = ROBOT_DEVICE;
    e.tfinger.fingerId = finger;
    e.tfinger.x = screen.x / static_cast<float>(Screen::width());
    e.tfinger.y = 1 - screen.y / static_cast<float>(Screen::height());
    e.tfinger.pressure = pressure;
    return e;
}

// Depth first, a parent before its children, and the first active match wins. A node that fails
// the test is still searched below.
SceneObject* FindByName(SceneObject* node, std::string_view name) {
    if (node->Name() == name && node->ActiveInHierarchy()) {
        return node;
    }
    for (auto* child : node->Children()) {
        if (auto* found = FindByName(child, name)) {
            return found;
        }
    }
    return nullptr;
}

SDL_Keycode SdlKey(KeyCode key) {
    switch (key) {
    case KeyCode::Escape:
        return SDLK_ESCAPE;
    case KeyCode::Return:
        return SDLK_RETURN;
    case KeyCode::Backspace:
        return SDLK_BACKSPACE;
    case KeyCode::Delete:
        return SDLK_DELETE;
    case KeyCode::Tab:
        return SDLK_TAB;
    case KeyCode::LeftArrow:
        return SDLK_LEFT;
    case KeyCode::RightArrow:
        return SDLK_RIGHT;
    case KeyCode::UpArrow:
        return SDLK_UP;
    case KeyCode::DownArrow:
        return SDLK_DOWN;
    case KeyCode::Home:
        return SDLK_HOME;
    case KeyCode::End:
        return SDLK_END;
    case KeyCode::Space:
        return SDLK_SPACE;
    case KeyCode::LeftShift:
        return SDLK_LSHIFT;
    case KeyCode::RightShift:
        return SDLK_RSHIFT;
    case KeyCode::LeftControl:
        return SDLK_LCTRL;
    case KeyCode::RightControl:
        return SDLK_RCTRL;
    case KeyCode::A:
        return SDLK_a;
    case KeyCode::C:
        return SDLK_c;
    case KeyCode::X:
        return SDLK_x;
    case KeyCode::V:
        return SDLK_v;
    case KeyCode::None:
    case KeyCode::Count:
        break;
    }
    // Keys without a case above end here; KeyPress still feeds its two events, with this code.
    return SDLK_UNKNOWN;
}

// The length of the longest UTF-8 prefix of `text` that fits `limit` bytes without cutting a character.
std::size_t Utf8Prefix(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) {
        return text.size();
    }
    std::size_t cut = limit;
    // text[cut] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back. With a limit of 31 and a three-byte character
    // starting at byte 30, the result is 30.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return cut;
}

} // namespace

Robot::Robot(int width, int height) {
    // A display that was already open keeps its own size, and the destructor leaves it open.
    if (!Display::IsOpen()) {
        Display::OpenHeadless(width, height);
        _ownsDisplay = true;
    }
    Input::Install();
}

Robot::~Robot() {
    if (_ownsDisplay) {
        Display::Close();
    }
}

long long Robot::SdlFinger(int finger) const {
    // Down, move and up of one finger must all pass through here, so that their events carry the
    // same id.
    return 1000 + finger;
}

void Robot::TouchDown(Vector2 screen, float pressure, int finger) {
    Input::Feed(FingerEvent(SDL_FINGERDOWN, SdlFinger(finger), screen, pressure));
}

void Robot::TouchMove(Vector2 screen, float pressure, int finger) {
    Input::Feed(FingerEvent(SDL_FINGERMOTION, SdlFinger(finger), screen, pressure));
}

void Robot::TouchUp(Vector2 screen, int finger) {
    Input::Feed(FingerEvent(SDL_FINGERUP, SdlFinger(finger), screen, 0));
}

void Robot::KeyPress(KeyCode key) {
    // Both events are fed with no frame between them, so the key goes down and up before the next
    // step.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SdlKey(key);
        Input::Feed(e);
    }
}

void Robot::TypeText(std::string_view utf8) {
    // One SDL text event holds 31 bytes; longer text comes as several, as from a real keyboard.
    constexpr std::size_t LIMIT = sizeof(SDL_TextInputEvent::text) - 1;
    while (!utf8.empty()) {
        std::size_t n = Utf8Prefix(utf8, LIMIT);
        if (n == 0) {
            break; // a stray continuation byte longer than an event: nothing a keyboard sends
        }
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // Copies no terminator; the zeroed event supplies it, as n is at most one less than the
        // buffer.
        utf8.copy(e.text.text, n);
        Input::Feed(e);
        utf8.remove_prefix(n);
    }
}

void Robot::WheelSteps(float steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-step field drops the fraction: 0.5 steps give 0 here and 0.5 in preciseY.
    e.wheel.y = static_cast<Sint32>(steps);
    e.wheel.preciseY = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Input::Feed(e);
}

void Robot::PressBack() {
    KeyPress(KeyCode::Escape);
    StepFrames(1);
}

void Robot::Tap(Vector2 screen) {
    TouchDown(screen);
    // Gives the press a frame of its own before the release is fed.
    StepFrames(1);
    TouchUp(screen);
    StepFrames(1);
}

void Robot::Drag(const std::vector<Vector2>& path, float pressure, int framesPerPoint, int finger) {
    if (path.empty()) {
        return;
    }
    // Three points at 2 frames each run 2 + 2 + 2 frames and one more after the release, 7 in all.
    // A single point is pressed and released in place.
    TouchDown(path.front(), pressure, finger);
    StepFrames(framesPerPoint);
    for (std::size_t i = 1; i < path.size(); ++i) {
        TouchMove(path[i], pressure, finger);
        StepFrames(framesPerPoint);
    }
    TouchUp(path.back(), finger);
    StepFrames(1);
}

Vector2 Robot::ScreenPointOf(Vector3 world) {
    auto* camera = Camera::Main();
    if (!camera) {
        // Without a camera the result is (0, 0), which is also a real screen point, so callers
        // that must tell them apart check for the camera first, as TapObject does.
        return {};
    }
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

bool Robot::TapObject(std::string_view name) {
    auto* camera = Camera::Main();
    if (!camera) {
        return false;
    }
    for (auto* scene : SceneManager::LoadedScenesAndPersistent()) {
        for (auto* root : scene->RootObjects()) {
            auto* object = FindByName(root, name);
            auto* renderer = object ? object->GetComponent<SpriteRenderer>() : nullptr;
            // Only the first match under each root is looked at. If it has no sprite renderer, the
            // search goes on with the next root, not with a later object of the same name under
            // this one.
            if (!renderer) {
                continue;
            }
            // The centre of the sprite's local bounds, taken to world space, so an off-centre
            // sprite is tapped on its picture and not at its origin.
            Vector3 middle = object->transform().TransformPoint(renderer->LocalBounds().center());
            Tap(ScreenPointOf(middle));
            return true;
        }
    }
    return false;
}

void Robot::StepFrames(int frames) {
    Engine::StepFrames(frames);
}

void Robot::StepSeconds(double seconds) {
    Engine::Step(seconds);
}

Color32 Robot::ReadPixel(int x, int y) const {
    Image pixel = ReadPixels({x, y, 1, 1});
    return pixel.GetPixel(0, 0);
}

Image Robot::ReadPixels(RectInt area) const {
    // The frame is premultiplied with its top row first; ReadStraight undoes the alpha and takes
    // the area with y up.
    return ReadStraight(Display::Frame(), area);
}

bool Robot::SaveFrame(const std::filesystem::path& path) const {
    return Display::SaveFramePng(path);
}

} // namespace Platform::Testing
