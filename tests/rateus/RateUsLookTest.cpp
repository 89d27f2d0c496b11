// The look of the rate prompt over the sub-menu and of the rate dialog over the main menu, written as PNGs
// to $CG_LOOK_DIR/rate-us/ (skipped without it) at three screen shapes, in English and Russian.

#include "RateUsTestSupport.h"

#include "platform/device/PlayerPrefs.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

using namespace RateUsTesting;

namespace {

struct Shape {
    int width, height;
};
constexpr Shape SHAPES[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};

std::filesystem::path LookDir() {
    auto path = std::filesystem::path(std::getenv("CG_LOOK_DIR")) / "rate-us";
    std::filesystem::create_directories(path);
    return path;
}

void Save(const Testing::Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Rate-us look written to %s\n", path.string().c_str());
}

} // namespace

TEST(RateUsLook, PromptOverTheSubMenuAndDialogOverTheMainMenu) {
    if (!std::getenv("CG_LOOK_DIR")) {
        GTEST_SKIP() << "set CG_LOOK_DIR to write the pictures";
    }
    for (const auto& shape : SHAPES) {
        const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
        for (const char* language : {"en", "ru"}) {
            Menus app(shape.width, shape.height);
            Localization::SetCurrentLanguage(language);
            RateUsPrefs::GamePlayed();
            app.Open("SubMenu");
            app.robot.StepSeconds(1.5);
            ASSERT_NE(app.Prompt(), nullptr);
            Save(app.robot, std::string("prompt-") + language + "-" + size);
            Engine::Reset();
        }
        Menus app(shape.width, shape.height);
        PlayerPrefs::SetInt("FirstGame", 1);
        app.Open("MainMenu");
        app.robot.StepSeconds(1.5);
        Save(app.robot, "dialog-en-" + size);
        Engine::Reset();
    }
}
