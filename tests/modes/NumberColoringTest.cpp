// Color by number on a small page in the headless engine, driven by the robot.
//
// The page (canvas units, y up): the left third above the middle and the right third above the middle share
// the grey 16 (number 1, two regions, one marker each); the middle third is 48 (number 2); the right third below
// the middle is 80 (number 3); the left third below the middle is 255, owned by no bucket.

#include "app/BuildList.h"
#include "coloring/Effects/StarEffect.h"
#include "modes/number/BucketColorChanger.h"
#include "modes/number/GrayTone.h"
#include "modes/number/NumberColoringPage.h"
#include "modes/number/NumbersInstantiaterAndDeleter.h"
#include "modes/number/NumbersSpritesContainer.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/fx/Animator.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/LineConfig.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/testing/Robot.h"
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

using namespace Platform;
using namespace Coloring1::Modes::Number;
using Platform::Testing::Robot;

namespace {

// Side of the square test pictures in pixels. Canvas coordinates have their origin in the middle,
// so they run from -1024 to 1024 over the same picture.
constexpr int SIZE = 2048;

// The process id in the name keeps test processes that run side by side from writing into each
// other's pictures; tests within one process share the folder.
std::filesystem::path PageFolder() {
    auto folder = std::filesystem::temp_directory_path() / ("cg-number-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

// Integer division puts the borders at columns 682 and 1365 and at row 1024: column 681 is still
// left, 682 is the first of the middle. Rows count from the top here, while the markers' y runs
// upwards.
std::uint8_t ToneAt(int column, int rowFromTop) {
    bool top = rowFromTop < SIZE / 2;
    if (column < SIZE / 3) {
        return top ? 16 : 255;
    }
    if (column < 2 * SIZE / 3) {
        return 48;
    }
    return top ? 16 : 80;
}

// Every test page uses the same two pictures, so they are drawn and encoded once per folder and
// later calls return at once.
void WritePictures(const std::filesystem::path& folder) {
    if (std::filesystem::exists(folder / "test.regions.png")) {
        return;
    }
    Image regions(SIZE, SIZE);
    Image outline(SIZE, SIZE);
    for (int y = 0; y < SIZE; ++y) {
        std::uint8_t* row = regions.Row(y);
        std::uint8_t* line = outline.Row(y);
        for (int x = 0; x < SIZE; ++x) {
            std::uint8_t tone = ToneAt(x, y);
            // The grey goes into red, green and blue alike and the region picture is opaque. The
            // outline stays fully transparent, so no drawn line covers the colors a test reads
            // back.
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = tone;
            row[x * 4 + 3] = 255;
            line[x * 4] = line[x * 4 + 1] = line[x * 4 + 2] = line[x * 4 + 3] = 0;
        }
    }
    for (auto [image, name] : {std::pair{&regions, "test.regions.png"}, std::pair{&outline, "test.outline.png"}}) {
        auto bytes = ImageCodec::EncodePng(*image, 1);
        ASSERT_TRUE(static_cast<bool>(bytes));
        // The stream is a temporary that closes at the end of this statement, so the file is
        // flushed before a page is loaded from it.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
}

// Builds one entry of numbersPageParameters. Nine significant digits are enough to bring a float
// back unchanged from text, so a marker's grey is read as exactly byte / 255; to_string, with six
// decimals, would turn 16 / 255 into 0.062745. Positions don't need that precision and use
// to_string.
std::string Marker(int number, float x, float y, int byte) {
    auto full = [](float value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        return std::string(text);
    };
    std::string v = full(static_cast<float>(byte) / 255.0f);
    return R"({"number": )" + std::to_string(number) + R"(, "position": [)" + std::to_string(x) + ", " +
           std::to_string(y) + R"(], "grayByte": )" + std::to_string(byte) + R"(, "grayColor": [)" + v + ", " + v +
           ", " + v + ", 1]}";
}

// The markers: 0 left top (16), 1 right top (16), 2 middle (48), 3 right bottom (80).
const std::string FOUR_MARKERS = "[" + Marker(1, -700, 500, 16) + ", " + Marker(1, 700, 500, 16) + ", " +
                                 Marker(2, 0, 0, 48) + ", " + Marker(3, 700, -500, 80) + "]";

// Builds a page from JSON in memory. The id also begins the preference keys of the marker flags,
// so tests with different ids don't share progress. Only bucket 1 is described here, with its
// paint and its rounded grey. If loading fails, the expectation prints the error and the caller
// gets a null pointer.
std::shared_ptr<NumberColoringPage> MakePage(const std::string& id, const std::string& markers) {
    auto folder = PageFolder();
    WritePictures(folder);
    std::string json = R"({"kind": "numberColoring", "uniqueId": ")" + id +
                       R"(", "name": "Test", "outline": "test.outline.png", "regions": "test.regions.png",
        "numbersPageParameters": )" +
                       markers +
                       R"(, "buckets": [{"number": 1, "color": "#e8453c", "grayBytes": [16],
        "grayColors": [[0.0627451, 0.0627451, 0.0627451, 1]]}]})";
    // The kind is registered before the JSON is parsed, because the JSON names it as
    // "numberColoring" and the cast below needs a NumberColoringPage.
    NumberColoringPage::Register();
    std::string error;
    auto page = std::dynamic_pointer_cast<NumberColoringPage>(Paint::PageConfig::FromJson(json, folder, error));
    EXPECT_TRUE(page) << error;
    return page;
}

// Looked up anew at each call, as the component belongs to the loaded scene. The result is null
// before the scene stands, which the waiting loops rely on.
NumbersInstantiaterAndDeleter* Numbers() {
    return FindObjectOfType<NumbersInstantiaterAndDeleter>();
}

// Brings a page up to the point where it can be played. The selected page is set before the scene
// is loaded, because the scene opens whichever page is selected. The wait ends when the canvas has
// stopped opening and the number component exists; after 20000 frames it gives up without failing,
// and the expectations that follow have to notice.
void Open(Robot& robot, std::shared_ptr<NumberColoringPage> page) {
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = std::move(page);
    SceneManager::LoadScene("NumberColoring");
    robot.StepFrames(1);
    for (int i = 0; i < 20000; ++i) {
        auto* controller = FindObjectOfType<Paint::CanvasController>();
        if (controller && !controller->IsOpening() && Numbers()) {
            break;
        }
        robot.StepFrames(1);
    }
    robot.StepSeconds(0.2);
}

// Buckets are numbered from 1 and stored from 0: bucket 1 is element 0. The number must be 1 to 7;
// a 0 would become a huge index after the cast. The scene must be open.
BucketColorChanger& Bucket(int number) {
    return *Numbers()->_bucketBrushes[static_cast<std::size_t>(number - 1)];
}

bool Shown(int number) {
    return Bucket(number).sceneObject().ActiveSelf();
}

Vector2 ScreenOf(Vector2 canvas) {
    auto& transform = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
    return Robot::ScreenPointOf(transform.TransformPoint({canvas.x, canvas.y, 0}));
}

// A marker counts only while its object exists and is active. Get() is tested first, so a
// reference to a destroyed marker isn't followed. A marker that has faded out is no longer active
// and drops from the count.
int ActiveMarkers() {
    int count = 0;
    for (const auto& marker : Numbers()->instantiatedObjects()) {
        count += marker.Get() && marker->sceneObject().ActiveSelf() ? 1 : 0;
    }
    return count;
}

// Judges the pulse by size: more than 5 percent above a scale of 1 counts. It reads only the
// present moment, so tests step 0.25 seconds after a tap to look in mid-pulse, and a further
// second to see it over.
bool Pulsing(int number) {
    return Bucket(number).sceneObject().transform().LocalScale().x > 1.05f;
}

// Counts the automatic endings while it lives.
struct EndingCounter {
    using Signal = Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;
    int count = 0;
    // The listener holds a pointer to this counter, so the destructor has to remove it; otherwise
    // a later ending would write into a dead object. count is declared first and so is ready
    // before the listener is added. Endings raised before the counter is built are not seen.
    ListenerId id = ::Messaging::Signals::Get<Signal>().AddListener([this] { ++count; });
    ~EndingCounter() { ::Messaging::Signals::Get<Signal>().RemoveListener(id); }
};

// One point inside each region, in canvas units. The first four are also the marker positions:
// (-700, 500) is column 324, row 524 from the top, which ToneAt gives 16. UNOWNED falls on column
// 324, row 1524, with the grey 255.
constexpr Vector2 LEFT_TOP{-700, 500};
constexpr Vector2 RIGHT_TOP{700, 500};
constexpr Vector2 MIDDLE{0, 0};
constexpr Vector2 RIGHT_BOTTOM{700, -500};
constexpr Vector2 UNOWNED{-700, -500};

} // namespace

// Pins down SameGray with pairs on both sides of the limit. A wrong match would let one bucket
// paint another's region; a missed one would refuse a right tap because of rounding in the page's
// data.
TEST(NumberColoring, GreysMatchByRedAloneAndOneStepApartDoNotMatch) {
    struct Case {
        Color a, b;
        bool same;
    };
    // The distance between two neighbouring greys of an 8-bit picture, about 0.0039. The cases 16
    // against 17 and 0.5 against 0.5 + step need this to be a mismatch. The case of 16 denormal
    // steps above zero goes further: any fixed tolerance wider than that would match it with
    // black.
    const float step = 1.0f / 255.0f;
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, true},
        {{0.5f, 0.5f, 0.5f, 1}, {0.5f + step, 0.5f, 0.5f, 1}, false},
        {{16 * step, 0, 0, 1}, {17 * step, 0, 0, 1}, false},
        {{0.25f, 0.1f, 0.9f, 0.2f}, {0.25f, 0.7f, 0.0f, 1}, true}, // green, blue, alpha ignored
        {{0, 0, 0, 1}, {0, 1, 1, 0}, true},
        {{0, 0, 0, 1}, {std::numeric_limits<float>::denorm_min() * 16, 0, 0, 1}, false},
        {{0.0627451f, 0, 0, 1}, {16.0f / 255.0f, 0, 0, 1}, true}, // the pages' rounded greys
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameGray(c.a, c.b), c.same) << c.a.r << " vs " << c.b.r;
    }
}

// Plays one page from first tap to ending. The steps build on each other: bucket 1 is left on for
// the wrong taps, and its markers must be gone before buckets 2 and 3 finish the page.
TEST(NumberColoring, RightTapsFadeAndStoreWrongTapsPulseAndThePageEndsOnce) {
    PlayerPrefs::DeleteAll();
    Robot robot(1920, 1080);
    auto page = MakePage("test-numbersa", FOUR_MARKERS);
    Open(robot, page);
    EndingCounter endings;
    auto* numbers = Numbers();
    ASSERT_TRUE(numbers);
    EXPECT_EQ(ActiveMarkers(), 4);
    // Element 0 belongs to bucket 1, which has two markers. Buckets 4 to 7 have none, and a bucket
    // with nothing to color stays hidden.
    EXPECT_EQ(numbers->quantityItems(), (std::vector<int>{2, 1, 1, 0, 0, 0, 0}));
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Shown(n), n <= 3) << "bucket " << n << ", the seventh too";
    }

    // No bucket on: the bucket owning the grey pulses, nothing is painted or stored.
    auto* line = FindObjectOfType<Paint::LineConfig>();
    robot.Tap(ScreenOf(MIDDLE));
    robot.StepSeconds(0.25);
    EXPECT_TRUE(Pulsing(2));
    EXPECT_FALSE(Pulsing(1));
    EXPECT_FALSE(FindObjectOfType<Paint::CanvasController>()->HasUnsavedChanges());
    robot.StepSeconds(1);
    EXPECT_FALSE(Pulsing(2)) << "the pulse comes back";

    // Switching a bucket on animates its own markers only; switching off raises nothing.
    int changes = 0;
    // The lambda writes to a local variable, so the listener is removed again below, before the
    // test goes on to painting.
    ListenerId id =
        BucketColorChanger::OnColorChanged.AddListener([&](Color, const std::vector<Color>&, int) { ++changes; });
    ASSERT_TRUE(robot.TapUi("Bucket 1"));
    robot.StepFrames(2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(line->currentOrder, 1);
    auto* stars = FindObjectOfType<Coloring1::Paintingzone::StarEffect>();
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->color(), Bucket(1)._color) << "the stroke stars take the bucket's paint";
    const auto& markers = numbers->instantiatedObjects();
    // Markers keep the order of the page's JSON: 0 and 1 carry number 1, 2 carries number 2 and
    // must stay still.
    EXPECT_TRUE(markers[0]->animator()->GetBool("ScaleNow"));
    EXPECT_TRUE(markers[1]->animator()->GetBool("ScaleNow"));
    EXPECT_FALSE(markers[2]->animator()->GetBool("ScaleNow"));
    // The toggle is set directly, without a tap. Off leaves the count at 1, on raises it to 2, and
    // bucket 1 ends up selected for the taps that follow.
    Bucket(1).toggle()->SetIsOn(false);
    EXPECT_EQ(changes, 1);
    Bucket(1).toggle()->SetIsOn(true);
    EXPECT_EQ(changes, 2);
    BucketColorChanger::OnColorChanged.RemoveListener(id);

    // A wrong tap with a bucket on: no paint, the owner pulses; a tap on a grey nobody owns pulses nobody.
    robot.Tap(ScreenOf(MIDDLE));
    robot.StepSeconds(0.25);
    EXPECT_TRUE(Pulsing(2));
    EXPECT_FALSE(FindObjectOfType<Paint::CanvasController>()->HasUnsavedChanges());
    robot.StepSeconds(1);
    // The grey here is 255, which no bucket holds, so there is no owner to point at even with
    // bucket 1 on.
    robot.Tap(ScreenOf(UNOWNED));
    robot.StepSeconds(0.25);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FALSE(Pulsing(n));
    }

    // A right tap fades both markers of the grey and stores both flags at once; a second tap while they fade
    // counts once.
    robot.Tap(ScreenOf(LEFT_TOP));
    // The key is the page id followed by the marker's index in the JSON, not its number. Markers 0
    // and 1 share the grey 16, so one tap on the left region stores both; marker 2 still reads 0.
    // The flags are read before the fade has run, so they don't wait for it.
    EXPECT_EQ(PlayerPrefs::GetInt("test-numbersa0"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("test-numbersa1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("test-numbersa2"), 0);
    EXPECT_TRUE(FindObjectOfType<Paint::CanvasController>()->HasUnsavedChanges()) << "the region is filled";
    robot.StepSeconds(0.2);
    // This is the other region of the same grey, tapped while its marker is already fading. Were
    // it counted again, the quantity of bucket 1 would be lowered twice for one marker.
    robot.Tap(ScreenOf(RIGHT_TOP));
    // Stops in the very frame the quantity reaches zero, because the slide checked next lasts only
    // a short time. The limit of 60 frames keeps a failure from hanging the test.
    for (int frame = 0; frame < 60 && numbers->quantityItems()[0] != 0; ++frame) {
        robot.StepFrames(1);
    }
    EXPECT_EQ(numbers->quantityItems()[0], 0);
    EXPECT_EQ(ActiveMarkers(), 2);
    EXPECT_TRUE(Bucket(1).IsSliding()) << "the empty bucket slides out";
    robot.StepSeconds(0.5);
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(numbers->quantityItems(), (std::vector<int>{0, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(endings.count, 0);

    // The last two numbers each get a second for fade and slide. Only after the marker of number 3
    // has gone is the sum zero and the ending raised.
    ASSERT_TRUE(robot.TapUi("Bucket 2"));
    EXPECT_EQ(stars->color(), Bucket(2)._color);
    robot.Tap(ScreenOf(MIDDLE));
    robot.StepSeconds(1);
    ASSERT_TRUE(robot.TapUi("Bucket 3"));
    robot.Tap(ScreenOf(RIGHT_BOTTOM));
    robot.StepSeconds(1);
    EXPECT_EQ(ActiveMarkers(), 0);
    EXPECT_EQ(endings.count, 1);
    robot.StepSeconds(1);
    EXPECT_EQ(endings.count, 1) << "the page ends once";
}

// Doesn't use Open, which would step past the frames this test is about. Each frame between the
// scene's first appearance and the opened canvas is checked for markers or buckets shown too
// early.
TEST(NumberColoring, MarkersAndBucketsWaitUntilTheCanvasShowsThePage) {
    PlayerPrefs::DeleteAll();
    Robot robot(1920, 1080);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = MakePage("test-numbersf", FOUR_MARKERS);
    SceneManager::LoadScene("NumberColoring");
    // The pictures are decoded on a worker and installed in a later frame: look at every frame until then.
    int openingFrames = 0;
    Paint::CanvasController* controller = nullptr;
    for (int frame = 0; frame < 20000; ++frame) {
        robot.StepFrames(1);
        controller = FindObjectOfType<Paint::CanvasController>();
        if (!controller || !Numbers()) {
            // Without both components there is nothing to check yet; such frames are not counted
            // as opening frames either.
            continue;
        }
        // The canvas must have finished opening and hold a page; an idle controller without one
        // still counts as opening.
        if (!controller->IsOpening() && controller->page()) {
            break;
        }
        // Counted so that the expectations in this loop can't pass merely by never running.
        ++openingFrames;
        EXPECT_TRUE(Numbers()->instantiatedObjects().empty()) << "frame " << frame;
        for (int n = 1; n <= 7; ++n) {
            EXPECT_FALSE(Shown(n)) << "bucket " << n << " in frame " << frame;
        }
    }
    ASSERT_TRUE(controller && controller->page());
    EXPECT_GT(openingFrames, 0) << "no frame showed the page being prepared";
    // No frame is stepped in between: the markers and buckets must stand in the same frame that
    // first shows the page.
    EXPECT_EQ(ActiveMarkers(), 4);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Shown(n), n <= 3) << "bucket " << n;
    }
}

// The tap that finishes a page fills its region before the page ends: the ending saves the picture the
// sub-menu shows, so an ending raised inside the tap's grey test would save it without the last region.
TEST(NumberColoring, TheLastMarkerFadesAndThePictureSavedAtTheEndingHoldsItsFill) {
    PlayerPrefs::DeleteAll();
    Robot robot(1920, 1080);
    // With a single marker, its tap is also the one that finishes the page.
    auto page = MakePage("test-numberse", "[" + Marker(1, -700, 500, 16) + "]");
    Open(robot, page);
    EndingCounter endings;
    ASSERT_TRUE(robot.TapUi("Bucket 1"));
    robot.StepFrames(2);
    robot.Tap(ScreenOf(LEFT_TOP));
    EXPECT_EQ(endings.count, 0) << "the page ends after the marker has faded, not inside the tap";

    // Looks in the middle of the fade: the alpha must have left its full value without having
    // reached zero. The bounds are wide, so the exact curve of the animation doesn't matter.
    robot.StepSeconds(0.4);
    NumbersSpritesContainer* marker = Numbers()->instantiatedObjects().at(0).Get();
    EXPECT_TRUE(marker && marker->spriteRenderer()) << "the marker's picture is on its child";
    if (marker && marker->spriteRenderer()) {
        EXPECT_TRUE(marker->sceneObject().ActiveSelf());
        float alpha = marker->spriteRenderer()->color().a;
        EXPECT_GT(alpha, 0.05f);
        EXPECT_LT(alpha, 0.9f) << "the marker is seen fading";
    }

    // Steps frame by frame and stops at the ending, so that the picture is read as the ending
    // saved it.
    for (int frame = 0; frame < 120 && endings.count == 0; ++frame) {
        robot.StepFrames(1);
    }
    ASSERT_EQ(endings.count, 1);
    // Read the ending's save before the scene goes: leaving it saves once more and would hide the fault.
    Paint::PictureSaver::WaitIdle();
    auto picture = ImageCodec::DecodeFile(Paint::SavedPictures::GetPath(*page, Paint::SavedTextureType::Outline));
    ASSERT_FALSE(picture.IsError()) << picture.GetError().Message();
    // Canvas (-700, 500) on the 2048 picture, rows from the top.
    Color32 filled = picture->GetPixel(1024 - 700, 1024 - 500);
    // The bucket's paint is #e8453c in MakePage. The pixel read is column 324, row 524, inside the
    // left top region; the margin of 12 per channel allows for small differences in the painted
    // color.
    EXPECT_NEAR(filled.r, 0xe8, 12);
    EXPECT_NEAR(filled.g, 0x45, 12);
    EXPECT_NEAR(filled.b, 0x3c, 12);
}

// The flags are stored before the page opens, which stands for a page finished in an earlier run.
// It must come up without markers or buckets.
TEST(NumberColoring, AFinishedPageReopensDoneAndAClearStartsItOver) {
    PlayerPrefs::DeleteAll();
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("test-numbersb" + std::to_string(i), 1);
    }
    Robot robot(1920, 1080);
    Open(robot, MakePage("test-numbersb", FOUR_MARKERS));
    EndingCounter endings;
    robot.StepSeconds(1);
    EXPECT_EQ(ActiveMarkers(), 0);
    for (int n = 1; n <= 7; ++n) {
        EXPECT_FALSE(Shown(n)) << n;
    }
    EXPECT_EQ(endings.count, 0) << "a finished page does not end again on opening";

    ASSERT_TRUE(robot.TapUi("Clear Button"));
    robot.StepFrames(2);
    EXPECT_EQ(endings.count, 0);
    EXPECT_EQ(ActiveMarkers(), 4);
    EXPECT_EQ(Numbers()->instantiatedObjects().size(), 4u) << "the old markers are gone, not kept";
    for (int i = 0; i < 4; ++i) {
        // The default of -1 tells a stored 0 from a missing key: the clear has to write zeros, not
        // just delete the flags.
        EXPECT_EQ(PlayerPrefs::GetInt("test-numbersb" + std::to_string(i), -1), 0);
    }
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Shown(n), n <= 3) << n;
    }
    // Gives destroyed objects time to leave the scene. The children of the canvas are then counted
    // directly, since old markers could still hang there although the list no longer names them.
    robot.StepFrames(2);
    int markerObjects = 0;
    for (auto* child : FindObjectOfType<Paint::CanvasController>()->sceneObject().Children()) {
        markerObjects += child->GetComponent<NumbersSpritesContainer>() ? 1 : 0;
    }
    EXPECT_EQ(markerObjects, 4) << "the markers of before the clear were destroyed";
}

// With no markers the sum of quantities is zero from the start. Opening must not take that for an
// ending, while the check after a clear does raise one.
TEST(NumberColoring, APageWithoutMarkersEndsAfterAClearAndABadNumberIsSkipped) {
    PlayerPrefs::DeleteAll();
    {
        Robot robot(1920, 1080);
        Open(robot, MakePage("test-numbersc", "[]"));
        EndingCounter endings;
        robot.StepSeconds(0.5);
        EXPECT_EQ(endings.count, 0);
        ASSERT_TRUE(robot.TapUi("Clear Button"));
        robot.StepFrames(2);
        EXPECT_EQ(endings.count, 1);
    }
}

TEST(NumberColoring, AMarkerNumberOutsideOneToSevenIsSkippedWithAnErrorLine) {
    PlayerPrefs::DeleteAll();
    // Made before the page is opened, because the error lines are written while its markers are
    // being set up.
    LogCapture log;
    Robot robot(1920, 1080);
    Open(robot, MakePage("test-numbersd",
                         "[" + Marker(9, 0, 0, 48) + ", " + Marker(0, 0, 0, 48) + ", " + Marker(2, 0, 0, 48) + "]"));
    // Numbers 9 and 0 lie just outside both ends of the range or beyond and give one line each.
    // The marker with number 2 after them is still created, so a bad entry doesn't stop the rest.
    EXPECT_EQ(log.Count("not one of 1 to 7"), 2);
    EXPECT_EQ(ActiveMarkers(), 1);
    EXPECT_EQ(Numbers()->quantityItems(), (std::vector<int>{0, 1, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(Shown(2));
}
