/*
 * Checks two things that keep a state across calls: the undo history of a paint layer around its
 * two ways of clearing, and the save state of a page while its pictures are being written. The
 * layer is painted a tile at a time and undone again. The saver is followed through its change
 * events, which are read after its worker is idle and the work posted to the main thread has run.
 */
#include "platform/core/MainThread.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/SavedPictures.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Platform;
using namespace Platform::Paint;

namespace {

// Each call is a step of its own, so it adds one to StepCount and is taken back by one Undo.
void PaintTile(PaintLayer& layer, int index, std::uint32_t color) {
    layer.BeginStep();
    layer.Writable(index).pixels.fill(color);
    layer.EndStep();
}

} // namespace

TEST(PaintLayerClear, AnUndoableClearIsOneStepAndAPlainClearForgetsTheHistory) {
    const std::uint32_t red = PackRgba(255, 0, 0, 255);
    const std::uint32_t blue = PackRgba(0, 0, 255, 255);
    // 128 pixels make two by two tiles of 64, so tile 0 holds pixel (0, 0) and tile 3 holds pixel
    // (127, 127).
    PaintLayer layer(128);
    PaintTile(layer, 0, red);
    PaintTile(layer, 3, blue);
    // Empties the list of changed tiles, so that the two counted after the clear are the clear's
    // own.
    layer.TakeDirty();

    layer.ClearAsStep();
    EXPECT_EQ(layer.Pixel(0, 0), 0u);
    EXPECT_EQ(layer.Pixel(127, 127), 0u);
    // Two painted tiles and the clear itself, which went into the history as a third step.
    EXPECT_EQ(layer.StepCount(), 3);
    EXPECT_EQ(layer.TakeDirty().size(), 2u) << "only the painted tiles change on screen";

    ASSERT_TRUE(layer.Undo());
    EXPECT_EQ(layer.Pixel(0, 0), red) << "one undo brings the whole picture back";
    EXPECT_EQ(layer.Pixel(127, 127), blue);
    ASSERT_TRUE(layer.Undo());
    EXPECT_EQ(layer.Pixel(127, 127), 0u) << "and the strokes before it undo as before";

    PaintTile(layer, 1, red);
    layer.Clear();
    EXPECT_EQ(layer.StepCount(), 0);
    EXPECT_FALSE(layer.Undo());
}

TEST(PictureSaverState, APageIsPendingWhileItsSavesRunAndThenSavedOrFailed) {
    std::vector<std::pair<std::string, SaveState>> changes;
    // The listener writes into a local vector, so its id is kept to remove it before that vector
    // goes.
    auto id = PictureSaver::OnStateChanged.AddListener(
        [&](const std::string& page, SaveState state) { changes.emplace_back(page, state); });
    EXPECT_EQ(PictureSaver::StateOf("state-page"), SaveState::None);

    PictureSnapshot snapshot;
    snapshot.size = 64;
    // A picture of 64 pixels is a single tile, hence one entry.
    snapshot.painted.resize(1);
    auto picture = SavedPictures::GetPath("state-page", SavedTextureType::Outline);
    auto icon = SavedPictures::GetPath("state-page", SavedTextureType::Icon);
    auto first = PictureSaver::Save(snapshot, picture, icon, "state-page");
    auto second = PictureSaver::Save(snapshot, picture, icon, "state-page");
    EXPECT_EQ(PictureSaver::StateOf("state-page"), SaveState::Pending);
    PictureSaver::WaitIdle();
    // The order matters: once the worker is idle, whatever it posted is waiting, and running it
    // here brings the state up to date before it is read.
    MainThread::RunPosted();
    EXPECT_TRUE(first->Succeeded() && second->Succeeded());
    EXPECT_EQ(PictureSaver::StateOf("state-page"), SaveState::Saved);

    // A folder where the picture file should be: the write fails and the state says so.
    auto blocked = picture.parent_path() / "blocked.jpg";
    std::filesystem::create_directories(blocked / "inside");
    PictureSaver::Save(snapshot, blocked, icon, "blocked-page");
    PictureSaver::WaitIdle();
    MainThread::RunPosted();
    EXPECT_EQ(PictureSaver::StateOf("blocked-page"), SaveState::Failed);
    PictureSaver::OnStateChanged.RemoveListener(id);

    const std::vector<std::pair<std::string, SaveState>> expected = {{"state-page", SaveState::Pending},
                                                                     {"state-page", SaveState::Pending},
                                                                     {"state-page", SaveState::Saved},
                                                                     {"blocked-page", SaveState::Pending},
                                                                     {"blocked-page", SaveState::Failed}};
    EXPECT_EQ(changes, expected) << "one Saved once both saves are written, not one per save";
}
