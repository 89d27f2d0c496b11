/*
 * Connects input, layout and drawing of the UI to the engine's frame. Install subscribes to the
 * input events and adds the frame hooks; in the input phase touches are queued, Prepare brings
 * canvases and layout up to date, and the queued events are then processed. Text and keys skip
 * that queue and go to the event system as soon as they are raised. Prepare fits root canvases
 * first, rebuilds layout next and refreshes the rect trees last.
 */
#include "platform/ui/UiSystem.h"

#include "platform/ui/InputField.h"

#include <SDL.h>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutRebuilder.h"

#include <optional>

namespace Platform::UI {

namespace {

PointerPhase PhaseOf(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began:
        return PointerPhase::Began;
    case TouchPhase::Moved:
        return PointerPhase::Moved;
    case TouchPhase::Stationary:
        return PointerPhase::Stationary;
    case TouchPhase::Ended:
        return PointerPhase::Ended;
    case TouchPhase::Canceled:
        return PointerPhase::Canceled;
    }
    // Reached only by a value outside the enumerators, which then ends the touch as cancelled.
    return PointerPhase::Canceled;
}

// Control with A, C, X or V: the text fields' shortcuts.
std::optional<Key> ShortcutOf(KeyCode code) {
    switch (code) {
    case KeyCode::A:
        return Key::SelectAll;
    case KeyCode::C:
        return Key::Copy;
    case KeyCode::X:
        return Key::Cut;
    case KeyCode::V:
        return Key::Paste;
    default:
        return std::nullopt;
    }
}

std::optional<Key> KeyOf(KeyCode code) {
    // Control with a key that is no shortcut falls through to the plain mapping: Control and Left
    // still give Left, while A without Control gives nothing.
    if (Input::ControlHeld()) {
        if (auto shortcut = ShortcutOf(code)) {
            return shortcut;
        }
    }
    switch (code) {
    case KeyCode::Backspace:
        return Key::Backspace;
    case KeyCode::Delete:
        return Key::Delete;
    case KeyCode::LeftArrow:
        return Key::Left;
    case KeyCode::RightArrow:
        return Key::Right;
    case KeyCode::Home:
        return Key::Home;
    case KeyCode::End:
        return Key::End;
    case KeyCode::Return:
        return Key::Enter;
    case KeyCode::Escape:
        return Key::Escape;
    default:
        return std::nullopt;
    }
}

void QueueTouches() {
    auto& events = EventSystem::current();
    for (const auto& touch : Input::Touches()) {
        // A resting finger changes nothing, so it queues no event.
        if (touch.phase != TouchPhase::Stationary) {
            events.QueuePointer({touch.fingerId, PhaseOf(touch.phase), touch.position, touch.deltaPosition});
        }
    }
}

} // namespace

void UiSystem::Install() {
    // The listeners and hooks below would be added twice by a second call, and each key would then
    // be processed twice.
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    // The input module's hook must come first in the phase so that this frame's touches are ready.
    Input::Install();
    Input::scrolled.AddListener([](Vector2 delta, Vector2 position) {
        EventSystem::current().QueueScroll({position, delta});
    });
    Input::textEntered.AddListener([](const std::string& text) { EventSystem::current().ProcessText(text); });
    Input::keyPressed.AddListener([](KeyCode code) {
        if (auto key = KeyOf(code)) {
            // The fields share one clipboard; with a window it is the desktop's.
            bool desktop = SDL_WasInit(SDL_INIT_VIDEO) != 0;
            // The desktop's text is fetched before the key is processed, so that a paste finds it
            // in the shared clipboard. SDL hands over a copy that must be released with SDL_free.
            if (desktop && *key == Key::Paste && SDL_HasClipboardText()) {
                char* text = SDL_GetClipboardText();
                InputField::clipboard = text ? text : "";
                SDL_free(text);
            }
            EventSystem::current().ProcessKey(*key, Input::ShiftHeld());
            // Sent to the desktop only after ProcessKey, since the fields fill the shared
            // clipboard while handling the key.
            if (desktop && (*key == Key::Copy || *key == Key::Cut)) {
                SDL_SetClipboardText(InputField::clipboard.c_str());
            }
        }
    });
    Engine::AddFrameHook(FramePhase::Input, [] {
        QueueTouches();
        // Runs before ProcessQueued so that pointer and scroll handlers meet this frame's layout,
        // not the last one's.
        Prepare();
        EventSystem::current().ProcessQueued();
    });
    Engine::AddFrameHook(FramePhase::Render, [] { CanvasRenderer::PrepareForRender(); });
    CanvasRenderer::Install();
    // On a reset, pending layout work and the event system's state are dropped; the hooks and
    // listeners stay, as Install will not add them again.
    Engine::AddResetHook([] {
        LayoutRebuilder::Clear();
        EventSystem::current().Reset();
    });
}

void UiSystem::Prepare() {
    auto canvases = Canvas::Enabled();
    for (auto* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->FitToScreen();
        }
        // Prepare runs every frame, so the GetComponent test keeps a canvas that sorts for itself
        // from gaining another drawer each time.
        if (canvas->sortingCanvas() == canvas && !canvas->GetComponent<CanvasCameraDrawer>()) {
            canvas->sceneObject().AddComponent<CanvasCameraDrawer>();
        }
    }
    LayoutRebuilder::Rebuild();
    // A second pass over the same canvases, because Rebuild can change rects after the first one
    // fitted the roots.
    for (auto* canvas : canvases) {
        if (canvas->isRootCanvas()) {
            canvas->rectTransform().RefreshTree();
        }
    }
}

} // namespace Platform::UI
