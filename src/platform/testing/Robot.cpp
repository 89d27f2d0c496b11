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

} // namespace

Robot::Robot(int width, int height) {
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

void Robot::PressBack() {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = SDLK_ESCAPE;
        Input::Feed(e);
    }
    StepFrames(1);
}

void Robot::Tap(Vector2 screen) {
    TouchDown(screen);
    StepFrames(1);
    TouchUp(screen);
    StepFrames(1);
}

void Robot::Drag(const std::vector<Vector2>& path, float pressure, int framesPerPoint, int finger) {
    if (path.empty()) {
        return;
    }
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
            if (!renderer) {
                continue;
            }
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
    return ReadStraight(Display::Frame(), area);
}

bool Robot::SaveFrame(const std::filesystem::path& path) const {
    return Display::SaveFramePng(path);
}

} // namespace Platform::Testing
