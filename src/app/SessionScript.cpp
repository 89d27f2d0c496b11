#include "app/SessionScript.h"

#include "modes/glow/DotsAnimator.h"
#include "modes/glow/DotsPrefabInstantiater.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"
#include "modes/number/NumbersSpritesContainer.h"
#include "modes/water/ColoringAreaInstantiater.h"
#include "notify/FirebaseInvoker.h"
#include "notify/FirebaseMessage.h"
#include "parental/ParentalGateCreator.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PushMessaging.h"
#include "platform/device/localization/Localization.h"
#include "platform/paint/CanvasController.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace App {

using Platform::Task;
using Platform::Vector2;
using S = SessionDriver;

namespace {

// --- places on the screen, as shares of its size

Vector2 At(float x, float y) {
    Vector2 size = S::ScreenSize();
    return {size.x * x, size.y * y};
}

std::vector<Vector2> Line(Vector2 from, Vector2 to, int points) {
    std::vector<Vector2> path;
    for (int i = 0; i <= points; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(points);
        path.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    return path;
}

// --- main menu

constexpr float CARD_ROW = 0.42f; // the cards' height on the screen, from the bottom

bool InTheMiddle(const std::string& card) {
    auto at = S::PointOfUi(card);
    return at && std::fabs(at->x - S::ScreenSize().x / 2) < S::ScreenSize().x * 0.05f;
}

Task<void> DismissRatePrompt(S& s);

// Steps the carousel until the category's card stands in the middle, then taps it.
Task<void> ChooseCategory(S& s, std::string category) {
    co_await S::ReachScene("MainMenu");
    std::string card = "Card " + category;
    for (int tries = 0; tries < 12 && !InTheMiddle(card); ++tries) {
        auto at = S::PointOfUi(card);
        // A side card steps the ring one card towards it.
        Vector2 side =
            at && S::OnScreen(*at) && at->x < S::ScreenSize().x / 2 ? At(0.03f, CARD_ROW) : At(0.97f, CARD_ROW);
        co_await s.Tap(side);
        co_await S::Seconds(1.0);
    }
    if (!InTheMiddle(card)) {
        S::NotReached(card + " never came to the middle");
    }
    co_await s.TapUi(card);
    co_await S::ReachScene("SubMenu");
    co_await S::Seconds(1.5);      // the glide and the cover
    co_await DismissRatePrompt(s); // the rate prompt after a finished page shows here
}

// Back to the main menu from wherever a step left the app: the back key, as a child would press it.
Task<void> BackToMainMenu(S& s) {
    for (int i = 0; i < 4 && S::ActiveScene() != "MainMenu"; ++i) {
        co_await s.Back();
        co_await S::Until([] { return S::ActiveScene() == "MainMenu"; }, 2.5);
    }
    co_await S::ReachScene("MainMenu");
    co_await S::Seconds(1.0);      // the start effect
    co_await DismissRatePrompt(s); // the one-time rate dialog after the first finished page
}

// The rate prompt or the rate dialog, when one shows: "Later".
// Whether the main menu's rate dialog has been answered in this session.
bool g_rateDialogAnswered = false;

Task<void> DismissRatePrompt(S& s) {
    // The prompt after a finished page, or the main menu's one-time rate dialog.
    for (const char* later : {"Panel/Later", "Later Button"}) {
        if (auto at = S::PointOfUi(later); at && S::OnScreen(*at)) {
            bool dialog = std::string_view(later) == "Later Button";
            s.Note(std::string(dialog ? "the main menu's rate dialog" : "the rate prompt") + " showed; later");
            // On the sheet too: the step's own picture comes after the answer.
            s.recorder().Shot(dialog ? "rate-dialog" : "rate-prompt");
            g_rateDialogAnswered = g_rateDialogAnswered || dialog;
            co_await s.Tap(*at);
            co_await S::Seconds(0.8);
            co_return;
        }
    }
}

// --- coloring pages

Platform::Paint::CanvasController* Controller() {
    return Platform::FindObjectOfType<Platform::Paint::CanvasController>();
}

// Waits for the page's picture to be on the canvas. A screen with a page starts opening it in its first
// frame; one without (still being built) is not reached. The opening itself runs on a worker, in real time,
// which a headless run's game time outruns: that wait is in wall-clock time.
Task<void> PageOpen(std::string scene) {
    co_await S::ReachScene(scene);
    bool started = co_await S::Until(
        [] {
            auto* controller = Controller();
            return controller && (controller->canvas() || controller->IsOpening());
        },
        2);
    if (!started) {
        S::NotReached(scene + " shows no page");
    }
    bool open = co_await S::UntilRealTime(
        [] {
            auto* controller = Controller();
            return controller && controller->canvas() && !controller->IsOpening();
        },
        30);
    if (!open) {
        S::NotReached(scene + " did not finish opening its page");
    }
    co_await S::Seconds(0.5);
}

// The page's square on the screen: where its canvas corners are shown.
struct PageArea {
    Vector2 min;
    Vector2 max;
    Vector2 Point(float x, float y) const { return {min.x + (max.x - min.x) * x, min.y + (max.y - min.y) * y}; }
};

PageArea PageOnScreen() {
    auto* controller = Controller();
    if (!controller) {
        S::NotReached("no page on the screen");
    }
    auto& transform = controller->sceneObject().transform();
    constexpr float HALF = 1024; // canvas units
    Vector2 a = Platform::Testing::Robot::ScreenPointOf(transform.TransformPoint({-HALF, -HALF, 0}));
    Vector2 b = Platform::Testing::Robot::ScreenPointOf(transform.TransformPoint({HALF, HALF, 0}));
    return {{std::fmin(a.x, b.x), std::fmin(a.y, b.y)}, {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}};
}

// --- the steps

Task<void> Splash(S&) {
    co_await S::ReachScene("Splash", 1);
    co_await S::Seconds(0.5);
}

Task<void> MainMenu(S&) {
    co_await S::ReachScene("MainMenu", 6);
    co_await S::Seconds(1.0); // the cards fly in
}

// A desktop has no push service: its stand-in says so at start-up and nothing arrives. A message is then
// handed to the app as a phone's service would hand it (the push double, woken like the real one): it
// shows as the desktop's notification, or as a log line without a notification service, and the child's
// screen stays as it was. The stand-in is back afterwards.
Task<void> PushNotification(S& s) {
    using Corvelle::Notifications::FirebaseInvoker;
    using Corvelle::Notifications::FirebaseMessage;
    if (!s.recorder().Logged(Platform::DesktopPushMessaging::NOT_AVAILABLE_LINE)) {
        S::NotReached("the push stand-in did not say at start-up that no push message will arrive");
    }
    s.Note("at start-up: \"" + std::string(Platform::DesktopPushMessaging::NOT_AVAILABLE_LINE) + "\"");
    auto* invoker = Platform::FindObjectOfType<FirebaseInvoker>();
    auto* listener = Platform::FindObjectOfType<FirebaseMessage>();
    if (!invoker || !listener) {
        S::NotReached("the app has no push listener");
    }
    if (listener->IsSubscribed()) {
        throw std::runtime_error("the app listens to a push service that said it is not available");
    }
    std::string before = S::ActiveScene();
    auto service = std::make_shared<Platform::PushMessagingDouble>();
    Platform::PushMessaging::SetForTest(service);
    co_await invoker->WakeAsync();
    if (!listener->IsSubscribed()) {
        Platform::PushMessaging::SetForTest(nullptr);
        S::NotReached("the push listener did not subscribe to a service that is ready");
    }
    service->RaiseToken("session-push-token");
    const std::string title = "Crayon Garden";
    service->RaiseMessage({Platform::PushNotification{title, "New pages are waiting to be colored"}, {}});
    // Shown on the notification worker: a desktop's service answers in real time.
    bool shown = co_await S::UntilRealTime(
        [&s, &title] {
            return s.recorder().Logged("Notification shown by the desktop: " + title) ||
                   s.recorder().Logged("Notification (no notification service): " + title);
        },
        10);
    Platform::PushMessaging::SetForTest(nullptr);
    if (!shown) {
        S::NotReached("the push message was not shown");
    }
    s.Note(s.recorder().Logged("Notification shown by the desktop: " + title)
               ? "a push message shown by the desktop's notification service"
               : "a push message written to the log (no notification service on this desktop)");
    co_await S::Seconds(0.5);
    if (S::ActiveScene() != before) {
        throw std::runtime_error("a push message changed the screen from " + before + " to " + S::ActiveScene());
    }
}

Task<void> MenuFling(S& s) {
    co_await S::ReachScene("MainMenu");
    co_await s.Drag(Line(At(0.73f, CARD_ROW), At(0.36f, CARD_ROW), 4));
    co_await S::Seconds(2.5);
}

Task<void> MenuStep(S& s) {
    co_await S::ReachScene("MainMenu");
    co_await s.Tap(At(0.97f, CARD_ROW));
    co_await S::Seconds(1.0);
}

Task<void> ChooseAnimals(S& s) {
    co_await ChooseCategory(s, "Animals");
}

Task<void> FreePage(S& s) {
    if (S::ActiveScene() != "SubMenu") {
        co_await BackToMainMenu(s);
        co_await ChooseCategory(s, "Animals");
    }
    co_await s.TapUi("Icon animals-bunny");
    co_await PageOpen("FreeColoring");
}

// One stroke with every drawing tool, each a little lower on the page.
Task<void> FreeTools(S& s) {
    co_await S::ReachScene("FreeColoring");
    PageArea page = PageOnScreen();
    const char* tools[] = {"brush", "crayon", "pencil", "inc", "spray", "pattern"};
    float y = 0.8f;
    for (const char* tool : tools) {
        co_await s.TapUi(std::string("Tool ") + tool);
        co_await S::Seconds(0.3); // the strip slides in
        co_await s.Drag(Line(page.Point(0.2f, y), page.Point(0.8f, y), 12));
        co_await S::Seconds(0.6); // the stroke's stars
        y -= 0.09f;
    }
    // The eraser across all of them, so its gap shows.
    co_await s.TapUi("Tool eraser");
    co_await S::Seconds(0.3);
    co_await s.Drag(Line(page.Point(0.5f, 0.85f), page.Point(0.5f, 0.3f), 12));
    co_await S::Seconds(0.6);
}

Task<void> FreeStroke(S& s) {
    co_await S::ReachScene("FreeColoring");
    PageArea page = PageOnScreen();
    co_await s.Drag(Line(page.Point(0.2f, 0.6f), page.Point(0.8f, 0.6f), 8));
    co_await S::Seconds(0.6);
}

Task<void> FreeFill(S& s) {
    co_await S::ReachScene("FreeColoring");
    PageArea page = PageOnScreen();
    co_await s.TapUi("Tool bucket");
    co_await S::Seconds(0.3);
    co_await s.Tap(page.Point(0.5f, 0.2f));
    co_await S::Seconds(0.6);
}

Task<void> FreeUndo(S& s) {
    co_await S::ReachScene("FreeColoring");
    co_await s.TapUi("Undo Button");
    co_await S::Seconds(0.3);
}

Task<void> FreeCamera(S& s) {
    co_await S::ReachScene("FreeColoring");
    co_await s.TapUi("Camera Button");
    co_await S::Seconds(0.4); // the flash, at its brightest
}

Task<void> FreeDone(S& s) {
    co_await S::ReachScene("FreeColoring");
    co_await S::Seconds(1.0); // the flash is over
    co_await s.TapUi("Done Button");
    co_await S::Seconds(1.0); // the big stars
}

Task<void> FreeBackWithIcon(S& s) {
    co_await S::ReachScene("SubMenu", 6);
    co_await S::Seconds(1.5);
    co_await DismissRatePrompt(s);
    if (!S::PointOfUi("Icon animals-bunny")) {
        S::NotReached("the colored page's icon is not on the screen");
    }
}

// A finished page goes back to the sub-menu by itself; the rate prompt may greet it there.
Task<void> PageEndsInTheSubMenu(S& s, std::string scene) {
    bool left = co_await S::Until([&scene] { return S::ActiveScene() != scene; }, 8);
    if (!left) {
        S::NotReached("the page of " + scene + " did not end");
    }
    co_await S::ReachScene("SubMenu");
    co_await S::Seconds(1.5);
    co_await DismissRatePrompt(s);
}

// Opens a page of `category` from wherever the session is: the main menu, the category, the icon.
Task<void> OpenPage(S& s, std::string category, std::string pageId, std::string scene) {
    co_await BackToMainMenu(s);
    co_await ChooseCategory(s, category);
    co_await s.TapUi("Icon " + pageId);
    co_await PageOpen(scene);
}

Vector2 ScreenOfCanvasPoint(Platform::Vector2 canvas) {
    auto* controller = Controller();
    if (!controller) {
        S::NotReached("no page on the screen");
    }
    return Platform::Testing::Robot::ScreenPointOf(
        controller->sceneObject().transform().TransformPoint({canvas.x, canvas.y, 0}));
}

Task<void> NumberPage(S& s) {
    co_await OpenPage(s, "PaintByNumber", "number-balloons", "NumberColoring");
}

// Every marker's region filled with its number's bucket, one number at a time, until the page ends.
Task<void> NumberToTheEnd(S& s) {
    using Coloring1::Modes::Number::NumbersInstantiaterAndDeleter;
    co_await S::ReachScene("NumberColoring");
    for (int round = 0; round < 40 && S::ActiveScene() == "NumberColoring"; ++round) {
        auto* numbers = Platform::FindObjectOfType<NumbersInstantiaterAndDeleter>();
        if (!numbers) {
            S::NotReached("the page has no number markers");
        }
        Platform::Vector3 target;
        int number = 0;
        for (const auto& marker : numbers->instantiatedObjects()) {
            if (marker.Get() && marker->sceneObject().ActiveSelf()) {
                target = marker->sceneObject().transform().Position();
                number = marker->number;
                break;
            }
        }
        if (number == 0) {
            break; // every marker is gone: the page ends
        }
        co_await s.TapUi("Bucket " + std::to_string(number));
        co_await S::Seconds(0.3);
        co_await s.Tap(Platform::Testing::Robot::ScreenPointOf(target));
        co_await S::Seconds(0.7); // the markers fade
    }
}

Task<void> NumberDone(S& s) {
    co_await PageEndsInTheSubMenu(s, "NumberColoring");
}

Task<void> WaterPage(S& s) {
    co_await OpenPage(s, "WaterColoring", "water-dinosaur", "WaterColoring");
}

// Strokes along every other row of cells: each marks its row and the rows beside it.
Task<void> WaterToTheEnd(S& s) {
    using Coloring1::Modes::Water::ColoringAreaInstantiater;
    co_await S::ReachScene("WaterColoring");
    constexpr int N = ColoringAreaInstantiater::N;
    for (int row = 0; row < N && S::ActiveScene() == "WaterColoring"; row += 2) {
        auto* grid = Platform::FindObjectOfType<ColoringAreaInstantiater>();
        if (!grid) {
            S::NotReached("the page has no cells");
        }
        int last = std::min(row + 1, N - 1);
        std::vector<Vector2> path;
        for (int column = 0; column < N; ++column) {
            path.push_back(ScreenOfCanvasPoint(grid->Cell(column, row).position));
        }
        for (int column = N - 1; column >= 0; --column) {
            path.push_back(ScreenOfCanvasPoint(grid->Cell(column, last).position));
        }
        co_await s.Drag(path);
        co_await S::Seconds(0.2);
    }
}

Task<void> WaterDone(S& s) {
    co_await PageEndsInTheSubMenu(s, "WaterColoring");
}

Task<void> GlowPage(S& s) {
    co_await OpenPage(s, "Alphabet", "alphabet-a", "GlowColoring");
}

// Every figure traced along its dots, one after another (each waits for the name of the one before), until
// the page ends.
Task<void> GlowToTheEnd(S& s) {
    using Coloring1::PaintingZone::Glowing::DotsAnimator;
    using Coloring1::PaintingZone::Glowing::DotsPrefabInstantiater;
    co_await S::ReachScene("GlowColoring");
    Platform::SceneObject* traced = nullptr;
    for (int figures = 0; figures < 40 && S::ActiveScene() == "GlowColoring"; ++figures) {
        auto* shown = Platform::FindObjectOfType<DotsPrefabInstantiater>();
        if (!shown) {
            S::NotReached("the page has no figures");
        }
        // The next figure comes once the last one's name has been said.
        bool next = co_await S::Until(
            [traced] {
                auto* figures = Platform::FindObjectOfType<DotsPrefabInstantiater>();
                auto* last = figures ? figures->LastPrefab() : nullptr;
                return (last && last != traced && last->ActiveInHierarchy()) || S::ActiveScene() != "GlowColoring";
            },
            6);
        if (!next || S::ActiveScene() != "GlowColoring") {
            break;
        }
        co_await S::Frames(3); // the figure places its dots
        auto* figure = Platform::FindObjectOfType<DotsPrefabInstantiater>()->LastPrefab();
        auto* dots = figure ? figure->GetComponent<DotsAnimator>() : nullptr;
        if (!dots) {
            S::NotReached("a figure has no dots");
        }
        std::vector<Vector2> path;
        for (const auto& dot : dots->UsedPoints()) {
            if (auto* object = dot.Get(); object && object->ActiveSelf()) {
                path.push_back(Platform::Testing::Robot::ScreenPointOf(object->transform().Position()));
            }
        }
        traced = figure;
        // A figure of several strokes (the bar of an A): the finger lifts where the next dot is far.
        std::vector<float> gaps;
        for (std::size_t i = 1; i < path.size(); ++i) {
            gaps.push_back(Platform::Vector2::Distance(path[i - 1], path[i]));
        }
        std::vector<float> sorted = gaps;
        std::sort(sorted.begin(), sorted.end());
        float lift = sorted.empty() ? 0 : 2.5f * sorted[sorted.size() / 2];
        std::vector<Vector2> stroke;
        for (std::size_t i = 0; i < path.size(); ++i) {
            if (i > 0 && gaps[i - 1] > lift) {
                co_await s.Drag(stroke, 2);
                stroke.clear();
            }
            stroke.push_back(path[i]);
        }
        if (!stroke.empty()) {
            co_await s.Drag(stroke, 2);
        }
        co_await S::Seconds(0.3);
    }
}

Task<void> GlowDone(S& s) {
    co_await PageEndsInTheSubMenu(s, "GlowColoring");
}

Task<void> SparklePage(S& s) {
    co_await BackToMainMenu(s);
    co_await ChooseCategory(s, "Animals");
    auto sparkles = S::UiNamesStartingWith("Icon sparkle-");
    if (sparkles.empty()) {
        S::NotReached("the sub-menu offers no sparkle page");
    }
    co_await s.TapUi(sparkles.front());
    co_await S::ReachScene("ParticlePainting");
    co_await S::Seconds(0.5);
    co_await s.Drag(Line(At(0.35f, 0.5f), At(0.65f, 0.5f), 12));
    co_await S::Seconds(1.0);
}

Task<void> MenuRateDialog(S& s) {
    co_await BackToMainMenu(s);
    co_await S::Seconds(0.5);
    if (!g_rateDialogAnswered && !S::PointOfUi("Later Button")) {
        S::NotReached("the main menu asked for no rating");
    }
    co_await DismissRatePrompt(s);
}

// --- the parent's way

std::optional<int> DigitOfWord(const std::string& word) {
    for (int digit = 1; digit <= 9; ++digit) {
        if (Platform::Localization::Get("number." + std::to_string(digit)) == word) {
            return digit;
        }
    }
    return std::nullopt;
}

// The digits the gate asks for, read off its question ("four, seven, two").
std::vector<int> ReadGateQuestion() {
    auto* gate = Platform::FindObjectOfType<Coloring1::Menu::ParentalGate::ParentalGateCreator>();
    auto* text = gate ? gate->_text.Get() : nullptr;
    if (!text) {
        S::NotReached("no question on the gate");
    }
    std::vector<int> digits;
    std::string question = text->text();
    std::size_t start = 0;
    while (start <= question.size()) {
        std::size_t comma = question.find(',', start);
        std::string word = question.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        while (!word.empty() && word.front() == ' ') {
            word.erase(0, 1);
        }
        while (!word.empty() && word.back() == ' ') {
            word.pop_back();
        }
        auto digit = DigitOfWord(word);
        if (!digit) {
            S::NotReached("the gate asks \"" + question + "\", which the script cannot read");
        }
        digits.push_back(*digit);
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
    return digits;
}

Task<void> ParentalGate(S& s) {
    if (S::ActiveScene() != "MainMenu") {
        co_await BackToMainMenu(s);
    }
    co_await S::Seconds(0.5);
    co_await s.TapUi("Parents Button");
    co_await S::Seconds(0.5); // the gate slides in
    for (int digit : ReadGateQuestion()) {
        co_await s.TapUi("Panel/Key " + std::to_string(digit));
        co_await S::Seconds(0.2);
    }
    co_await S::ReachScene("ParentalZone version 2", 6);
    co_await S::Seconds(0.8);
}

Task<void> ZoneSwitches(S& s) {
    co_await S::ReachScene("ParentalZone version 2");
    co_await s.TapUi("Sounds Tab");
    co_await S::Seconds(0.4);
    for (const char* knob : {"Music Switch/Track/Knob", "Sounds Switch/Track/Knob"}) {
        co_await s.TapUi(knob);
        co_await S::Seconds(0.4);
    }
    // Back on, as the parent found them.
    for (const char* knob : {"Music Switch/Track/Knob", "Sounds Switch/Track/Knob"}) {
        co_await s.TapUi(knob);
        co_await S::Seconds(0.4);
    }
}

Task<void> ZoneSkills(S& s) {
    co_await S::ReachScene("ParentalZone version 2");
    co_await s.TapUi("Skills Tab");
    co_await S::Seconds(1.0); // the buses drive
}

// Whether a point lies inside a UI object's rect on the screen.
bool Inside(Vector2 point, const std::string& nameOrPath, float height) {
    auto middle = S::PointOfUi(nameOrPath);
    return middle && std::fabs(point.y - middle->y) < height / 2;
}

// Picks `language` (its English name) in the language pop-up: the list is dragged until its name stands in
// the list's window, the name tapped (the list snaps to it) and the choice applied.
Task<void> ChooseLanguage(S& s, std::string language) {
    co_await s.TapUi("Language Panel/Change Language");
    co_await S::Seconds(0.5);
    const std::string list = "Language Popup/Panel/Language List";
    std::string item = list + "/Content/Language " + language;
    auto window = S::PointOfUi(list);
    if (!window || !S::PointOfUi(item)) {
        S::NotReached("the language list has no " + language);
    }
    const float WINDOW = S::ScreenSize().y * 0.12f; // about the list's middle rows
    for (int drags = 0; drags < 20; ++drags) {
        auto at = S::PointOfUi(item);
        if (at && Inside(*at, list, WINDOW)) {
            break;
        }
        float step = std::copysign(S::ScreenSize().y * 0.08f, window->y - at->y);
        co_await s.Drag(Line(*window, {window->x, window->y + step}, 6));
        co_await S::Seconds(0.5); // the list snaps
    }
    co_await s.TapUi(item);
    co_await S::Seconds(0.5);
    co_await s.TapUi("Language Popup/Panel/Apply");
    co_await S::Seconds(0.8);
}

void ExpectLanguage(const std::string& code) {
    const auto* current = Platform::Localization::CurrentLanguageInfo();
    if (!current || current->code != code) {
        throw std::runtime_error("the language " + code + " was chosen and " +
                                 (current ? current->code : std::string("none")) + " is in use");
    }
}

// German, then back to English.
Task<void> ZoneLanguage(S& s) {
    co_await S::ReachScene("ParentalZone version 2");
    co_await s.TapUi("Language Tab");
    co_await S::Seconds(0.5);
    co_await ChooseLanguage(s, "German");
    ExpectLanguage("de");
    s.recorder().Shot("zone-german");
    co_await ChooseLanguage(s, "English");
    ExpectLanguage("en");
}

Task<void> TypeInto(S& s, std::string field, std::string text) {
    co_await s.TapUi(field);
    co_await S::Frames(2);
    co_await s.Type(text);
    co_await S::Seconds(0.2);
}

// The subscription form typed in and sent: this run's connection probe fails, so the no-internet pop-up
// shows; its OK closes it.
Task<void> ZoneMail(S& s) {
    co_await S::ReachScene("ParentalZone version 2");
    co_await s.TapUi("Subscribe Tab");
    co_await S::Seconds(0.4);
    co_await s.TapUi("Subscribe Panel/Open Form");
    co_await S::Seconds(0.5);
    co_await TypeInto(s, "Mail Popup/Panel/Name", "Ann");
    co_await TypeInto(s, "Mail Popup/Panel/Email", "ann@example.org");
    co_await TypeInto(s, "Mail Popup/Panel/Email Repeat", "ann@example.org");
    co_await s.TapUi("Mail Popup/Panel/Submit");
    bool offline = co_await S::UntilRealTime([] { return S::PointOfUi("Internet Popup/Panel/Ok").has_value(); }, 20);
    if (!offline) {
        S::NotReached("the form was sent and no internet pop-up came");
    }
    co_await S::Seconds(0.5);
    s.recorder().Shot("zone-internet-popup");
    co_await s.TapUi("Internet Popup/Panel/Ok");
    co_await S::Seconds(0.5);
    if (S::PointOfUi("Mail Popup/Panel/Close")) {
        co_await s.TapUi("Mail Popup/Panel/Close");
        co_await S::Seconds(0.5);
    }
}

Task<void> ZoneClose(S& s) {
    co_await S::ReachScene("ParentalZone version 2");
    co_await s.TapUi("Close Button");
    co_await S::ReachScene("MainMenu");
    co_await S::Seconds(1.0);
}

} // namespace

const std::vector<SessionStep>& SessionSteps() {
    static const std::vector<SessionStep> steps = {
        {"splash", Splash},
        {"main-menu", MainMenu},
        {"push-notification", PushNotification},
        {"menu-fling", MenuFling},
        {"menu-step", MenuStep},
        {"choose-animals", ChooseAnimals},
        {"free-page", FreePage},
        {"free-tools", FreeTools},
        {"free-fill", FreeFill},
        {"free-undo", FreeUndo},
        {"free-camera", FreeCamera},
        {"free-done", FreeDone},
        {"free-back-with-icon", FreeBackWithIcon},
        {"number-page", NumberPage},
        {"number-to-the-end", NumberToTheEnd},
        {"number-done", NumberDone},
        {"water-page", WaterPage},
        {"water-to-the-end", WaterToTheEnd},
        {"water-done", WaterDone},
        {"glow-page", GlowPage},
        {"glow-to-the-end", GlowToTheEnd},
        {"glow-done", GlowDone},
        {"sparkle-page", SparklePage},
        {"menu-rate-dialog", MenuRateDialog},
        {"parental-gate", ParentalGate},
        {"zone-switches", ZoneSwitches},
        {"zone-skills", ZoneSkills},
        {"zone-language", ZoneLanguage},
        {"zone-mail", ZoneMail},
        {"zone-close", ZoneClose},
    };
    return steps;
}

const std::vector<SessionStep>& ChildRoadSteps() {
    static const std::vector<SessionStep> steps = {
        {"splash", Splash},
        {"main-menu", MainMenu},
        {"push-notification", PushNotification},
        {"choose-animals", ChooseAnimals},
        {"free-page", FreePage},
        {"free-stroke", FreeStroke},
        {"free-done", FreeDone},
        {"free-back-with-icon", FreeBackWithIcon},
    };
    return steps;
}

const std::vector<SessionStep>& ParentRoadSteps() {
    static const std::vector<SessionStep> steps = {
        {"splash", Splash},
        {"main-menu", MainMenu},
        {"parental-gate", ParentalGate},
        {"zone-switches", ZoneSwitches},
        {"zone-language", ZoneLanguage},
        {"zone-mail", ZoneMail},
        {"zone-close", ZoneClose},
    };
    return steps;
}

const std::vector<SessionStep>& ColorAgainRoadSteps() {
    static const std::vector<SessionStep> steps = {
        {"splash", Splash},
        {"main-menu", MainMenu},
        {"choose-animals", ChooseAnimals},
        {"free-page", FreePage},
        {"free-stroke", FreeStroke},
        {"free-done", FreeDone},
        {"free-back-with-icon", FreeBackWithIcon},
        {"free-page-again", FreePage},
        {"free-fill", FreeFill},
        {"free-done-again", FreeDone},
        {"free-back-again", FreeBackWithIcon},
    };
    return steps;
}

Task<void> PlaySession(SessionDriver& driver, std::vector<SessionStep> steps) {
    for (const auto& step : steps) {
        co_await driver.Step(step.name, step.play);
    }
}

} // namespace App
