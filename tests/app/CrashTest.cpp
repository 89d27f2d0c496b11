// A child colors and saves pages and records in a loop and is killed (SIGKILL) at a hundred random
// moments. After each kill, what a restart finds is whole: the record and the page's picture and icon are
// the last saved ones or the one being written, never torn, never older than the last finished save, and no
// file was put aside as damaged.

#include "persistence/Prefs.h"

#include "platform/core/Paths.h"
#include "platform/paint/PaintLayer.h"
#include "platform/paint/SavedPictures.h"
#include "platform/render/ImageCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Platform;

namespace {

constexpr const char* RECORD = "CrashTest";
constexpr const char* PAGE = "crash-page";
constexpr int PICTURE_SIZE = 4 * Paint::TILE_SIZE;

// The grey of round `i`'s picture; neighbours differ by far more than JPEG moves a flat grey.
int GreyOf(long long i) {
    return 40 + static_cast<int>(i % 8) * 25;
}

Paint::PictureSnapshot SnapshotOf(long long i) {
    Paint::PictureSnapshot snapshot;
    snapshot.size = PICTURE_SIZE;
    int tiles = PICTURE_SIZE / Paint::TILE_SIZE;
    snapshot.painted.resize(static_cast<std::size_t>(tiles * tiles));
    auto back = std::make_shared<Paint::PixelGrid>();
    back->width = 1;
    back->height = 1;
    auto g = static_cast<std::uint32_t>(GreyOf(i));
    back->pixels = {0xFF000000u | g << 16 | g << 8 | g};
    snapshot.back = back;
    return snapshot;
}

void Report(int fd, char what, long long i) {
    char line[32];
    int n = std::snprintf(line, sizeof line, "%c %lld\n", what, i);
    (void)!::write(fd, line, static_cast<std::size_t>(n));
}

// The child: saves the record and the page, round after round from `start`, and tells the parent each
// save that has finished.
[[noreturn]] void SaveForever(int fd, long long start) {
    auto picture = Paint::SavedPictures::GetPath(PAGE, Paint::SavedTextureType::Outline);
    auto icon = Paint::SavedPictures::GetPath(PAGE, Paint::SavedTextureType::Icon);
    for (long long i = start;; ++i) {
        auto record = Persistence::Prefs::Load(RECORD);
        record.Set("round", static_cast<int>(i));
        record.Save();
        Persistence::Prefs::Flush();
        Report(fd, 'R', i);
        auto job = Paint::PictureSaver::Save(SnapshotOf(i), picture, icon, PAGE);
        job->Wait();
        if (job->Succeeded()) {
            Report(fd, 'P', i);
        }
    }
}

struct Acknowledged {
    long long record = 0;
    long long picture = 0;
};

void ReadReports(int fd, Acknowledged& acked, char first) {
    std::string text(1, first);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            break;
        }
        long long i = std::atoll(text.c_str() + at + 2);
        (text[at] == 'R' ? acked.record : acked.picture) = i;
        at = end + 1;
    }
}

// A saved picture's grey names its round: the last finished one, or one begun after it (`last` at most).
void ExpectPicture(const std::filesystem::path& file, long long finished, long long last, const std::string& what) {
    if (finished == 0 && !std::filesystem::exists(file)) {
        return; // killed before the first save ended
    }
    auto decoded = ImageCodec::DecodeFile(file);
    ASSERT_FALSE(decoded.IsError()) << what << " is torn: " << decoded.GetError().Message();
    const Image& image = decoded.Value();
    Color32 middle = image.GetPixel(image.width() / 2, image.height() / 2);
    bool known = false;
    for (long long round = finished; round <= last; ++round) {
        known = known || std::abs(middle.r - GreyOf(round)) < 8;
    }
    EXPECT_TRUE(known) << what << " is grey " << int(middle.r) << ", round " << finished << " was saved last";
}

} // namespace

TEST(CrashTest, AKillAtAnyMomentLeavesEveryRecordAndPictureWhole) {
    std::mt19937 random(20261225);
    Acknowledged acked;
    auto data = Paths::PersistentDataPath();
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        long long start = std::max(acked.record, acked.picture) + 1;
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[0]);
            SaveForever(pipe[1], start);
        }
        ::close(pipe[1]);
        // The random moment counts from the child's first finished save, so a loaded machine that starts
        // the child slowly still has it killed inside its loop.
        char first = 0;
        (void)!::read(pipe[0], &first, 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 40)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        Acknowledged before = acked;
        ReadReports(pipe[0], acked, first);
        ::close(pipe[0]);
        acked.record = std::max(acked.record, before.record);
        acked.picture = std::max(acked.picture, before.picture);

        auto record = Persistence::Prefs::Load(RECORD);
        long long round = record.Get<int>("round", 0);
        EXPECT_TRUE(round == acked.record || round == acked.record + 1)
            << "the record says round " << round << ", round " << acked.record << " was saved last";
        acked.record = std::max(acked.record, round);
        // The picture of any round whose record was saved may have been in flight.
        ExpectPicture(Paint::SavedPictures::GetPath(PAGE, Paint::SavedTextureType::Outline), acked.picture,
                      acked.record, "the picture");
        ExpectPicture(Paint::SavedPictures::GetPath(PAGE, Paint::SavedTextureType::Icon), acked.picture, acked.record,
                      "the icon");
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
            EXPECT_NE(entry.path().extension(), ".bad") << entry.path();
        }
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}
