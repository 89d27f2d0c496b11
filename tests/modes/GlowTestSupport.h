#pragma once
// A glow scene on a page written by the test: figures of dots at chosen canvas points, found and touched by
// the robot at the screen points where the canvas shows them.

#include "app/BuildList.h"
#include "modes/glow/DotsAnimator.h"
#include "modes/glow/DotsPrefabInstantiater.h"
#include "modes/glow/DotsRemover.h"
#include "modes/glow/GlowColoringGameData.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/audio/AudioMixer.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/paint/CanvasController.h"
#include "platform/testing/Robot.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace GlowTest {

using namespace Platform;
using namespace Coloring1::PaintingZone::Glowing;

struct FigurePlan {
    std::string color = "Red";
    std::string wordSound = "letter_a";
    std::vector<std::vector<Vector2>> lines;
};

// Dots every `step` units along y = `y` from `fromX` to `toX`.
inline std::vector<Vector2> Row(float fromX, float toX, float step, float y = 0) {
    std::vector<Vector2> dots;
    for (float x = fromX; x <= toX + 0.01f; x += step) {
        dots.push_back({x, y});
    }
    return dots;
}

inline std::shared_ptr<Paint::PageConfig> MakeGlowPage(const std::string& id, const std::vector<FigurePlan>& figures) {
    nlohmann::json json = {{"kind", "glow"},         {"uniqueId", id},         {"name", id},
                           {"canvas", {2048, 2048}}, {"skills", {"Alphabet"}}, {"figures", nlohmann::json::array()}};
    for (const auto& figure : figures) {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& line : figure.lines) {
            nlohmann::json points = nlohmann::json::array();
            for (auto p : line) {
                points.push_back({p.x, p.y});
            }
            lines.push_back(points);
        }
        json["figures"].push_back({{"name", figure.wordSound},
                                   {"color", figure.color},
                                   {"word", figure.wordSound},
                                   {"wordSound", figure.wordSound},
                                   {"lines", lines}});
    }
    GlowColoringGameData::Register();
    std::string error;
    auto page = Paint::PageConfig::FromJson(json.dump(), std::filesystem::temp_directory_path(), error);
    EXPECT_TRUE(page) << error;
    return page;
}

inline DotsPrefabInstantiater* Figures() {
    return FindObjectOfType<DotsPrefabInstantiater>();
}
inline DotsRemover* Collector() {
    return FindObjectOfType<DotsRemover>();
}
inline DotsAnimator* Figure() {
    auto* figures = Figures();
    auto* figure = figures ? figures->LastPrefab() : nullptr;
    return figure && figure->ActiveInHierarchy() ? figure->GetComponent<DotsAnimator>() : nullptr;
}

inline Vector2 ScreenOf(Vector2 canvas) {
    auto& transform = FindObjectOfType<Paint::CanvasController>()->sceneObject().transform();
    return Testing::Robot::ScreenPointOf(transform.TransformPoint({canvas.x, canvas.y, 0}));
}

inline int VisibleDots() {
    int count = 0;
    if (auto* figure = Figure()) {
        for (const auto& dot : figure->UsedPoints()) {
            count += dot.Get() && dot.Get()->ActiveSelf() ? 1 : 0;
        }
    }
    return count;
}

// Opens the glow scene on `page` and waits until its first figure has placed its dots.
inline void OpenGlowScene(Testing::Robot& robot, std::shared_ptr<Paint::PageConfig> page) {
    PlayerPrefs::DeleteAll();
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = std::move(page);
    SceneManager::LoadScene("GlowColoring");
    for (int i = 0; i < 600; ++i) {
        robot.StepFrames(1);
        auto* controller = FindObjectOfType<Paint::CanvasController>();
        if (controller && controller->page() && !controller->IsOpening()) {
            break;
        }
    }
    robot.StepFrames(3); // the storage hands out the figures, the first one places its dots
}

} // namespace GlowTest
