/*
 * Turns a queue of SDL events into input state that holds still for a frame, plus callbacks.
 * Events enter through Feed, either from the window poll or from a direct caller, and ProcessFrame
 * applies them once per frame. Fingers and the left mouse button share one touch model in which a
 * touch shows one phase per frame, so an event that would skip a phase goes back to the queue.
 * Callbacks are gathered during the pass and run at its end, when the state they may query is
 * complete.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/BackKey.h"
#include "platform/render/Display.h"
#include "platform/render/Screen.h"

#include <SDL.h>

#include <algorithm>
#include <functional>
#include <set>

namespace Platform {
namespace {

// Longest time from the lift of one tap to the start of the next for the two to count as a series.
constexpr double TAP_SECONDS = 0.5;
// In inches, so that the tolerance is the same physical size on every screen: at 160 dpi it is 40
// pixels.
constexpr float TAP_INCHES = 0.25f;
constexpr int MOUSE_BUTTONS = 5;
// Gives the mouse a Source of its own, so the left button can run through Down, Move and Up like a
// finger.
constexpr std::int64_t MOUSE_DEVICE = -2;

// Where a touch comes from: a finger of a touch device, or the mouse.
struct Source {
    std::int64_t device = 0;
    std::int64_t finger = 0;
    auto operator<=>(const Source&) const = default;
};

struct State {
    // Events fed since the last ProcessFrame, led by those it put back.
    std::vector<SDL_Event> pending;
    std::vector<Touch> touches;
    std::vector<Source> sources; // parallel to touches
    std::set<Source> ignored;    // fingers beyond the first while multi-touch is off
    bool multiTouch = true;
    // Negative asks SDL, 1 means supported, and other values mean not supported.
    int touchOverride = -1;
    struct {
        Vector2 position;
        // Far in the past, so the first touch cannot pass for a repeat.
        double time = -1e9;
        int count = 0;
    } lastTap;

    Vector2 mousePosition;
    bool mouseHeld[MOUSE_BUTTONS] = {};
    bool mouseDown[MOUSE_BUTTONS] = {};
    bool mouseUp[MOUSE_BUTTONS] = {};
    Vector2 scroll;

    bool keyHeld[static_cast<int>(KeyCode::Count)] = {};
    bool keyDown[static_cast<int>(KeyCode::Count)] = {};
    bool keyUp[static_cast<int>(KeyCode::Count)] = {};
    std::string text;
    bool textInput = false;
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

// Keys that are not listed give None, which ProcessFrame skips: they set no flags and raise no
// keyPressed.
KeyCode MapKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
    case SDLK_LGUI: // the command key of a Mac keyboard
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
    case SDLK_RGUI:
        return KeyCode::RightControl;
    case SDLK_a:
        return KeyCode::A;
    case SDLK_c:
        return KeyCode::C;
    case SDLK_x:
        return KeyCode::X;
    case SDLK_v:
        return KeyCode::V;
    default:
        return KeyCode::None;
    }
}

// SDL gives finger positions as fractions measured from the top left, while the screen's y runs
// upwards. With a height of 800, y 0.25 becomes 600.
Vector2 FingerToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::width()), (1 - y) * static_cast<float>(Screen::height())};
}

// The added half aims at the middle of the pixel. Without a window only y is flipped: row 0 of a
// height of 800 becomes 799.5.
Vector2 MouseToScreen(int x, int y) {
    if (Display::HasWindow()) {
        return Display::WindowToScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    }
    return {static_cast<float>(x) + 0.5f, static_cast<float>(Screen::height()) - static_cast<float>(y) - 0.5f};
}

// The index is good for both `touches` and `sources`, and is -1 when the source has no touch.
int FindTouch(const Source& source) {
    auto& s = S();
    for (std::size_t i = 0; i < s.sources.size(); ++i) {
        if (s.sources[i] == source) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reuses the smallest gap: with 0 and 2 taken it gives 1. A touch that ended this frame is still
// listed, so its id is not handed out until it is removed.
int LowestFreeFingerId() {
    auto& s = S();
    for (int id = 0;; ++id) {
        if (std::none_of(s.touches.begin(), s.touches.end(), [id](const Touch& t) { return t.fingerId == id; })) {
            return id;
        }
    }
}

float TapDistance() {
    return Screen::dpi() * TAP_INCHES;
}

// Each returns false when the event must wait for the next frame.
bool Down(const Source& source, Vector2 position, float pressure) {
    auto& s = S();
    int index = FindTouch(source);
    if (index >= 0) {
        // A repeated down for a touch still in progress is swallowed.
        return s.touches[static_cast<std::size_t>(index)].phase != TouchPhase::Ended; // lifted this frame: wait
    }
    bool anyDown = std::any_of(s.touches.begin(), s.touches.end(), [](const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    if (!s.multiTouch && anyDown) {
        // Remembered until it lifts, so that its moves and its release are swallowed as well.
        s.ignored.insert(source);
        return true;
    }
    Touch touch;
    touch.fingerId = LowestFreeFingerId();
    // rawPosition keeps the point where the touch began; Up measures against it to tell a tap from
    // a drag.
    touch.position = touch.rawPosition = position;
    touch.pressure = pressure;
    touch.phase = TouchPhase::Began;
    double now = Time::unscaledTime();
    // A tap lifted at 1.0 s and followed nearby at 1.3 s gives tapCount 2. After a drag the stored
    // count is 0, so the series starts again at 1.
    bool repeat = now - s.lastTap.time <= TAP_SECONDS &&
                  Vector2::Distance(position, s.lastTap.position) <= TapDistance() && s.lastTap.count > 0;
    touch.tapCount = repeat ? s.lastTap.count + 1 : 1;
    s.touches.push_back(touch);
    s.sources.push_back(source);
    return true;
}

bool Move(const Source& source, Vector2 position, float pressure) {
    auto& s = S();
    if (s.ignored.count(source)) {
        return true;
    }
    int index = FindTouch(source);
    if (index < 0) {
        return true;
    }
    Touch& touch = s.touches[static_cast<std::size_t>(index)];
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        return false;
    }
    // Began must survive movement in the same frame, or readers would miss the start of the touch.
    // The new position is still taken.
    if (touch.phase != TouchPhase::Began && !(position == touch.position)) {
        touch.phase = TouchPhase::Moved;
    }
    touch.position = position;
    touch.pressure = pressure;
    return true;
}

bool Up(const Source& source, Vector2 position) {
    auto& s = S();
    // erase returns how many it removed, so this both tests for an ignored finger and forgets it.
    if (s.ignored.erase(source)) {
        return true;
    }
    int index = FindTouch(source);
    if (index < 0) {
        return true;
    }
    Touch& touch = s.touches[static_cast<std::size_t>(index)];
    if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Ended) {
        return false; // went down this frame: Began now, Ended next frame
    }
    touch.position = position;
    touch.phase = TouchPhase::Ended;
    // Only the distance between start and lift decides, not how long the touch was held or the
    // route it took.
    bool tap = Vector2::Distance(position, touch.rawPosition) <= TapDistance();
    s.lastTap = {position, Time::unscaledTime(), tap ? touch.tapCount : 0};
    return true;
}

// Cancelled touches stay listed for the rest of the frame so that readers can see the phase, and
// the next ProcessFrame removes them. The mouse buttons are let go without a mouseUp.
void CancelAll() {
    auto& s = S();
    for (auto& touch : s.touches) {
        if (touch.phase != TouchPhase::Ended) {
            touch.phase = TouchPhase::Canceled;
        }
    }
    s.ignored.clear();
    std::fill(std::begin(s.mouseHeld), std::end(s.mouseHeld), false);
}

// Which touch an event belongs to; false for events that are not about a touch.
bool SourceOf(const SDL_Event& e, Source& source) {
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        source = {e.tfinger.touchId, e.tfinger.fingerId};
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        // All mouse buttons and motion share this one source, so once a left button event waits,
        // the later button and motion events wait behind it.
        source = {MOUSE_DEVICE, 0};
        return true;
    default:
        return false;
    }
}

} // namespace

// An index out of range gives a default Touch instead of failing.
Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

// Refers to the live list, which the next ProcessFrame or Clear changes.
const std::vector<Touch>& Input::Touches() {
    return S().touches;
}

bool Input::multiTouchEnabled() {
    return S().multiTouch;
}

void Input::SetMultiTouchEnabled(bool enabled) {
    S().multiTouch = enabled;
}

bool Input::touchSupported() {
    auto& s = S();
    if (s.touchOverride >= 0) {
        return s.touchOverride == 1;
    }
    // The device count is asked for only once SDL's video part is running.
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetNumTouchDevices() > 0;
}

void Input::SetTouchSupportedOverride(int supported) {
    S().touchOverride = supported;
}

Vector2 Input::mousePosition() {
    return S().mousePosition;
}

bool Input::GetMouseButton(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && S().mouseHeld[button];
}

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && S().mouseDown[button];
}

bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < MOUSE_BUTTONS && S().mouseUp[button];
}

Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

// Used as an array index without a check, so `key` must be below KeyCode::Count.
bool Input::GetKey(KeyCode key) {
    return S().keyHeld[static_cast<int>(key)];
}

bool Input::GetKeyDown(KeyCode key) {
    return S().keyDown[static_cast<int>(key)];
}

bool Input::GetKeyUp(KeyCode key) {
    return S().keyUp[static_cast<int>(key)];
}

const std::string& Input::inputString() {
    return S().text;
}

void Input::SetTextInputActive(bool active) {
    // Stored even when video is not running, so textInputActive reports what was asked for.
    S().textInput = active;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

bool Input::textInputActive() {
    return S().textInput;
}

// Polling and processing sit in two frame phases, so everything polled in PlatformEvents is queued
// by the time the Input phase applies it.
void Input::Install() {
    auto& s = S();
    if (s.installed) {
        return;
    }
    s.installed = true;
    Engine::AddFrameHook(FramePhase::PlatformEvents, [] {
        // Without a window nothing is polled, but events given to Feed directly are still
        // processed.
        if (!Display::HasWindow()) {
            return;
        }
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) {
                Display::HandleEvent(event);
            }
            // Window events are queued as well as handled by Display, because losing focus cancels
            // the touches.
            Feed(event);
        }
    });
    Engine::AddFrameHook(FramePhase::Input, [] { ProcessFrame(); });
    Engine::AddResetHook([] { Clear(); });
}

void Input::Feed(const SDL_Event& event) {
    S().pending.push_back(event);
}

void Input::ProcessFrame() {
    auto& s = S();
    std::vector<SDL_Event> events;
    // Takes the queue away first, so events put back below wait for the next frame instead of
    // being met again in this loop. They also stand ahead of whatever is fed later.
    events.swap(s.pending);

    // Ended and Canceled have been visible for their frame. Going backwards keeps the remaining
    // indexes valid, and both lists must lose the same entry.
    for (std::size_t i = s.touches.size(); i-- > 0;) {
        auto phase = s.touches[i].phase;
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) {
            s.touches.erase(s.touches.begin() + static_cast<std::ptrdiff_t>(i));
            s.sources.erase(s.sources.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Lines up with `touches` by index: from here to the end of the event loop touches are only
    // appended, not removed.
    std::vector<Vector2> previous;
    for (auto& touch : s.touches) {
        touch.phase = TouchPhase::Stationary;
        previous.push_back(touch.position);
    }
    std::fill(std::begin(s.mouseDown), std::end(s.mouseDown), false);
    std::fill(std::begin(s.mouseUp), std::end(s.mouseUp), false);
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    s.text.clear();
    s.scroll = {};

    // Callbacks are held back so that a handler does not see a half-updated frame or change the
    // state while events are being applied.
    std::vector<std::function<void()>> raise;
    std::set<Source> waiting; // later events of a touch that waits must wait too, to keep their order
    for (const auto& e : events) {
        Source source;
        bool isTouch = SourceOf(e, source);
        if (isTouch && waiting.count(source)) {
            s.pending.push_back(e);
            continue;
        }
        bool handled = true;
        switch (e.type) {
        case SDL_FINGERDOWN:
            handled = Down(source, FingerToScreen(e.tfinger.x, e.tfinger.y), e.tfinger.pressure);
            break;
        case SDL_FINGERMOTION:
            handled = Move(source, FingerToScreen(e.tfinger.x, e.tfinger.y), e.tfinger.pressure);
            break;
        case SDL_FINGERUP:
            handled = Up(source, FingerToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) {
                break; // a copy of a finger event
            }
            // SDL counts buttons from 1, these arrays from 0.
            int button = e.button.button - 1;
            Vector2 position = MouseToScreen(e.button.x, e.button.y);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (button == 0) {
                handled = down ? Down(source, position, 1) : Up(source, position);
                // Leaves before the flags change. For a press and release within one frame,
                // mouseDown[0] shows now and mouseUp[0] in the next frame, when the release is
                // replayed.
                if (!handled) {
                    break;
                }
            }
            s.mousePosition = position;
            if (button >= 0 && button < MOUSE_BUTTONS) {
                s.mouseHeld[button] = down;
                (down ? s.mouseDown : s.mouseUp)[button] = true;
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            s.mousePosition = MouseToScreen(e.motion.x, e.motion.y);
            // Motion with no left button held only moves the pointer.
            if (s.mouseHeld[0]) {
                handled = Move(source, s.mousePosition, 1);
            }
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) {
                break;
            }
            // Undoes the inversion SDL reports for a flipped wheel, so the sign means the same on
            // every setup.
            float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vector2 delta{e.wheel.preciseX * sign, e.wheel.preciseY * sign};
            s.scroll += delta;
            // Copied now, because the pointer may move again before the callbacks run.
            Vector2 at = s.mousePosition;
            raise.push_back([delta, at] { scrolled.Invoke(delta, at); });
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key = MapKey(e.key.keysym.sym);
            if (key == KeyCode::None) {
                break;
            }
            auto k = static_cast<int>(key);
            // Unlike touches, keys do not wait: a press and release in one frame set both keyDown
            // and keyUp and leave keyHeld false.
            if (e.type == SDL_KEYUP) {
                s.keyHeld[k] = false;
                s.keyUp[k] = true;
                break;
            }
            // Auto-repeat changes no flags and presses the back key no further, but it does raise
            // keyPressed below, so holding a key repeats for those listeners.
            if (!e.key.repeat) {
                s.keyHeld[k] = true;
                s.keyDown[k] = true;
                if (key == KeyCode::Escape) {
                    raise.push_back([] { BackKey::Press(); });
                }
            }
            bool shift = (e.key.keysym.mod & KMOD_SHIFT) != 0;
            // The command key counts as control, matching MapKey.
            bool control = (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            // The modifiers are set just before each call, so a listener sees those of its own key
            // press and not those of the last one in the frame.
            raise.push_back([key, shift, control] {
                s_shiftHeld = shift;
                s_controlHeld = control;
                keyPressed.Invoke(key);
            });
            break;
        }
        case SDL_TEXTINPUT: {
            std::string typed = e.text.text;
            s.text += typed;
            raise.push_back([typed] { textEntered.Invoke(typed); });
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                CancelAll();
            }
            break;
        default:
            break;
        }
        if (!handled) {
            // From here on, later events of this source are put back unseen, which keeps a down
            // from overtaking the up before it.
            waiting.insert(source);
            s.pending.push_back(e);
        }
    }

    float dt = Time::unscaledDeltaTime();
    for (std::size_t i = 0; i < s.touches.size(); ++i) {
        Touch& touch = s.touches[i];
        // Touches past the end of `previous` began this frame and have no earlier position, so
        // their delta is zero.
        touch.deltaPosition = i < previous.size() ? touch.position - previous[i] : Vector2{};
        touch.deltaTime = dt;
    }
    for (auto& call : raise) {
        call();
    }
}

// Back to defaults, including multi-touch, the touch override and queued events. `installed` is
// carried over because the hooks are already registered, and Install would otherwise add them
// twice.
void Input::Clear() {
    auto& s = S();
    bool installed = s.installed;
    s = State();
    s.installed = installed;
}

} // namespace Platform
