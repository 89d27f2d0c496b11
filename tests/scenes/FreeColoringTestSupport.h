#pragma once
// A free-coloring scene on a real page in the headless engine, driven by the robot.

#include "app/BuildList.h"
#include "coloring/Tools/ScrollBrushSwitcher.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/paint/CanvasController.h"
#include "platform/paint/LineConfig.h"
#include "platform/paint/PageConfig.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace FreeColoringTest {

inline constexpr const char* PAGE = "animals/animals-bunny";

inline Platform::Paint::CanvasController* Controller() {
    return Platform::FindObjectOfType<Platform::Paint::CanvasController>();
}

// The page opens off the frame: frames run until it is on the canvas (in real time, however fast they go).
inline void WaitForPage(Platform::Testing::Robot& robot) {
    robot.StepFrames(1);
    for (int i = 0; i < 20000; ++i) {
        auto* controller = Controller();
        if (controller && !controller->IsOpening()) {
            return;
        }
        robot.StepFrames(1);
    }
    ADD_FAILURE() << "the page did not open";
}

// Opens the page in free coloring and lets the strips settle.
inline void OpenPage(Platform::Testing::Robot& robot, const std::string& scene = "FreeColoring",
                     const char* page = PAGE) {
    Platform::AudioMixer::Init(Platform::AudioMode::Silent); // clips load by name, plays are recorded
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = Platform::Paint::PageConfig::Load(page);
    ASSERT_TRUE(Coloring1::Common::AppData::SelectedPageConfig);
    Platform::SceneManager::LoadScene(scene);
    WaitForPage(robot);
    robot.StepSeconds(0.5);
}

inline Platform::Paint::LineConfig* Line() {
    return Platform::FindObjectOfType<Platform::Paint::LineConfig>();
}

inline Platform::Vector2 At(const std::string& ui) {
    Platform::Vector2 point;
    EXPECT_TRUE(Platform::Testing::Robot::ScreenPointOfUi(ui, point)) << ui;
    return point;
}

// The strip in front: the last child of "Strips".
inline std::string FrontStrip() {
    auto* switcher = Platform::FindObjectOfType<Coloring1::Coloring::Tools::ScrollPanel::ScrollBrushSwitcher>();
    if (!switcher || switcher->sceneObject().ChildCount() == 0) {
        return {};
    }
    auto& strips = switcher->sceneObject();
    return strips.GetChild(strips.ChildCount() - 1)->Name();
}

inline bool SameColor(Platform::Color a, Platform::Color b) {
    return std::fabs(a.r - b.r) < 0.01f && std::fabs(a.g - b.g) < 0.01f && std::fabs(a.b - b.b) < 0.01f;
}

} // namespace FreeColoringTest
