// Water coloring's coverage grid on a small page: marking by stroke points, the threshold, the stored marks,
// the clear, and the end that shows the whole picture.

#include "app/BuildList.h"
#include "coloring/Effects/StarEffect.h"
#include "modes/water/ColoringAreaInstantiater.h"
#include "modes/water/WaterPageConfig.h"

#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

using namespace Platform;
using namespace Coloring1::Modes::Water;
using Platform::Testing::Robot;

namespace {

using Ending = Coloring1::PaintingZone::SignalEvents::GameAutomaticEndingSignal;
using WaterEnding = Coloring1::PaintingZone::SignalEvents::WaterColoringEndingSignal;

// The picture is only 64 by 64 while the canvas is 2048 by 2048, so a test can tell the size of
// one from the other. It is written once per process and shared by all the pages made here.
std::shared_ptr<Paint::PageConfig> MakePage(const std::string& id) {
    auto folder = std::filesystem::temp_directory_path() / ("cg-water-page-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    if (!std::filesystem::exists(folder / "test.picture.png")) {
        Image picture(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Red and blue rise to 63 * 4 = 252 and still fit a byte. Green is 120 everywhere,
                // so no pixel is near white or blank; the tests for white paper and for copied
                // pixels rest on that.
                picture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 4), 120, static_cast<std::uint8_t>(y * 4), 255});
            }
        }
        auto bytes = ImageCodec::EncodePng(picture);
        EXPECT_TRUE(static_cast<bool>(bytes));
        std::ofstream(folder / "test.picture.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
    }
    WaterPageConfig::Register();
    std::string error;
    auto page = Paint::PageConfig::FromJson(R"({"kind": "water", "uniqueId": ")" + id +
                                                R"(", "canvas": [2048, 2048], "texture": "test.picture.png"})",
                                            folder, error);
    EXPECT_TRUE(page) << error;
    return page;
}

// A grid on its own object, awake with `percentTrue`.
ColoringAreaInstantiater* MakeGrid(std::shared_ptr<Paint::PageConfig> page, float percentTrue = 0.8f) {
    // The page is selected and the object kept inactive until _percentTrue is set, because the
    // component reads its setup when it wakes. Adding it to an active object would wake it with
    // the default share.
    Coloring1::Common::AppData::SelectedPageConfig = std::move(page);
    auto* object = SceneObject::Create("Grid");
    object->SetActive(false);
    auto* grid = object->AddComponent<ColoringAreaInstantiater>();
    grid->_percentTrue = percentTrue;
    object->SetActive(true);
    return grid;
}

// Counts cells by what is stored under their keys. KeyOf joins the two numbers without a
// separator, so cells (1, 11) and (11, 1) both end in "111" and one stored mark counts for both.
int MarkedCells(const ColoringAreaInstantiater& grid) {
    int count = 0;
    for (int a = 0; a < ColoringAreaInstantiater::N; ++a) {
        for (int r = 0; r < ColoringAreaInstantiater::N; ++r) {
            count += PlayerPrefs::GetInt(grid.KeyOf(a, r)) == 1 ? 1 : 0;
        }
    }
    return count;
}

// Listens for as long as it lives. The listener points at this object, so the destructor has to
// remove it.
struct EndingCounter {
    int count = 0;
    ListenerId id = ::Messaging::Signals::Get<Ending>().AddListener([this] { ++count; });
    ~EndingCounter() { ::Messaging::Signals::Get<Ending>().RemoveListener(id); }
};

// The water scene on a page of its own, once its canvas has opened and its grid stands.
void OpenWaterScene(Robot& robot, const std::string& id) {
    // The page is selected before the scene that opens it is loaded. Frames are stepped until the
    // canvas is open and the grid exists, at most 20000; the extra 0.3 seconds let the scene
    // settle before input.
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = MakePage(id);
    SceneManager::LoadScene("WaterColoring");
    for (int i = 0; i < 20000; ++i) {
        robot.StepFrames(1);
        auto* controller = FindObjectOfType<Paint::CanvasController>();
        if (controller && !controller->IsOpening() && FindObjectOfType<ColoringAreaInstantiater>()) {
            break;
        }
    }
    robot.StepSeconds(0.3);
}

} // namespace

// The cell size is 2048 / 20 = 102.4, so the first centre lies at -1024 + 51.2 = -972.8. The
// column comes first in Cell and KeyOf, the row second.
TEST(WaterColoring, CellCentresSpanThePictureAndAPointMarksOnlyCellsStrictlyInsideTheRadius) {
    PlayerPrefs::DeleteAll();
    auto* grid = MakeGrid(MakePage("test-watera"));
    EXPECT_FLOAT_EQ(grid->Cell(0, 0).position.x, -972.8f);
    EXPECT_FLOAT_EQ(grid->Cell(0, 0).position.y, 972.8f) << "row 0 is the top";
    EXPECT_FLOAT_EQ(grid->Cell(19, 19).position.x, 972.8f);
    EXPECT_FLOAT_EQ(grid->Cell(19, 19).position.y, -972.8f);
    EXPECT_EQ(grid->KeyOf(3, 14), "test-watera314");

    Vector2 centre = grid->Cell(7, 7).position; // neighbours 102.4 away
    // The limit is 105, a little more than the distance to the next cell. A point exactly 105 away
    // leaves the cell unmarked, one at 104.9 marks it, so the comparison must stay strict.
    grid->AddThisArea({centre.x + 105, centre.y});
    EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(7, 7)), 0) << "exactly the radius away";
    grid->AddThisArea({centre.x + 104.9f, centre.y + 0.0f});
    EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(7, 7)), 1);
}

// A share of 0.5 over 20 * 20 cells is 200. Exactly 200 marks must not end the page, 201 must.
TEST(WaterColoring, ThePageEndsOnlyWhenMoreThanTheShareOfCellsIsMarked) {
    PlayerPrefs::DeleteAll();
    auto* grid = MakeGrid(MakePage("test-waterb"), 0.5f);
    EndingCounter endings;
    // Mark cells one by one, skipping any whose key another marked cell already shares, up to exactly 200.
    std::set<std::string> keys;
    // The position lives outside the lambda, so each call goes on where the last one stopped.
    int a = 0, r = 0;
    auto markNext = [&] {
        for (; a < 20; ++a, r = 0) {
            for (; r < 20; ++r) {
                std::string key = grid->KeyOf(a, r);
                int before = MarkedCells(*grid);
                PlayerPrefs::SetInt(key, 1);
                // The count went up by exactly one, so this key belongs to a single cell. Moving r
                // on before returning keeps the next call from trying the same cell again.
                if (MarkedCells(*grid) == before + 1) {
                    ++r;
                    return;
                }
                // The key is shared, as "111" is by (1, 11) and (11, 1), and marked several cells
                // at once. It is taken back, or the count could jump over 200.
                if (MarkedCells(*grid) > before + 1) {
                    PlayerPrefs::SetInt(key, 0);
                }
            }
        }
    };
    while (MarkedCells(*grid) < 200) {
        markNext();
    }
    ASSERT_EQ(MarkedCells(*grid), 200);
    // Called directly in place of a stroke's end. The grid finds marks written straight to the
    // preferences, so no painting is needed.
    grid->CheckForEnding({});
    EXPECT_EQ(endings.count, 0);
    markNext();
    ASSERT_EQ(MarkedCells(*grid), 201);
    grid->CheckForEnding({});
    EXPECT_EQ(endings.count, 1);
    grid->CheckForEnding({});
    EXPECT_EQ(endings.count, 2) << "every stroke end that finds enough marks ends the page again";
}

TEST(WaterColoring, MarksSurviveARestartAndAClearStoresZeroInEveryCell) {
    PlayerPrefs::DeleteAll();
    auto page = MakePage("test-waterc");
    auto* grid = MakeGrid(page);
    grid->AddThisArea(grid->Cell(4, 5).position);
    // Only the preferences connect the two grids: the first is destroyed before the second is made
    // for the same page.
    Destroy(&grid->sceneObject());
    auto* again = MakeGrid(page);
    EXPECT_TRUE(again->Cell(4, 5).IsPainted());
    EXPECT_TRUE(again->Cell(5, 5).IsPainted()) << "a neighbour 102.4 away";
    // Two columns on is 204.8 away, beyond the radius of 105.
    EXPECT_FALSE(again->Cell(6, 5).IsPainted());
    for (int a = 0; a < 20; ++a) {
        for (int r = 0; r < 20; ++r) {
            PlayerPrefs::SetInt(again->KeyOf(a, r), 1);
        }
    }
    again->ReloadArea();
    for (int a = 0; a < 20; ++a) {
        for (int r = 0; r < 20; ++r) {
            // HasKey and the default of -1 both show that the clear stores a zero and doesn't
            // remove the key.
            ASSERT_TRUE(PlayerPrefs::HasKey(again->KeyOf(a, r)));
            EXPECT_EQ(PlayerPrefs::GetInt(again->KeyOf(a, r), -1), 0);
        }
    }
}

// The capture starts before the grid wakes, since the refusal is logged then. The calls afterwards
// must be harmless on a grid without a page.
TEST(WaterColoring, APageOfAnotherKindIsRefusedWithAnErrorLine) {
    LogCapture log;
    auto coloring = Paint::PageConfig::Load("animals/animals-bunny");
    ASSERT_TRUE(coloring);
    auto* grid = MakeGrid(coloring);
    EXPECT_TRUE(log.Contains("cannot play page \"animals-bunny\" of kind \"coloring\""));
    grid->AddThisArea({0, 0});
    grid->CheckForEnding({});
    grid->ReloadArea();
    EXPECT_FALSE(grid->page());
}

TEST(WaterColoring, ATapMarksNothingAStrokeMarksAndTheEndShowsTheWholePicture) {
    PlayerPrefs::DeleteAll();
    Robot robot(1920, 1080);
    OpenWaterScene(robot, "test-waterd");
    auto* grid = FindObjectOfType<ColoringAreaInstantiater>();
    ASSERT_TRUE(grid);
    EndingCounter endings;
    // The middle of the 1920 by 1080 screen, so the tap does land on the canvas. It begins a
    // stroke but brings no further point, and only the points after the first mark cells.
    robot.Tap({960, 540});
    robot.StepFrames(2);
    EXPECT_EQ(MarkedCells(*grid), 0) << "the first point of a stroke marks nothing";

    robot.Drag({{700, 540}, {800, 540}, {900, 540}, {1000, 540}});
    robot.StepFrames(2);
    int marked = MarkedCells(*grid);
    EXPECT_GT(marked, 3);
    EXPECT_EQ(endings.count, 0);

    // All but a few cells marked before: the next stroke end shows the picture and ends the page.
    for (int a = 0; a < 20; ++a) {
        // Stores 20 * 18 = 360 of the 400 cells, 90 percent, directly in the preferences. The
        // count is made at a stroke's end, so nothing happens until the drag below.
        for (int r = 0; r < 18; ++r) {
            PlayerPrefs::SetInt(grid->KeyOf(a, r), 1);
        }
    }
    std::shared_ptr<RenderTexture> shown;
    // Keeps the picture from the signal in a shared pointer, so it can still be inspected once the
    // signal has returned.
    ListenerId id = ::Messaging::Signals::Get<WaterEnding>().AddListener(
        [&](std::shared_ptr<RenderTexture> picture) { shown = std::move(picture); });
    robot.Drag({{700, 300}, {800, 300}, {900, 300}});
    robot.StepFrames(2);
    ::Messaging::Signals::Get<WaterEnding>().RemoveListener(id);
    EXPECT_EQ(endings.count, 1);
    ASSERT_TRUE(shown);
    // The size is that of the canvas, not of the 64 pixel source picture.
    EXPECT_EQ(shown->width(), 2048);
    auto* back = FindObjectOfType<Paint::CanvasController>()->backRenderer();
    ASSERT_TRUE(back && back->sprite());
    EXPECT_EQ(back->sprite()->texture(), shown) << "the back layer shows the whole picture";
    // One corner pixel is enough: the source has green 120 everywhere, while a texture that was
    // never filled with it would not show that value.
    Color32 corner = shown->ReadPixels({0, 0, 1, 1}).GetPixel(0, 0);
    EXPECT_GT(corner.g, 100) << "the picture's pixels were copied";
}

TEST(WaterColoring, AQuickStrokeMarksEveryCellAlongItsWay) {
    PlayerPrefs::DeleteAll();
    auto* grid = MakeGrid(MakePage("test-watere"));
    // Two points ten cells apart on row 7: the brush paints the whole way between them.
    grid->BeginStroke(grid->Cell(2, 7).position);
    // The second point is joined to the one from BeginStroke, and every cell within the radius of
    // that line is marked, not just those near its ends.
    grid->AddThisArea(grid->Cell(12, 7).position);
    for (int a = 0; a < 20; ++a) {
        bool along = a >= 1 && a <= 13; // and the cells 102.4 beyond either end
        EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(a, 7)), along ? 1 : 0) << "column " << a;
        // Cells straight above the line are 102.4 away and inside the radius. The ones diagonal to
        // its ends, columns 1 and 13, are about 144.8 away, so this row is marked over a shorter
        // span than row 7.
        EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(a, 6)), a >= 2 && a <= 12 ? 1 : 0) << "row above, column " << a;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(7, 5)), 0) << "two rows away";

    // After the stroke's end a point is a point again: nothing is marked on the way from the old stroke.
    grid->CheckForEnding({});
    // Joined to the old stroke's last point at (12, 7), this one would also mark (12, 11), which
    // lies halfway.
    grid->AddThisArea(grid->Cell(12, 15).position);
    EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(12, 11)), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(grid->KeyOf(12, 15)), 1);
}

TEST(WaterColoring, BroadQuickStrokesOverThePageEndItWithNoPaperShowing) {
    PlayerPrefs::DeleteAll();
    Robot robot(1920, 1080);
    OpenWaterScene(robot, "test-waterf");
    auto& canvas = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
    auto screenOf = [&](float x, float y) { return Robot::ScreenPointOf(canvas.TransformPoint({x, y, 0})); };
    FindObjectOfType<Coloring1::Paintingzone::StarEffect>()->SetEnabled(false); // white stars would count as paper
    EndingCounter endings;
    // Every other row of cells, seven points a stroke: the stamp covers the rows between, so the whole
    // page looks painted.
    for (int row = 0; row < 20; row += 2) {
        // Rows 0, 2 and so on to 18 are stroked; row 18 lies at 972.8 - 1843.2 = -870.4. Row 19 is
        // 102.4 below it and is marked from there.
        float y = 972.8f - 102.4f * static_cast<float>(row);
        std::vector<Vector2> path;
        // The points are about 333 units apart, more than three cells, so the page can only be
        // completed if the way between them counts too.
        for (int i = 0; i <= 6; ++i) {
            path.push_back(screenOf(-1000 + 2000 * static_cast<float>(i) / 6, y));
        }
        robot.Drag(path);
    }
    robot.StepFrames(2);
    EXPECT_GE(endings.count, 1) << "a page that looks revealed ends";

    // The test picture has no white: paper showing between the strokes would.
    Vector2 low = screenOf(-1000, -1000), high = screenOf(1000, 1000);
    // Stops 24 units short of the canvas edge on each side, so nothing beyond the page is counted
    // as paper.
    RectInt page{static_cast<int>(low.x), static_cast<int>(low.y), static_cast<int>(high.x - low.x),
                 static_cast<int>(high.y - low.y)};
    Image shown = robot.ReadPixels(page);
    int paper = 0;
    for (int row = 0; row < shown.height(); ++row) {
        for (int x = 0; x < shown.width(); ++x) {
            Color32 p = shown.GetPixel(x, row);
            // Only pixels bright in all three channels count. With green at 120 the picture itself
            // stays well below the limit.
            paper += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
        }
    }
    EXPECT_EQ(paper, 0) << "pixels of white paper on the finished page";

    // The sub-menu's icon of the finished page is the whole picture too.
    Paint::PictureSaver::WaitIdle();
    auto icon = ImageCodec::DecodeFile(Paint::SavedPictures::GetPath("test-waterf", Paint::SavedTextureType::Icon));
    ASSERT_FALSE(icon.IsError()) << icon.GetError().Message();
    int iconPaper = 0;
    for (int row = 0; row < icon->height(); ++row) {
        for (int x = 0; x < icon->width(); ++x) {
            Color32 p = icon->GetPixel(x, row);
            iconPaper += p.r > 235 && p.g > 235 && p.b > 235 ? 1 : 0;
        }
    }
    EXPECT_EQ(iconPaper, 0) << "pixels of white paper in the saved icon";
}
