/*
 * Checks saving pictures into an album folder and opening links by allowed scheme. Saves run in
 * the background and their results are posted to the main thread, so a test first waits for the
 * work and then lets the posted callbacks run. Links go to a handler set by the test, which
 * records them in place of the system.
 */
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"
#include "platform/core/Paths.h"
#include "platform/device/GallerySaver.h"
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

using namespace Platform;

namespace {

// A file that cannot be opened gives empty text, so a missing picture shows up as a failed
// comparison.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace

TEST(GallerySaver, NeverReplacesAPictureAndReportsOnTheMainThread) {
    std::vector<GallerySaveResult> results;
    auto mainThread = std::this_thread::get_id();
    for (const char* content : {"first", "second", "third"}) {
        // The same name is asked for three times: the first save takes it as it is, the next two
        // get " (1)" and " (2)" before the extension.
        GallerySaver::SaveImageToGallery(Bytes(content), "Pictures", "ColoringImage_21-05-09_03-03-24.jpg",
                                         [&](const GallerySaveResult& result) {
                                             EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                             results.push_back(result);
                                         });
        GallerySaver::WaitForPending(); // one after the other, so the numbering is known
    }
    // The saves are finished by now, but their callbacks have not run. They run inside the next
    // frame, on the thread that steps it.
    EXPECT_TRUE(results.empty()) << "results wait for the frame loop";
    Engine::StepFrames(1);
    ASSERT_EQ(results.size(), 3u);
    auto folder = Paths::PicturesPath() / "Pictures";
    EXPECT_EQ(ReadAll(folder / "ColoringImage_21-05-09_03-03-24.jpg"), "first");
    EXPECT_EQ(ReadAll(folder / "ColoringImage_21-05-09_03-03-24 (1).jpg"), "second");
    EXPECT_EQ(results[2].path, folder / "ColoringImage_21-05-09_03-03-24 (2).jpg");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Searching backwards from position 0 can match only at the start of the name, so this
        // finds names with a leading dot and ignores the dot of the extension.
        EXPECT_EQ(entry.path().filename().string().rfind(".", 0), std::string::npos) << "no temporary file left";
    }
}

TEST(GallerySaver, NamesThatLeaveTheAlbumFailCleanly) {
    LogCapture log;
    // The pairs are an album that climbs out, a name that climbs out, an empty album and an empty
    // name. Each must give an error text, not an exception.
    for (auto [album, name] : std::vector<std::pair<std::string, std::string>>{
             {"../Escape", "a.jpg"}, {"Pictures", "../../a.jpg"}, {"", "a.jpg"}, {"Pictures", ""}}) {
        auto result = GallerySaver::SaveNow(Bytes("x"), album, name);
        EXPECT_FALSE(result.ok) << album << "/" << name;
        EXPECT_FALSE(result.error.empty());
    }
    // No callback is passed, so the log is the one place where this failure can show.
    GallerySaver::SaveImageToGallery(Bytes("x"), "..", "a.jpg");
    GallerySaver::WaitForPending();
    // Runs the posted work directly, without a whole frame.
    MainThread::RunPosted();
    EXPECT_TRUE(log.Contains("Picture not saved"));
}

TEST(UrlOpener, OpensWebAndMailLinksOnlyAndSaysOnceWhenUnset) {
    std::vector<std::string> opened;
    // Returning true reports the link as opened, so a false from Open in the table below comes
    // from its own check.
    UrlOpener::SetHandlerForTest([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/faq", true}, {"HTTP://example.org", true},
        {"mailto:help@example.org", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},    {"https://exa mple.org", false},
        {"sh -c reboot", false},           {"https://", false},
        {"market://details?id=x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
    }
    // Equals the number of allowed rows, so no refused address reached the handler.
    EXPECT_EQ(opened.size(), 3u);

    LogCapture log;
    EXPECT_FALSE(UrlOpener::Open("", "FAQ"));
    EXPECT_FALSE(UrlOpener::Open("", "FAQ"));
    EXPECT_EQ(log.Count("No address is set for FAQ"), 1);
    // The handler refers to the local `opened`, so it must be removed before this test returns.
    UrlOpener::SetHandlerForTest(nullptr);
}
