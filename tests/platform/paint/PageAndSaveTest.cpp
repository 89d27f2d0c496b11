/*
 * Follows a page from its description through opening and painting to the picture and icon on
 * disk, and back when it is opened again. Saves run on a worker, so the tests wait for the job or
 * for the saver to be idle before they look at files. Disk errors are brought about by fault rules
 * that apply to the whole process until cleared. Page folders and saved files are real ones, so
 * the order of saving, waiting and reading matters throughout.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/SceneObject.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/FileFaults.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/PageConfig.h"
#include "platform/paint/SavedIcon.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Texture.h"

#include "PaintTestPages.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace Platform;
using namespace Platform::Paint;

namespace {

class PageAndSave : public testing::Test {
protected:
    void TearDown() override {
        // Saves queued by controllers that go away with the scene finish inside this test's folder.
        Engine::Reset();
        PictureSaver::WaitIdle();
        // Comes last, so saves still running meet the faults their test asked for, and also covers
        // a test that left early at a failed ASSERT with a rule still set.
        FileFaults::Clear();
    }

    // Reports a page that does not parse as a failure but still returns null, so callers that go
    // on to use the page have to check it.
    std::shared_ptr<PageConfig> Page(const std::filesystem::path& folder) {
        std::string error;
        auto page = PageConfig::FromJson(PaintTest::ReadText(folder / "page.json"), folder, error);
        EXPECT_TRUE(page) << error;
        return page;
    }

    // Each call makes a new object with its own controller, so a test can hold several, such as
    // one that saved a page and one that opens it again.
    CanvasController* Controller() { return SceneObject::Create("Canvas")->AddComponent<CanvasController>(); }

    // A ring page opened, filled green and saved once: where the tests of failing saves start from.
    struct SavedOnce {
        std::shared_ptr<PageConfig> page;
        CanvasController* controller = nullptr;
        std::filesystem::path picturePath;
        std::filesystem::path iconPath;
    };
    // Fills its result through a reference because ASSERT needs a function returning void. A
    // failed ASSERT leaves just this function, which is why callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE.
    void OpenAndSaveOnce(const std::string& name, SavedOnce& saved) {
        saved.page = Page(PaintTest::WriteRingPage(name));
        saved.controller = Controller();
        ASSERT_TRUE(saved.controller->Open(saved.page));
        saved.controller->Fill({0, 0}, PaintSource::Solid({0, 1, 0, 1}));
        auto first = saved.controller->SavePage();
        // The job's result counts only once it has finished, so Wait comes before Succeeded.
        first->Wait();
        ASSERT_TRUE(first->Succeeded());
        saved.picturePath = SavedPictures::GetPath(*saved.page, SavedTextureType::Outline);
        saved.iconPath = SavedPictures::GetPath(*saved.page, SavedTextureType::Icon);
    }

    // A file that cannot be opened gives an empty vector and no error, so comparing the bytes of
    // two absent files would pass.
    static std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
};

} // namespace

TEST_F(PageAndSave, DamagedPageAssetsAreRefusedWithAClearLine) {
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        // A piece of text the log has to hold, naming the file or the size that was wrong.
        const char* logged;
    };
    const std::vector<Case> cases{
        {"missing outline", [](auto& f) { std::filesystem::remove(f / "outline.png"); }, "outline.png"},
        {"truncated region picture",
         [](auto& f) {
             auto bytes = PageAndSave::FileBytes(f / "regions.png");
             // Half of the file still begins like a PNG, so the decoder recognises it and then
             // runs out of data, unlike the case of two stray letters below.
             bytes.resize(bytes.size() / 2);
             PaintTest::WriteBytes(f / "regions.png", bytes);
         },
         "regions.png"},
        {"outline of the wrong size", [](auto& f) { PaintTest::WritePng(f / "outline.png", Image(100, 80)); },
         "100 x 80"},
        {"not a picture",
         [](auto& f) {
             PaintTest::WriteBytes(f / "outline.png", {'h', 'i'});
         },
         "outline.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, since the damage of the case before is still on disk.
        auto folder = PaintTest::WriteRingPage("damaged");
        c.damage(folder);
        auto page = Page(folder);
        // The description itself is whole and still reads; the damaged pictures are found when the
        // controller opens the page.
        ASSERT_TRUE(page);
        // Has to exist before Open, whose messages it collects.
        LogCapture log;
        auto* controller = Controller();
        EXPECT_FALSE(controller->Open(page));
        EXPECT_TRUE(log.Contains("Page \"damaged\" cannot be opened")) << testing::PrintToString(log.Messages());
        EXPECT_TRUE(log.Contains(c.logged)) << testing::PrintToString(log.Messages());
        EXPECT_EQ(controller->page(), nullptr);
    }
}

TEST_F(PageAndSave, BadPageDescriptionsAreRefused) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text is wrong in one way, so the message must name that reason. The path
    // animals/../../../x.png goes one folder down and three up and ends two above the page's own,
    // although it starts out harmless. 2048 and 1024 are both multiples of 64 and fail for not
    // being square.
    for (Case c : {Case{"[1, 2", "not a JSON object"}, Case{R"({"kind": "coloring", "outline": "o.png"})", "uniqueId"},
                   Case{R"({"kind": "sticker", "uniqueId": "a"})", "unknown page kind"},
                   Case{R"({"kind": "water", "uniqueId": "../../escape"})", "may hold only"},
                   Case{R"({"kind": "coloring", "uniqueId": "a", "outline": "animals/../../../x.png"})", "outside"},
                   Case{R"({"kind": "water", "uniqueId": "a", "canvas": [100, 100]})", "multiple of 64"},
                   Case{R"({"kind": "water", "uniqueId": "a", "canvas": [2048, 1024]})", "[n, n]"},
                   Case{R"({"kind": "water", "uniqueId": "a", "icon": "/etc/passwd"})", "outside"},
                   Case{R"({"kind": "glow", "uniqueId": "a", "skills": [3]})", "skills"}}) {
        std::string error;
        EXPECT_EQ(PageConfig::FromJson(c.json, ".", error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST_F(PageAndSave, DerivedPageKindsReadTheirOwnFields) {
    struct NumberPage : ColoringPageConfig {
        int markers = 0;
        bool Parse(const nlohmann::json& json, std::string& error) override {
            // The base class reads its fields first; if it fails, its error text is left as it is
            // and the page is refused.
            if (!ColoringPageConfig::Parse(json, error)) {
                return false;
            }
            // A page without the list falls back to an empty array and so has 0 markers.
            markers = static_cast<int>(json.value("numbersPageParameters", nlohmann::json::array()).size());
            return true;
        }
    };
    // The kind has to be known before FromJson runs, which uses the json's kind to choose the
    // factory.
    PageConfig::RegisterKind("number-test", [] { return std::make_shared<NumberPage>(); });
    std::string error;
    auto page = PageConfig::FromJson(
        R"({"kind": "number-test", "uniqueId": "n1", "outline": "o.png", "numbersPageParameters": [{}, {}]})", ".",
        error);
    ASSERT_TRUE(page) << error;
    auto* number = dynamic_cast<NumberPage*>(page.get());
    ASSERT_TRUE(number);
    EXPECT_EQ(number->markers, 2);
    EXPECT_EQ(page->UniqueId(), "n1");
}

TEST_F(PageAndSave, AControllerOpensThePageItIsGivenWhenItStarts) {
    auto given = Page(PaintTest::WriteRingPage("given"));
    auto other = Page(PaintTest::WriteRingPage("other"));
    auto* fromScene = Controller();
    // Setting this after AddComponent is early enough, because a component starts in the next
    // frame and not when it is added.
    fromScene->_pageOnStart = given;
    auto* openedFirst = Controller();
    openedFirst->_pageOnStart = given;
    ASSERT_TRUE(openedFirst->Open(other));
    auto* none = Controller();
    Engine::StepFrames(1);
    EXPECT_EQ(fromScene->page(), given);
    EXPECT_EQ(openedFirst->page(), other) << "a page opened before the start stays";
    EXPECT_EQ(none->page(), nullptr);
    EXPECT_EQ(none->canvasSize(), 0);
}

TEST_F(PageAndSave, SavedPictureComesBackWhenThePageOpensAgain) {
    auto page = Page(PaintTest::WriteRingPage("ring"));
    auto* controller = Controller();
    ASSERT_TRUE(controller->Open(page));
    ASSERT_TRUE(controller->Fill({0, 0}, PaintSource::Solid({1, 0, 0, 1})));
    // Position (-120, -120) is pixel (8, 8), outside the ring, so the two fills land in different
    // regions and both must come back.
    ASSERT_TRUE(controller->Fill({-120, -120}, PaintSource::Solid({0, 0, 1, 1})));
    auto job = controller->SavePage();
    ASSERT_TRUE(job);
    // Painting on while the worker saves does not reach the saved picture.
    controller->Clear();
    job->Wait();
    ASSERT_TRUE(job->Succeeded()) << job->Error();

    auto picturePath = SavedPictures::GetPath(*page, SavedTextureType::Outline);
    auto iconPath = SavedPictures::GetPath(*page, SavedTextureType::Icon);
    EXPECT_EQ(picturePath, Paths::PersistentDataPath() / "Saves" / "ring.jpg");
    EXPECT_EQ(iconPath, Paths::PersistentDataPath() / "icons" / "ring.jpg");
    auto icon = ImageCodec::DecodeFile(iconPath);
    ASSERT_FALSE(icon.IsError()) << icon.GetError().Message();
    EXPECT_EQ(icon.Value().width(), ICON_SIZE);
    EXPECT_EQ(icon.Value().height(), ICON_SIZE);

    auto* reopened = Controller();
    ASSERT_TRUE(reopened->Open(page));
    const PaintLayer& layer = reopened->canvas()->layer();
    // Colours may be off by up to 11 because the picture is saved as JPEG, which loses detail. Red
    // is the lowest byte of a pixel, then green, then blue.
    auto near = [](std::uint32_t pixel, int r, int g, int b) {
        return std::abs(PaintTest::Red(pixel) - r) < 12 && std::abs(static_cast<int>((pixel >> 8) & 255) - g) < 12 &&
               std::abs(static_cast<int>((pixel >> 16) & 255) - b) < 12;
    };
    EXPECT_TRUE(near(layer.Pixel(128, 128), 255, 0, 0));
    EXPECT_TRUE(near(layer.Pixel(10, 10), 0, 0, 255));
    // JPEG has no alpha, so a restored layer is opaque.
    EXPECT_EQ(PaintTest::Alpha(layer.Pixel(10, 10)), 255);
    // Restoring is not a step the child can undo.
    EXPECT_FALSE(reopened->Undo());
}

TEST_F(PageAndSave, AFailedSaveIsLoggedAndLeavesTheOldFilesWhole) {
    SavedOnce saved;
    ASSERT_NO_FATAL_FAILURE(OpenAndSaveOnce("ring", saved));
    auto* controller = saved.controller;
    const auto& picturePath = saved.picturePath;
    const auto& iconPath = saved.iconPath;
    auto oldPicture = FileBytes(picturePath);
    auto oldIcon = FileBytes(iconPath);

    // The failure hits the picture in the first round and the icon in the second, since either one
    // must be enough to fail the job.
    for (const auto& failing : {picturePath, iconPath}) {
        SCOPED_TRACE(failing.string());
        // The new file is written whole, then the rename over the old one fails.
        FileFaults::Set([failing](FileOp op, const std::filesystem::path& path) {
            // Lets every other file operation through, so just the last step, the rename onto this
            // one file, goes wrong.
            return op == FileOp::Rename && path == failing;
        });
        LogCapture log;
        controller->Fill({0, 0}, PaintSource::Solid({1, 0, 1, 1}));
        auto job = controller->SavePage();
        job->Wait();
        EXPECT_FALSE(job->Succeeded());
        EXPECT_TRUE(log.Contains("Could not save the picture of page \"ring\""));
        EXPECT_EQ(FileBytes(failing), failing == picturePath ? oldPicture : oldIcon);
        // The child goes on painting.
        EXPECT_TRUE(controller->Fill({-120, -120}, PaintSource::Solid({0, 0, 0, 1})));
        // With the rule gone the same picture is saved for real, and the bytes read afterwards are
        // the old files that the next round has to find untouched.
        FileFaults::Clear();
        controller->SavePage();
        PictureSaver::WaitIdle();
        oldPicture = FileBytes(picturePath);
        oldIcon = FileBytes(iconPath);
    }
    // A failed rename must not leave its temporary file lying next to the picture.
    for (const auto& entry : std::filesystem::directory_iterator(picturePath.parent_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left behind: " << entry.path();
    }
}

// A disk that refuses writes: the files keep the last written picture, and the newer one stays in memory,
// where the sub-menu's icon and the page opened again find it, until a save gets through.
TEST_F(PageAndSave, APictureThatCannotBeWrittenIsKeptUntilASaveGetsThrough) {
    SavedOnce saved;
    ASSERT_NO_FATAL_FAILURE(OpenAndSaveOnce("refused", saved));
    auto* controller = saved.controller;
    const auto& picturePath = saved.picturePath;
    const auto& iconPath = saved.iconPath;
    EXPECT_FALSE(SavedPictures::Unsaved(picturePath));
    auto oldPicture = FileBytes(picturePath);

    // Every file operation now fails with EROFS, whose system text is the "Read-only file system"
    // looked for in the log below.
    FileFaults::Set([](FileOp, const std::filesystem::path&) { return true; }, EROFS);
    LogCapture log;
    controller->Fill({0, 0}, PaintSource::Solid({1, 0, 1, 1}));
    auto refused = controller->SavePage();
    refused->Wait();
    EXPECT_FALSE(refused->Succeeded());
    EXPECT_TRUE(log.Contains("Cannot save " + picturePath.string()));
    EXPECT_TRUE(log.Contains("Read-only file system"));
    EXPECT_EQ(FileBytes(picturePath), oldPicture);
    // Taken while the save is refused and used again at the end, to show that the icon that
    // finally reaches the disk is this one.
    auto unsavedIcon = SavedPictures::Unsaved(iconPath);
    ASSERT_TRUE(SavedPictures::Unsaved(picturePath));
    ASSERT_TRUE(unsavedIcon);
    const int c = ICON_SIZE / 2;
    auto shown = SavedIcon::Read(iconPath, picturePath);
    ASSERT_FALSE(shown.IsError());
    // Both sides decode the same encoded bytes, so the pixels must match exactly, with no
    // allowance for JPEG. Read has to prefer the icon in memory although an older file exists on
    // disk.
    EXPECT_EQ(shown->GetPixel(c, c), ImageCodec::Decode(*unsavedIcon)->GetPixel(c, c));
    EXPECT_NE(shown->GetPixel(c, c), ImageCodec::DecodeFile(iconPath)->GetPixel(c, c)) << "the icon on disk is older";

    FileFaults::Clear();
    controller->SavePage()->Wait();
    EXPECT_FALSE(SavedPictures::Unsaved(picturePath));
    EXPECT_FALSE(SavedPictures::Unsaved(iconPath));
    // Nothing is held in memory any more, so this time the pixel comes from the file.
    EXPECT_EQ(SavedIcon::Read(iconPath, picturePath)->GetPixel(c, c), ImageCodec::Decode(*unsavedIcon)->GetPixel(c, c));
}

TEST_F(PageAndSave, LeavingAPageWithNewStrokesSavesIt) {
    auto page = Page(PaintTest::WriteRingPage("left"));
    auto* controller = Controller();
    ASSERT_TRUE(controller->Open(page));
    auto path = SavedPictures::GetPath(*page, SavedTextureType::Outline);
    Destroy(&controller->sceneObject());
    // The object goes during the frame, and its controller's save is queued then.
    Engine::StepFrames(1);
    // Without this wait the file might be absent merely because the worker had not got to it, and
    // the check below would prove nothing.
    PictureSaver::WaitIdle();
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing painted, nothing saved";

    auto* second = Controller();
    ASSERT_TRUE(second->Open(page));
    second->Fill({0, 0}, PaintSource::Solid({1, 1, 0, 1}));
    Destroy(&second->sceneObject());
    Engine::StepFrames(1);
    PictureSaver::WaitIdle();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PageAndSave, EveryShippedPageConfigurationReads) {
    auto index = nlohmann::json::parse(PaintTest::ReadText(Paths::AssetsPath() / "pages" / "index.json"));
    int pages = 0;
    for (const auto& category : index["categories"]) {
        for (const auto& path : category["pages"]) {
            auto page = PageConfig::Load(path.get<std::string>());
            ASSERT_TRUE(page) << path;
            EXPECT_TRUE(std::filesystem::exists(page->IconPath())) << path;
            // Pages of other kinds, such as water, have no outline or region picture; for them the
            // icon is the one file checked.
            if (auto* coloring = dynamic_cast<ColoringPageConfig*>(page.get())) {
                EXPECT_TRUE(std::filesystem::exists(coloring->OutlinePath())) << path;
                EXPECT_TRUE(coloring->HasRegionPicture()) << path;
            }
            ++pages;
        }
    }
    // An index without pages would pass the loops above without checking a thing.
    EXPECT_GT(pages, 0);
}

TEST_F(PageAndSave, TheBackLayerPictureIsPartOfTheSavedPicture) {
    std::string error;
    auto page = PageConfig::FromJson(R"({"kind": "water", "uniqueId": "pond", "canvas": [256, 256]})", ".", error);
    ASSERT_TRUE(page) << error;
    auto* controller = Controller();
    ASSERT_TRUE(controller->Open(page));
    // Eight pixels wide for a canvas of 256, so the back layer has to stretch it to reach the
    // corner checked below.
    auto picture = std::make_shared<Texture2D>(8, 8);
    picture->Fill({20, 200, 60, 255});
    picture->Apply();
    controller->ShowOnBackLayer(picture);
    // A red dab in the middle, over the green: the saved picture must show red there and the back
    // layer's green where nothing was painted.
    controller->canvas()->StampDab({0, 0}, 20, 1, {1, 0, 0, 1}, BrushShape{}, PaintSource::Solid({1, 0, 0, 1}));
    auto job = controller->SavePage();
    job->Wait();
    ASSERT_TRUE(job->Succeeded()) << job->Error();
    auto saved = ImageCodec::DecodeFile(SavedPictures::GetPath(*page, SavedTextureType::Outline));
    ASSERT_FALSE(saved.IsError());
    Color32 corner = saved.Value().GetPixel(5, 5);
    Color32 middle = saved.Value().GetPixel(128, 128);
    // The limits leave room for JPEG, which does not keep colours exactly.
    EXPECT_NEAR(corner.g, 200, 10);
    EXPECT_NEAR(corner.r, 20, 10);
    EXPECT_GT(middle.r, 230);
    EXPECT_LT(middle.g, 30);
}
