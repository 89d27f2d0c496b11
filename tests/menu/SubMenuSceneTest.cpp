// The sub-menu as a child uses it: it opens on the category picked in the main menu, shows the child's own
// pictures, and a tap opens the page in its coloring scene; the back key leads to the main menu.

#include "SubMenuTestSupport.h"

#include "menu/SubMenu/ScrollTweener.h"
#include "shell/SceneFlow/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/core/RegularFile.h"
#include "platform/io/FileFaults.h"
#include "platform/paint/PaintLayer.h"
#include "platform/render/RenderResources.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <future>
#include <utility>

using namespace Platform;
using namespace SubMenuTesting;
using Coloring1::Common::AppData;
using Coloring1::Menu::CategoryData;

namespace {

// Drives the sub-menu with simulated taps and frames, and checks which scene opens, which page is
// selected and which pixels the icons show. A typical test first writes saved pictures to disk,
// then opens a category, steps some frames so that the icons get their sprites, and reads those
// back. The selected page, the category, the analytics client and the logger factory are static
// state shared by the scenes, and the fixture clears all of them but the category around each
// test. Tests about saving or decoding on workers also control when the worker may go on, so that
// the order of events is fixed.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    // The search goes on after the whole match, so overlapping matches count once: "aa" is found
    // once in "aaa". The part must not be empty, as its length is what moves the search forward.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

std::string ActiveScene() {
    return SceneManager::GetActiveScene()->Name();
}

class SubMenuScene : public testing::Test {
protected:
    // Clears on the way in as well as on the way out: static state may come from a test outside
    // this fixture, and nothing of this one may reach the next.
    void SetUp() override {
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        AppData::SelectedPageConfig.reset();
    }
    void TearDown() override {
        AnalyticsClient::ResetForTest();
        Corvelle::Utils::LogUtils::LoggerFactory::ResetForTest();
        AppData::SelectedPageConfig.reset();
    }
    // A member, so the robot exists before SetUp and outlives TearDown. The canvas is 1920 x 1080
    // units, which makes one unit half a pixel here.
    Testing::Robot robot{960, 540};
};

TEST_F(SubMenuScene, FromTheCarouselToAPageAndBackTheStripStandsAtTheLastTappedCategory) {
    // Set before the main menu loads, so that the card in the middle, the one tapped below, is
    // Dinosaurs.
    CategoryData::categoryType = CategoryType::Dinosaurs;
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene("MainMenu");
    robot.StepSeconds(1);
    Vector2 middle{480, 270};
    robot.Tap(middle);
    robot.StepSeconds(2.5);
    ASSERT_EQ(ActiveScene(), "SubMenu");
    EXPECT_TRUE(Testing::Robot::FindVisibleText("Dinosaurs"));

    robot.StepSeconds(1.5); // the glide and the cover
    // The next block peeks in at the right of the chosen one; its first icon opens its page.
    ASSERT_TRUE(robot.TapUi("Icon transport-bus"));
    // The tap moves the category on from Dinosaurs to the tapped icon's own block; the return to
    // the strip further down relies on this.
    EXPECT_EQ(CategoryData::categoryType, CategoryType::Transport);
    ASSERT_TRUE(AppData::SelectedPageConfig);
    EXPECT_EQ(AppData::SelectedPageConfig->UniqueId(), "transport-bus");
    robot.StepSeconds(1.5);
    EXPECT_EQ(ActiveScene(), "FreeColoring");
    // The page name is part of the text searched for, so this counts the event of this very page:
    // one tap, one event.
    EXPECT_EQ(Occurrences(AnalyticsClient::Instance().NextBatchBody(),
                          "\"" + AppData::SelectedPageConfig->Name() + " image\""),
              1);

    Coloring1::Common::SceneLoader::LoadSceneByName("SubMenu"); // as a finished page returns
    robot.StepSeconds(3);
    ASSERT_EQ(ActiveScene(), "SubMenu");
    auto* block = Find("Block Transport");
    ASSERT_TRUE(block);
    Vector2 screen;
    ASSERT_TRUE(Testing::Robot::ScreenPointOfUi("Block Transport", screen));
    auto& rect = UI::RectTransform::Of(*block);
    // The screen point is the middle of the block. Half its width in units, halved again for
    // pixels, is a quarter: a block of 1000 units covers 500 pixels, and its left edge lies 250
    // left of the middle.
    float left = screen.x - rect.rect().width / 4; // 540 pixels high: half a pixel per canvas unit
    EXPECT_NEAR(left, 0, 1) << "the chosen block's left edge stands at the left of a 16:9 screen";

    robot.PressBack();
    robot.StepSeconds(2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

TEST_F(SubMenuScene, EachPageKindOpensItsOwnScene) {
    OpenSubMenu(CategoryType::Animals);
    robot.StepSeconds(0.5); // icons away from the opening are made over the first frames
    struct Case {
        const char* page;
        const char* scene;
    };
    // Reads the scene name stored on each icon instead of tapping it, so one opened strip serves
    // all the cases. Kinds that share a scene are listed from more than one category.
    for (auto c : {Case{"animals-bunny", "FreeColoring"}, Case{"number-balloons", "NumberColoring"},
                   Case{"water-dinosaur", "WaterColoring"}, Case{"alphabet-a", "GlowColoring"},
                   Case{"numbers-shape-star", "GlowColoring"}, Case{"sparkle-animals", "ParticlePainting"},
                   Case{"sparkle-halloween", "ParticlePainting"}}) {
        auto* icon = Icon(c.page);
        ASSERT_TRUE(icon) << c.page;
        EXPECT_EQ(icon->_sceneName, c.scene) << c.page;
    }
    // Particle painting comes first in each block of free-coloring pages, and only there.
    auto* animals = Find("Block Animals");
    ASSERT_TRUE(animals);
    auto* grid = FindIn(*animals, "Grid");
    // More than one child is required, as being first means nothing in a grid that holds a single
    // icon.
    ASSERT_TRUE(grid && grid->ChildCount() > 1);
    EXPECT_EQ(grid->GetChild(0)->Name(), "Icon sparkle-animals");
    EXPECT_TRUE(IconImage("sparkle-animals")->sprite()) << "a blank page still shows a picture";
    for (const char* category : {"alphabet", "numbers", "paintByNumber", "waterColoring"}) {
        EXPECT_FALSE(Find(std::string("Icon sparkle-") + category)) << category;
    }
}

TEST_F(SubMenuScene, IconsMadeAfterTheOpeningTakeTheirOwnPlacesInTheGrid) {
    // The strip opens in the middle of the long Alphabet block: its first letters are made later.
    OpenSubMenu(CategoryType::Alphabet);
    robot.StepSeconds(0.5);
    // The expected order comes straight from the page index on disk, not from the objects under
    // test.
    auto text = RegularFile::Read(Paths::AssetsPath() / "pages" / "index.json", 1 << 20);
    ASSERT_FALSE(text.IsError());
    auto index = nlohmann::json::parse(text.Value());
    for (const auto& category : index["categories"]) {
        if (category["categoryType"] != static_cast<int>(CategoryType::Alphabet)) {
            continue;
        }
        auto* grid = FindIn(*Find("Block Alphabet"), "Grid");
        ASSERT_TRUE(grid);
        // Checked with an assert before the loop, because the loop uses the grid's positions as
        // indexes into the page list.
        ASSERT_EQ(grid->ChildCount(), static_cast<int>(category["pages"].size()));
        for (int i = 0; i < grid->ChildCount(); ++i) {
            auto path = category["pages"][static_cast<std::size_t>(i)].get<std::string>();
            // The last part of the path without its extension is the page's id:
            // "animals/animals-bunny" gives "animals-bunny", and the object is then called "Icon
            // animals-bunny".
            auto id = std::filesystem::path(path).stem().string();
            EXPECT_EQ(grid->GetChild(i)->Name(), "Icon " + id) << i;
        }
    }
}

TEST_F(SubMenuScene, TheIconOfAPageStillSavingWaitsForItsNewPicture) {
    SaveIcon("animals-bunny", {200, 30, 40, 255}); // the picture of an earlier visit
    // The saver's worker stops before its first write of the page until the scene has been built.
    struct Gate {
        std::promise<void> open;
        bool opened = false;
        void Open() {
            // Open runs once in the test and again in the destructor. A promise throws when its
            // value is set twice, so the second call must do nothing.
            if (!std::exchange(opened, true)) {
                open.set_value();
            }
        }
        // The order matters: WaitIdle cannot return while the worker is held at the gate, and the
        // hook is removed only after the worker has finished with it.
        ~Gate() {
            Open(); // a failed check must not leave the worker waiting
            Paint::PictureSaver::WaitIdle();
            FileFaults::Clear();
        }
    } gate;
    // A shared future lets the hook be copied and called for several file operations; once the
    // gate is open, each further wait returns at once. Files of other pages pass without waiting,
    // and returning false lets the operation go ahead.
    FileFaults::Set([released = gate.open.get_future().share()](FileOp, const std::filesystem::path& path) {
        if (path.filename().string().find("animals-bunny") != std::string::npos) {
            released.wait();
        }
        return false;
    });
    auto blue = std::make_shared<Paint::PixelGrid>();
    blue->width = blue->height = 64;
    // One packed colour for each pixel, 64 * 64 = 4096 in all, to agree with the width and height
    // set above.
    blue->pixels.assign(64 * 64, Paint::PackRgba(30, 60, 220, 255));
    Paint::PictureSnapshot snapshot;
    snapshot.size = 64;
    snapshot.painted.resize(1);
    snapshot.back = blue;
    // Queued before the scene opens, so the icon on disk is already out of date when the strip
    // looks for it.
    Paint::PictureSaver::Save(
        snapshot, Paint::SavedPictures::GetPath("animals-bunny", Paint::SavedTextureType::Outline),
        Paint::SavedPictures::GetPath("animals-bunny", Paint::SavedTextureType::Icon), "animals-bunny");

    OpenSubMenu(CategoryType::Animals);
    robot.StepFrames(2);
    auto* bunny = IconImage("animals-bunny");
    ASSERT_TRUE(bunny && bunny->sprite()) << "the plain icon meanwhile";
    // Fetches the sprite anew on each call, so the same lambda sees the picture that replaces the
    // first one.
    auto corner = [&] { return bunny->sprite()->texture()->DrawPixels().GetPixel(2, 2); };
    EXPECT_EQ(corner(), (Color32{255, 255, 255, 255})) << "not the picture of the earlier visit";

    gate.Open();
    Paint::PictureSaver::WaitIdle();
    robot.StepFrames(2);
    ASSERT_TRUE(bunny->sprite());
    // The bounds leave room for lossy JPEG colours around the saved (30, 60, 220), yet rule out
    // both white and the earlier red of 200.
    EXPECT_GT(corner().b, 180) << "the new picture once it is written";
    EXPECT_LT(corner().r, 60);
}

TEST_F(SubMenuScene, TwoIconsTappedInOneFrameOpenTheFirstIconsPage) {
    OpenSubMenu(CategoryType::Animals);
    robot.StepSeconds(1.5);
    // The handlers are called directly with no frame between them, which makes the two taps fall
    // in the same frame.
    Icon("animals-bunny")->OnButtonClick();
    Icon("animals-dog")->OnButtonClick(); // the second finger, same frame
    EXPECT_EQ(AppData::SelectedPageConfig->UniqueId(), "animals-bunny");
    EXPECT_EQ(CategoryData::categoryType, CategoryType::Animals);
    robot.StepSeconds(1.5);
    EXPECT_EQ(ActiveScene(), "FreeColoring");
    // Searches for the ending without a page name, so an event for the dog page would be counted
    // too.
    EXPECT_EQ(Occurrences(AnalyticsClient::Instance().NextBatchBody(), " image\""), 1);
}

TEST_F(SubMenuScene, SavedPicturesShowUnderTheirOutlineAndOtherKindsKeepTheirOwnIcons) {
    SaveIcon("animals-bunny", {200, 30, 40, 255});
    SaveIcon("alphabet-a", {20, 200, 40, 255}); // a glow page never shows a saved picture
    LogCapture log;
    OpenSubMenu(CategoryType::Animals);
    robot.StepFrames(2);

    auto* bunny = IconImage("animals-bunny");
    ASSERT_TRUE(bunny && bunny->sprite());
    const auto& shown = bunny->sprite()->texture()->DrawPixels();
    auto plain = ImageCodec::DecodeAsset(Icon("animals-bunny")->Page->IconPath());
    ASSERT_FALSE(plain.IsError());
    // The sizes must agree, because the loop below compares the two pictures pixel by pixel at the
    // same coordinates.
    ASSERT_EQ(shown.width(), plain.Value().width()) << "the saved picture at its own size";
    // The lines of the plain icon lie over the child's colours; the paper between them shows the colours.
    int lines = 0;
    int paper = 0;
    // Steps of 3 in both directions sample about one pixel in nine.
    for (int y = 0; y < shown.height(); y += 3) {
        for (int x = 0; x < shown.width(); x += 3) {
            auto grey = plain.Value().GetPixel(x, y).r;
            auto pixel = shown.GetPixel(x, y);
            // Values from 20 to 254 belong to the soft edges of the lines, where ink and colour
            // mix, so they are not judged. Pure paper must show the saved (200, 30, 40): red above
            // 180 and green below 60.
            if (grey < 20) {
                ++lines;
                EXPECT_LT(pixel.r, 60) << x << "," << y;
            } else if (grey == 255) {
                ++paper;
                EXPECT_GT(pixel.r, 180) << x << "," << y;
                EXPECT_LT(pixel.g, 60) << x << "," << y;
            }
        }
    }
    // Without these counts the loop would also pass on a picture where it found no line or paper
    // at all.
    EXPECT_GT(lines, 50);
    EXPECT_GT(paper, lines);

    auto* dog = IconImage("animals-dog");
    // Equal red and green mean grey here; a crayon colour such as the bunny's (200, 30, 40) would
    // differ.
    EXPECT_EQ(SpriteMiddle(*dog).r, SpriteMiddle(*dog).g) << "an uncolored page keeps its plain grey icon";

    // Icons far from the view hold no picture, so the strip has to stand at a block before its
    // icons can be checked.
    StandAt(robot, CategoryType::WaterColoring);
    auto* water = IconImage("water-pond");
    ASSERT_TRUE(water && water->sprite());
    EXPECT_EQ(water->sprite()->pixelsPerUnit(), 4) << "the grey placeholder";
    StandAt(robot, CategoryType::Alphabet);
    auto glow = IconImage("alphabet-a");
    ASSERT_TRUE(glow && glow->sprite());
    EXPECT_NE(glow->sprite()->texture()->width(), 0);
    EXPECT_FALSE(SpriteMiddle(*glow) == (Color32{20, 200, 40, 255}));
    // The capture covers all three stops of the strip, so none of the saved pictures on the way
    // caused a warning.
    EXPECT_EQ(log.Count("Saved icon"), 0);
}

TEST_F(SubMenuScene, OnlyIconsNearTheViewHoldPicturesAndTheyComeBackAsTheStripReturns) {
    SaveIcon("animals-bunny", {200, 30, 40, 255});
    OpenSubMenu(CategoryType::Animals);
    StandAt(robot, CategoryType::Animals);
    // The same image object is followed through the whole test; only its sprite goes and comes
    // back.
    auto* bunny = IconImage("animals-bunny");
    ASSERT_TRUE(bunny && bunny->sprite());
    EXPECT_FALSE(IconImage("alphabet-c")->sprite()) << "a block screens away holds no picture";
    EXPECT_FALSE(IconImage("water-pond")->sprite());

    StandAt(robot, CategoryType::Alphabet);
    EXPECT_FALSE(bunny->sprite()) << "given up once far from the view";
    ASSERT_TRUE(IconImage("alphabet-c")->sprite());
    EXPECT_TRUE(IconImage("sparkle-animals")->sprite()) << "the blank page's picture is shared and kept";

    StandAt(robot, CategoryType::Animals);
    ASSERT_TRUE(bunny->sprite());
    EXPECT_GT(SpriteMiddle(*bunny).r, 150) << "the child's colours again, not only the outline";
    EXPECT_FALSE(IconImage("alphabet-c")->sprite());
}

TEST_F(SubMenuScene, APictureDecodedAfterItsIconLeftTheViewIsDropped) {
    SaveIcon("animals-bunny", {200, 30, 40, 255});
    OpenSubMenu(CategoryType::Animals);
    // Leaves the bunny without a picture, so the next approach has to ask for it again, this time
    // on the workers.
    StandAt(robot, CategoryType::Alphabet);
    RenderResources::SetBackgroundDecoding(true);
    // Waits for the workers before switching background decoding off, also when a failed assert
    // leaves the test early.
    struct Off {
        ~Off() {
            Coloring1::Menu::SubMenu::IconPictures::WaitIdle();
            RenderResources::SetBackgroundDecoding(false);
        }
    } off;
    auto* content = Find("Content");
    auto* animals = Find("Block Animals");
    auto* alphabet = Find("Block Alphabet");
    ASSERT_TRUE(content && animals && alphabet);
    // Moves the content without stepping a frame, so the test decides how long each position
    // lasts. The sign is turned because the strip moves against the block: one at 2000 needs the
    // content at -2000.
    auto standAt = [&](SceneObject* block) {
        UI::RectTransform::Of(*content).SetAnchoredPositionX(-UI::RectTransform::Of(*block).anchoredPosition().x);
    };
    standAt(animals);
    robot.StepFrames(1); // asks for the bunny's pictures on the workers
    standAt(alphabet);
    robot.StepFrames(1); // gone again before they are shown
    // By now the decoding is done while the icon is out of view; the 60 frames that follow give a
    // late result every chance to appear.
    Coloring1::Menu::SubMenu::IconPictures::WaitIdle();
    robot.StepFrames(60);
    EXPECT_FALSE(IconImage("animals-bunny")->sprite());
    EXPECT_EQ(Coloring1::Menu::SubMenu::IconPictures::PendingCount(), 0);
}

TEST_F(SubMenuScene, AnIconLeftBehindByACutShortSaveIsMadeAgainFromItsPicture) {
    // A kill between the picture's and the icon's rename: a new picture with the old icon, or with none.
    auto savePicture = [](const std::string& pageId, Color32 color) {
        Image picture(660, 660, TextureFormat::RGB24);
        picture.Fill(color);
        auto bytes = ImageCodec::EncodeJpeg(picture, 95).Value();
        std::ofstream(Paint::SavedPictures::GetPath(pageId, Paint::SavedTextureType::Outline), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    SaveIcon("animals-bunny", {200, 30, 40, 255});
    auto oldIcon = Paint::SavedPictures::GetPath("animals-bunny", Paint::SavedTextureType::Icon);
    // Sets the icon back by an hour, so the picture written next is clearly newer, however coarse
    // the file times are.
    std::filesystem::last_write_time(oldIcon, std::filesystem::last_write_time(oldIcon) - std::chrono::hours(1));
    savePicture("animals-bunny", {30, 60, 220, 255});
    savePicture("animals-dog", {30, 60, 220, 255});
    SaveIcon("animals-owl", {30, 200, 40, 255}); // in step: read as it is
    auto owlIcon = Paint::SavedPictures::GetPath("animals-owl", Paint::SavedTextureType::Icon);
    // Taken before the scene opens; the same time afterwards proves that an icon in good order is
    // not written again.
    auto owlTime = std::filesystem::last_write_time(owlIcon);

    OpenSubMenu(CategoryType::Animals);
    robot.StepFrames(2);
    for (const char* page : {"animals-bunny", "animals-dog"}) {
        SCOPED_TRACE(page);
        auto* image = IconImage(page);
        ASSERT_TRUE(image && image->sprite());
        // The point (2, 2) lies near the corner, away from the outline, so it shows the page's
        // colour and not a line.
        auto corner = image->sprite()->texture()->DrawPixels().GetPixel(2, 2);
        EXPECT_GT(corner.b, 180) << "the picture's colours, not the old icon's";
        EXPECT_LT(corner.r, 60);
        auto icon = Paint::SavedPictures::GetPath(page, Paint::SavedTextureType::Icon);
        ASSERT_TRUE(std::filesystem::exists(icon)) << "written back";
        auto written = ImageCodec::DecodeFile(icon);
        ASSERT_FALSE(written.IsError());
        EXPECT_EQ(written.Value().width(), Paint::ICON_SIZE);
    }
    EXPECT_EQ(std::filesystem::last_write_time(owlIcon), owlTime);
    EXPECT_GT(IconImage("animals-owl")->sprite()->texture()->DrawPixels().GetPixel(2, 2).g, 150);
}

TEST_F(SubMenuScene, ADamagedSavedIconLeavesThePlainIconWithOneWarning) {
    auto path = Paint::SavedPictures::GetPath("animals-owl", Paint::SavedTextureType::Icon);
    // The file exists but cannot be decoded, which is a different case from a page that was never
    // saved.
    std::ofstream(path, std::ios::binary) << "\xFF\xD8 not a picture";
    LogCapture log;
    OpenSubMenu(CategoryType::Animals);
    robot.StepFrames(2);
    auto* owl = IconImage("animals-owl");
    ASSERT_TRUE(owl && owl->sprite());
    Color32 paper = owl->sprite()->texture()->DrawPixels().GetPixel(2, 2);
    EXPECT_EQ(paper, (Color32{255, 255, 255, 255})) << "the plain icon, its outline on white";
    // Two frames have run, so a count of one also shows that the failed read is not reported again
    // on each frame.
    EXPECT_EQ(log.Count("Saved icon '" + path.string() + "' not shown"), 1);
}

} // namespace
