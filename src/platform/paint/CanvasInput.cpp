#include "platform/paint/CanvasInput.h"

#include "platform/input/Input.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/Camera.h"
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

namespace Platform::Paint {

std::optional<Vector2> CanvasInput::ScreenToCanvas(Vector2 screen) const {
    Camera* camera = _camera ? _camera : Camera::Main();
    if (!camera || !_canvasController) {
        return std::nullopt;
    }
    Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
    return _canvasController->CanvasPointOf(world);
}

bool CanvasInput::StrokeStartAllowed(Vector2, Vector2) {
    return true;
}

bool CanvasInput::DrawEndAllowed(Vector2) {
    return true;
}

void CanvasInput::Update() {
    if (!_canvasController || !_lineConfig || !_canvasController->canvas()) {
        return;
    }
    const float half = static_cast<float>(_canvasController->canvasSize()) / 2;
    if (_stroke) {
        // The finger went away without an end (the input was cleared): end the stroke where it was.
        const auto& touches = Input::Touches();
        bool present =
            std::any_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == _finger; });
        if (!present) {
            End(_lastPosition, _lastScreen);
        }
    }
    for (const Touch& touch : Input::Touches()) {
        auto position = ScreenToCanvas(touch.position);
        if (!position) {
            return;
        }
        if (!std::isfinite(position->x) || !std::isfinite(position->y)) {
            continue; // a camera without size maps nowhere
        }
        float pressure = Input::touchPressureSupported() ? std::clamp(touch.pressure, 0.0f, 1.0f) : 1.0f;
        if (!_stroke) {
            if (touch.phase != TouchPhase::Began) {
                continue;
            }
            // A touch that went down and moved within one frame reports where it is now: the stroke begins
            // where it went down and reaches the finger at once, so a quick start is not lost.
            auto start = ScreenToCanvas(touch.rawPosition);
            if (!start || !std::isfinite(start->x) || !std::isfinite(start->y)) {
                continue;
            }
            bool onCanvas = std::fabs(start->x) < half && std::fabs(start->y) < half;
            if (onCanvas &&
                !UI::EventSystem::current().PressBeganOverRaycastTarget(touch.fingerId, touch.rawPosition)) {
                Begin(touch.fingerId, *start, touch.rawPosition, pressure);
                if (_stroke) {
                    Continue(*position, touch.position, pressure);
                }
            }
            continue;
        }
        if (touch.fingerId != _finger) {
            continue;
        }
        switch (touch.phase) {
        case TouchPhase::Moved:
            Continue(*position, touch.position, pressure);
            break;
        case TouchPhase::Ended:
            // The finger may lift away from where the last frame saw it (a slow frame, or a move and a lift
            // in one frame): the stroke reaches the lift. A lift reports no pressure, so the last one holds.
            Continue(*position, touch.position, _lastPressure);
            End(*position, touch.position);
            break;
        case TouchPhase::Canceled:
            End(*position, touch.position);
            break;
        default:
            break;
        }
    }
}

void CanvasInput::Continue(Vector2 position, Vector2 screen, float pressure) {
    if (position == _lastPosition) {
        return;
    }
    _lastPosition = position;
    _lastScreen = screen;
    _lastPressure = pressure;
    StrokePoint point;
    point.position = position;
    point.pressure = pressure;
    _canvasController->ContinueStroke(*_stroke, point);
    OnDrawing.Invoke(position);
}

void CanvasInput::Begin(int finger, Vector2 position, Vector2 screen, float pressure) {
    if (!_lineConfig->brush() || !StrokeStartAllowed(position, screen)) {
        return;
    }
    _strokeBrush = _lineConfig->brush();
    _finger = finger;
    _lastPosition = position;
    _lastScreen = screen;
    _lastPressure = pressure;
    StrokePoint first;
    first.position = position;
    first.pressure = pressure;
    OnDrawStart.Invoke(position);
    // The context is in the map before the first step runs, so nodes can find their finger.
    _stroke = std::make_unique<StrokeContext>();
    _stroke->settings = _lineConfig->Settings(_canvasController->canvasSize());
    _lineContexts[finger] = _stroke.get();
    _canvasController->BeginStroke(*_stroke, *_strokeBrush, first);
}

void CanvasInput::End(Vector2 position, Vector2 screen) {
    _canvasController->EndStroke(*_stroke);
    _lineContexts.erase(_finger);
    _stroke.reset();
    _strokeBrush.reset();
    _finger = -1;
    if (DrawEndAllowed(screen)) {
        OnDrawEnd.Invoke(position);
    }
}

void CanvasInput::OnDisable() {
    // A stroke cut short (gate opened, scene closing) still ends as one undo step.
    if (_stroke && _canvasController && _canvasController->canvas()) {
        _canvasController->EndStroke(*_stroke);
    }
    _lineContexts.clear();
    _stroke.reset();
    _strokeBrush.reset();
    _finger = -1;
}

} // namespace Platform::Paint
