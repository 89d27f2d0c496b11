/*
 * Shows the rate dialog once for each way out and checks the result handed to the callback. A
 * Robot steps frames and taps buttons or presses back, so the dialog runs through the normal frame
 * loop and never blocks it. A handler in place of the real URL opener records which links are
 * opened.
 */
#include "platform/device/RateDialog.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

using namespace Platform;

TEST(RateDialog, EachButtonClosesWithItsResultWhileFramesGoOn) {
    Testing::Robot robot(960, 540);
    std::vector<std::string> opened;
    UrlOpener::SetHandlerForTest([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    struct Case {
        const char* button; // nullptr: the back key
        RateDialogResult result;
    };
    const Case cases[] = {
        {"Rate Button", RateDialogResult::RATED},
        {"Later Button", RateDialogResult::REMIND},
        {"Decline Button", RateDialogResult::DECLINED},
        {nullptr, RateDialogResult::CLOSED},
    };
    for (const auto& c : cases) {
        std::optional<RateDialogResult> result;
        RateDialogText text;
        text.storeUrl = "https://example.org/store/crayon-garden";
        ASSERT_NE(RateDialog::Show(text, [&](RateDialogResult r) { result = r; }), nullptr);
        EXPECT_EQ(RateDialog::Show(text, {}), nullptr) << "one dialog at a time";
        auto frame = Time::frameCount();
        robot.StepFrames(3);
        EXPECT_EQ(Time::frameCount(), frame + 3) << "frames go on under the dialog";
        EXPECT_TRUE(robot.FindVisibleText("Enjoying Crayon Garden?"));
        // With CG_LOOK_DIR set, the back key case saves a picture to look at; without it no
        // picture is written.
        if (const char* look = std::getenv("CG_LOOK_DIR"); look && !c.button) {
            robot.SaveFrame(std::filesystem::path(look) / "rate-dialog.png");
        }
        if (c.button) {
            ASSERT_TRUE(robot.TapUi(c.button)) << c.button;
        } else {
            robot.PressBack();
        }
        // The result is read only after two more frames, which give the tap or key time to take
        // effect.
        robot.StepFrames(2);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(*result, c.result);
        EXPECT_FALSE(RateDialog::IsOpen());
    }
    // Four dialogs, one link: only the rate button opens the store.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/store/crayon-garden"});
    // The handler refers to the local vector, so it has to go before the vector does.
    UrlOpener::SetHandlerForTest(nullptr);
}
