// Rewards of a coloring scene on a real page: stars and sparkle at each stroke's end, the win and jingle of a
// finished page, the camera's picture in the gallery, and the scene's usage events.

#include "scenes/FreeColoringTestSupport.h"

#include "coloring/Effects/StarEffect.h"
#include "coloring/Screenshot/ScreenShotPreparing.h"
#include "notify/LoggerFactory.h"

#include "parental/SoundSessionState.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/device/AnalyticsClient.h"
#include "platform/device/GallerySaver.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/Display.h"
#include "platform/render/ImageCodec.h"
#include "platform/ui/Image.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>

using namespace Platform;
using namespace FreeColoringTest;
using Coloring1::Paintingzone::ScreenShotPreparing;
using Coloring1::Paintingzone::StarEffect;
using Platform::Testing::Robot;

namespace {

// Both ends lie at the same height on the page. Strokes run from left to right, so a stroke's end,
// where its stars are expected, is PAPER_RIGHT.
constexpr Vector2 PAPER_LEFT{360, 560};
constexpr Vector2 PAPER_RIGHT{560, 560};

// Each test makes its Robot inside its own body, so the robot is gone before TearDown resets the
// engine. Save results arrive through a static signal and pile up in `results` in the order they
// were reported, which is the index the tests use.
struct ColoringRewardsTest : testing::Test {
    void SetUp() override {
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        AnalyticsClient::ResetForTest();
        std::filesystem::remove(Paths::PersistentDataPath() / AnalyticsClient::QUEUE_FILE);
        std::filesystem::remove_all(Album());
        saved = ScreenShotPreparing::OnScreenshotSaved.AddListener(
            [this](GallerySaveResult result) { results.push_back(std::move(result)); });
    }
    void TearDown() override {
        // The listener captures this fixture while the signal is static and outlives it, so it has
        // to be unhooked before the fixture is destroyed.
        ScreenShotPreparing::OnScreenshotSaved.RemoveListener(saved);
        Clock::ClearForTest();
        Engine::Reset();
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        std::filesystem::remove_all(Album());
    }

    static std::filesystem::path Album() { return Paths::PicturesPath() / "Pictures"; }

    // Matches the end of the clip's name, so callers may leave out its leading folders. The count
    // covers the whole record, so a test that has one stroke's sound in mind compares it with a
    // count taken before.
    static int Plays(const std::string& clip) {
        const auto& played = AudioMixer::Silent()->Played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(), [&](const auto& p) { return p.clip.ends_with(clip); }));
    }

    static std::vector<std::string> Events() {
        std::vector<std::string> names;
        auto body = nlohmann::json::parse(AnalyticsClient::Instance().NextBatchBody());
        for (const auto& e : body["events"]) {
            names.push_back(e["event_type"]);
        }
        return names;
    }

    // Frames until the gallery has answered `count` presses in all.
    void WaitForSaves(Robot& robot, std::size_t count) {
        // Each round first lets the pending saves finish and then runs a frame, so that both the
        // grab and the answer get their turn. The cap of 2000 rounds turns a save that never
        // answers into a failed check instead of an endless loop.
        for (int i = 0; i < 2000 && results.size() < count; ++i) {
            GallerySaver::WaitForPending();
            robot.StepFrames(1);
        }
        ASSERT_EQ(results.size(), count);
    }

    static void StrokeAcross(Robot& robot) {
        std::vector<Vector2> path;
        // Nine points, 25 pixels apart: 360, 385 and so on up to 560, so the last one is exactly
        // PAPER_RIGHT.
        for (int i = 0; i <= 8; ++i) {
            path.push_back({PAPER_LEFT.x + (PAPER_RIGHT.x - PAPER_LEFT.x) * i / 8.0f, PAPER_LEFT.y});
        }
        robot.Drag(path);
    }

    static void SetLocalTime(int hour, int minute, int second) {
        std::tm when{};
        // tm_year counts from 1900 and tm_mon from 0, so this is 3 March 2024, the 03-03-24 in the
        // expected file names.
        when.tm_year = 2024 - 1900;
        when.tm_mon = 2;
        when.tm_mday = 3;
        when.tm_hour = hour;
        when.tm_min = minute;
        when.tm_sec = second;
        // As UTC with no offset, so the local time is exactly these numbers wherever the test runs.
        Clock::SetForTest(std::chrono::system_clock::from_time_t(timegm(&when)));
    }

    static Image Decode(const std::filesystem::path& path) {
        auto decoded = ImageCodec::DecodeFile(path);
        EXPECT_FALSE(decoded.IsError()) << path;
        return decoded.IsError() ? Image() : std::move(decoded).ReleaseValue();
    }

    // The mean difference per channel between a saved picture and the screen's square it was taken from.
    static double MeanDifference(const Image& saved, const Image& screen) {
        double sum = 0;
        for (int y = 0; y < saved.height(); ++y) {
            // x counts color channels, not pixels, while the rows hold four bytes per pixel: x = 7
            // is channel 1 of pixel 2, byte 9. Alpha is never read. `screen` must be at least as
            // large as `saved`, which the caller makes sure of by checking the picture's size
            // first.
            for (int x = 0; x < saved.width() * 3; ++x) {
                int channel = x % 3;
                int px = x / 3;
                sum += std::abs(saved.Row(y)[px * 4 + channel] - screen.Row(y)[px * 4 + channel]);
            }
        }
        return sum / (static_cast<double>(saved.width()) * saved.height() * 3);
    }

    std::vector<GallerySaveResult> results;
    ListenerId saved = 0;
};

bool StartsWith(const std::filesystem::path& path, std::initializer_list<std::uint8_t> signature) {
    std::ifstream in(path, std::ios::binary);
    for (std::uint8_t byte : signature) {
        // get() returns an int from 0 to 255, or end-of-file, which equals no byte, so a missing
        // or too short file gives false.
        if (in.get() != byte) {
            return false;
        }
    }
    return true;
}

} // namespace

TEST_F(ColoringRewardsTest, EveryStrokeSparksStarsInItsColorWithASparkle) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    auto* stars = FindObjectOfType<StarEffect>();
    ASSERT_NE(stars, nullptr);
    int before = Plays("star_sparkle");
    StrokeAcross(robot);
    EXPECT_EQ(Plays("star_sparkle"), before + 1);
    ParticleSystem* burst = nullptr;
    // Every child is expected to carry a ParticleSystem; the one still playing is taken as the
    // burst of the stroke just drawn.
    for (auto* child : stars->sceneObject().Children()) {
        if (child->GetComponent<ParticleSystem>()->isPlaying()) {
            burst = child->GetComponent<ParticleSystem>();
        }
    }
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(SameColor(burst->main.startColor.min, Line()->color())) << "the stroke's color";
    Vector2 shown = Robot::ScreenPointOf(burst->transform().Position());
    EXPECT_NEAR(shown.x, PAPER_RIGHT.x, 2);
    EXPECT_NEAR(shown.y, PAPER_RIGHT.y, 2);

    Coloring1::ParentalZone::SoundSessionState::IsUISoundsOn = false;
    StrokeAcross(robot);
    // Turned on again before the check, because the flag is global state and would silence later
    // tests. The count stays at before + 1, the first stroke's sparkle.
    Coloring1::ParentalZone::SoundSessionState::IsUISoundsOn = true;
    EXPECT_EQ(Plays("star_sparkle"), before + 1) << "a game sound: silent with the switch off";
}

TEST_F(ColoringRewardsTest, FinishedPagePlaysTheWinAndTheJingleOnce) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    StrokeAcross(robot);
    ASSERT_TRUE(robot.TapUi("Done Button"));
    robot.StepSeconds(1);
    EXPECT_EQ(Plays("effects/win"), 1);
    EXPECT_EQ(Plays("effects/complete_jingle"), 1);
}

TEST_F(ColoringRewardsTest, CameraSavesThePageAloneNamedByTheClockAndNumbersTakenNames) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    StrokeAcross(robot);
    robot.StepSeconds(1.5); // the stars are gone
    // The reference is the 1080-pixel square starting at x = 310, read before the first press so
    // that it holds neither flash nor stars.
    Image screen = robot.ReadPixels({310, 0, 1080, 1080});

    SetLocalTime(21, 5, 9);
    LogCapture log;
    ASSERT_TRUE(robot.TapUi("Camera Button"));
    WaitForSaves(robot, 1);
    robot.StepSeconds(0.3);
    ASSERT_TRUE(robot.TapUi("Camera Button")); // the same second, during the flash
    WaitForSaves(robot, 2);
    SetLocalTime(9, 5, 9); // the morning has the same name
    robot.StepSeconds(1.2);
    ASSERT_TRUE(robot.TapUi("Camera Button"));
    WaitForSaves(robot, 3);

    // The hour is in 12-hour form with no morning or evening mark: 21:05:09 and 09:05:09 both give
    // 09-05-09, so the third picture has to take (2).
    const std::vector<std::string> names = {"ColoringImage_09-05-09_03-03-24.jpg",
                                            "ColoringImage_09-05-09_03-03-24 (1).jpg",
                                            "ColoringImage_09-05-09_03-03-24 (2).jpg"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(results[i].ok) << results[i].error;
        EXPECT_EQ(results[i].path, Album() / names[i]);
        EXPECT_TRUE(StartsWith(results[i].path, {0xFF, 0xD8, 0xFF})) << "JPEG bytes";
        EXPECT_TRUE(log.Contains("Picture saved to " + results[i].path.string()));
        Image picture = Decode(results[i].path);
        ASSERT_EQ(picture.width(), 1080);
        ASSERT_EQ(picture.height(), 1080);
        // The limit is a mean of 3 on a scale of 255, which leaves room for JPEG loss. The second
        // picture was taken during the flash, so a flash caught in the picture would show here.
        EXPECT_LT(MeanDifference(picture, screen), 3.0) << "the page alone: no panel, no flash, no white cast";
    }
    auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Screenshot clicked"), 3);
}

TEST_F(ColoringRewardsTest, PngTypeGivesPngBytesAndAnUnwritableAlbumIsAnErrorNotASave) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    auto* screenshot = FindObjectOfType<ScreenShotPreparing>();
    ASSERT_NE(screenshot, nullptr);
    SetLocalTime(21, 5, 9);
    // The camera button's pictures are JPEGs, so the PNG type is asked for by starting the routine
    // directly, with the same name prefix and folder.
    screenshot->StartRoutine(screenshot->GrabScreenshot("ColoringImage", "Pictures", "png", screenshot->screenArea()));
    WaitForSaves(robot, 1);
    ASSERT_TRUE(results[0].ok);
    EXPECT_EQ(results[0].path.filename(), "ColoringImage_09-05-09_03-03-24.png");
    EXPECT_TRUE(StartsWith(results[0].path, {0x89, 'P', 'N', 'G'}));

    // An album that cannot be a folder: the save fails, and the log says so as an error.
    std::filesystem::remove_all(Album());
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // press.
    std::ofstream(Album()) << "not a folder";
    // Capturing starts only after the PNG was saved; its "Picture saved" line would otherwise
    // spoil the check below.
    LogCapture log;
    ASSERT_TRUE(robot.TapUi("Camera Button"));
    robot.StepSeconds(0.3);
    EXPECT_TRUE(FindObjectOfType<ScreenShotPreparing>()->FlashVisible()) << "the flash still plays";
    WaitForSaves(robot, 2);
    EXPECT_FALSE(results[1].ok);
    EXPECT_TRUE(log.Contains("Picture not saved"));
    EXPECT_FALSE(log.Contains("Picture saved"));
    bool error = false;
    for (const auto& entry : log.Entries()) {
        error = error || (entry.level == LogLevel::Error && entry.message.find("Picture not saved") == 0);
    }
    EXPECT_TRUE(error);
}

TEST_F(ColoringRewardsTest, ToolChangesLogTheBrushName) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    ASSERT_TRUE(robot.TapUi("Tool crayon"));
    ASSERT_TRUE(robot.TapUi("Tool eraser"));
    ASSERT_TRUE(robot.TapUi("Tool crayon"));
    robot.StepFrames(2);
    auto events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "Crayon brush"), 2) << "a repeat is sent again";
    EXPECT_EQ(std::count(events.begin(), events.end(), "Eraser brush"), 1);
}

TEST_F(ColoringRewardsTest, APictureTakenJustBeforeLeavingThePageIsSavedAllTheSame) {
    Robot robot(1920, 1080);
    OpenPage(robot);
    SetLocalTime(21, 5, 9);
    ASSERT_TRUE(robot.TapUi("Camera Button")); // grabbed at the end of the press's frame
    SceneManager::LoadScene("SubMenu");        // the child leaves while it is encoded
    // The listener belongs to the fixture, not to the scene, so the answer still arrives after the
    // scene has changed.
    WaitForSaves(robot, 1);
    ASSERT_TRUE(results[0].ok) << results[0].error;
    EXPECT_EQ(results[0].path, Album() / "ColoringImage_09-05-09_03-03-24.jpg");
    EXPECT_EQ(Decode(results[0].path).width(), 1080);
}
