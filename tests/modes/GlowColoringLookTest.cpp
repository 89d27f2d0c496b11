// The look of glow tracing, written as PNGs to $CG_LOOK_DIR/glow/ at three screen
// shapes, to be judged by eye (skipped without CG_LOOK_DIR): a letter's dots pulsing, a stroke half traced with the
// finger still down, the ring and stars of a finished figure, and a page of three figures between two of them.

#include "GlowTestSupport.h"

#include "platform/core/Engine.h"
#include "platform/core/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace GlowTest;
using Platform::Testing::Robot;

namespace {

std::filesystem::path LookDir() {
    auto path = std::filesystem::path(std::getenv("CG_LOOK_DIR")) / "glow";
    std::filesystem::create_directories(path);
    return path;
}

void Save(const Robot& robot, const std::string& name) {
    auto path = LookDir() / (name + ".png");
    ASSERT_TRUE(robot.SaveFrame(path));
    std::printf("Glow look written to %s\n", path.string().c_str());
}

std::vector<std::vector<Vector2>> StrokesOf(const std::string& page) {
    std::ifstream in(Paths::AssetsPath() / "pages" / (page + ".json"));
    auto json = nlohmann::json::parse(in);
    std::vector<std::vector<Vector2>> strokes;
    for (const auto& line : json["figures"][0]["lines"]) {
        auto& stroke = strokes.emplace_back();
        for (const auto& p : line) {
            stroke.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    return strokes;
}

// Down at the first dot, along the dots (two frames each), up unless `hold`.
void Trace(Robot& robot, const std::vector<Vector2>& dots, std::size_t count, bool hold = false) {
    robot.TouchDown(ScreenOf(dots.front()));
    robot.StepFrames(2);
    for (std::size_t i = 1; i < count && i < dots.size(); ++i) {
        robot.TouchMove(ScreenOf(dots[i]));
        robot.StepFrames(2);
    }
    if (!hold) {
        robot.TouchUp(ScreenOf(dots[std::min(count, dots.size()) - 1]));
        robot.StepFrames(2);
    }
}

} // namespace

TEST(GlowColoringLook, PulsingHalfTracedAndRewardAtThreeShapes) {
    if (!std::getenv("CG_LOOK_DIR")) {
        GTEST_SKIP() << "set CG_LOOK_DIR to write the pictures";
    }
    const std::pair<int, int> shapes[] = {{1920, 1080}, {2340, 1080}, {1440, 1080}};
    auto strokes = StrokesOf("alphabet/alphabet-a");
    for (auto [width, height] : shapes) {
        std::string shape = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(shape);
        Robot robot(width, height);
        GlowColoringGameData::Register();
        OpenGlowScene(robot, Paint::PageConfig::Load("alphabet/alphabet-a"));
        ASSERT_NE(Figure(), nullptr);
        robot.StepSeconds(1.3); // the wave is at the third dot
        Save(robot, shape + "-pulsing");

        Trace(robot, strokes[0], strokes[0].size() / 2, true);
        Save(robot, shape + "-half-traced");
        robot.TouchUp(ScreenOf(strokes[0][strokes[0].size() / 2 - 1]));
        robot.StepFrames(2);

        Trace(robot, strokes[0], strokes[0].size());
        Trace(robot, strokes[1], strokes[1].size());
        Trace(robot, strokes[2], strokes[2].size());
        robot.StepSeconds(0.2);
        Save(robot, shape + "-reward");
        Engine::Reset();
    }
}

TEST(GlowColoringLook, AThreeFigurePageBetweenTwoFigures) {
    if (!std::getenv("CG_LOOK_DIR")) {
        GTEST_SKIP() << "set CG_LOOK_DIR to write the pictures";
    }
    // "1 2 3" from the shipped digits.
    std::vector<FigurePlan> figures;
    for (const char* page : {"numbers/numbers-1", "numbers/numbers-2", "numbers/numbers-3"}) {
        std::ifstream in(Paths::AssetsPath() / "pages" / (std::string(page) + ".json"));
        auto figure = nlohmann::json::parse(in)["figures"][0];
        FigurePlan plan;
        plan.color = figure["color"];
        plan.wordSound = figure["wordSound"];
        for (const auto& line : figure["lines"]) {
            auto& stroke = plan.lines.emplace_back();
            for (const auto& p : line) {
                stroke.push_back({p[0].get<float>(), p[1].get<float>()});
            }
        }
        figures.push_back(std::move(plan));
    }
    Robot robot(1920, 1080);
    OpenGlowScene(robot, MakeGlowPage("test-glow-one-two-three", figures));
    for (const auto& stroke : figures[0].lines) {
        Trace(robot, stroke, stroke.size());
    }
    robot.StepSeconds(0.3);
    Save(robot, "1920x1080-sequence-first-done");
    robot.StepSeconds(1.5); // the name is spoken; the second figure comes
    Save(robot, "1920x1080-sequence-second");
}
