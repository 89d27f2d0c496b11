/*
 * Plays the particle scene through the robot, from tapped color toggles to painted pixels. Each
 * tap acts on the one line object that the test keeps a pointer to, so the line's brush, scale and
 * color tell which toggle spoke last. A drag at the end shows that this setup leaves marks on the
 * page.
 */
#include "scenes/FreeColoringTestSupport.h"

#include "modes/particle/ParticleBrushTool.h"

#include "shell/SceneFlow/AppData.h"

#include "platform/paint/Brush.h"
#include "platform/ui/Toggle.h"

using namespace Platform;
using namespace FreeColoringTest;
using Platform::Testing::Robot;

TEST(ParticlePainting, TheLastToggleSwitchedOnWinsAtHalfScaleAndOffChangesNothing) {
    Robot robot(1920, 1080);
    App::RegisterScenes();
    Coloring1::Common::AppData::SelectedPageConfig = nullptr;
    SceneManager::LoadScene("ParticlePainting");
    WaitForPage(robot);
    robot.StepSeconds(0.3);
    ASSERT_EQ(Controller()->page()->UniqueId(), "sparkle-animals");

    ASSERT_TRUE(robot.TapUi("Particle Color 3"));
    ASSERT_TRUE(robot.TapUi("Particle Color 6"));
    auto* line = Line();
    EXPECT_EQ(line->brush()->name(), "Particles");
    EXPECT_FLOAT_EQ(line->scale(), 0.5f);
    Color sixth = line->color();

    // Switching a toggle off by code (the group would not let a tap do it) leaves the line as it is.
    auto* third = FindObjectOfType<Coloring1::Modes::Particle::ParticleBrushTool>();
    ASSERT_NE(third, nullptr);
    // The color and scale taken after the second tap are the reference: passing false must leave
    // both untouched.
    third->ChangeLineConfigPropertyOnClickBrush(false);
    EXPECT_EQ(line->color(), sixth);
    EXPECT_FLOAT_EQ(line->scale(), 0.5f);

    // Sparkles paint.
    Color32 before = robot.ReadPixel(700, 560);
    std::vector<Vector2> path;
    // Eleven points run from x = 600 to x = 800 at y = 560; the sixth, 600 + 20 * 5 = 700, is the
    // pixel read before and after.
    for (int i = 0; i <= 10; ++i) {
        path.push_back({600.0f + 20 * static_cast<float>(i), 560});
    }
    robot.Drag(path);
    robot.StepFrames(2);
    EXPECT_NE(robot.ReadPixel(700, 560), before);
}
