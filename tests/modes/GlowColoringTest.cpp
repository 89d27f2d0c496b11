// Glow tracing in its scene: dots collected once each, a clear bringing a figure back, figures following
// their spoken names, the end of the page, and the glow sprite on the drawing point.

#include "GlowTestSupport.h"

#include "modes/glow/DrawingParticlesEffect.h"
#include "modes/glow/GlowFigurePrefab.h"

#include "audio/VoiceLibrary.h"
#include "shell/AppSignals.h"
#include "shell/Messaging/Signals.h"
#include "shell/SceneFlow/CategoryData.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/fx/LineRenderer.h"
#include "platform/paint/CanvasInput.h"
#include "platform/paint/LineConfig.h"
#include "platform/render/SpriteRenderer.h"

#include <cmath>

using namespace GlowTest;
using namespace Coloring1::PaintingZone::SignalEvents;
using Platform::Testing::Robot;

namespace {

// Counts the signals of one type and notes the game time of each; the generic lambda takes
// whatever arguments the signal carries and drops them. The slot captures `this`, so a Counter has
// to stay where it was built. `count` and `times` are declared before `connection`, so they exist
// before the slot can run.
template <typename Signal> struct Counter {
    int count = 0;
    std::vector<double> times;
    ScopedConnection connection = ::Messaging::Signals::Get<Signal>().Connect([this](auto&&...) {
        ++count;
        times.push_back(Time::time());
    });
};

// Notes each figure's end by the clip that LevelEndSignal carries. A null clip is kept as an empty
// name, so the size of `names` still counts the ends.
struct SpokenNames {
    std::vector<std::string> names;
    std::vector<double> times;
    ScopedConnection connection =
        ::Messaging::Signals::Get<LevelEndSignal>().Connect([this](std::shared_ptr<AudioClip> clip) {
            names.push_back(clip ? clip->name() : "");
            times.push_back(Time::time());
        });
};

// Reads the record of the silent mixer, which OpenGlowScene switches on. The match is by
// substring, so a short name also counts longer names that contain it.
int Played(const std::string& clip) {
    int count = 0;
    for (const auto& record : AudioMixer::Silent()->Played()) {
        count += record.clip.find(clip) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

TEST(GlowColoring, AFigureIsDoneAfterEachOfItsDotsOnceAndAClearBringsThemAllBack) {
    Robot robot(960, 540);
    // Dots 200 units apart: a tap on one touches no other.
    OpenGlowScene(robot, MakeGlowPage("test-glow-count", {{"Red", "letter_a", {Row(-400, 400, 200)}},
                                                          {"Blue", "letter_b", {Row(-400, 400, 400)}}}));
    ASSERT_NE(Figure(), nullptr);
    EXPECT_EQ(Figure()->Quantity(), 5);
    EXPECT_EQ(Collector()->Quantity(), 5);
    // Both listeners are connected after the scene has opened, so they hear only what the taps
    // below cause.
    Counter<Coloring1::Utils::Particles::ParticleShowSignal> rewards;
    SpokenNames spoken;

    robot.Tap(ScreenOf({-400, 0}));
    // The same dot again: two different dots out of five leave 3, where counting every tap would
    // leave 2.
    robot.Tap(ScreenOf({-400, 0}));
    robot.Tap(ScreenOf({-200, 0}));
    EXPECT_EQ(Collector()->Quantity(), 3) << "a hidden dot counts once";
    EXPECT_EQ(VisibleDots(), 3);

    ASSERT_TRUE(robot.TapUi("Clear Button"));
    robot.StepFrames(2);
    EXPECT_EQ(VisibleDots(), 5) << "the clear brings every dot back";
    EXPECT_EQ(Collector()->Quantity(), 5) << "and asks for all of them again";

    // Four of the five dots, starting with the two already taken before the clear. Had the clear
    // left the count at 3, the third tap here would end the figure and the check for no spoken
    // name would fail.
    for (float x : {-400.0f, -200.0f, 0.0f, 200.0f}) {
        robot.Tap(ScreenOf({x, 0}));
    }
    EXPECT_EQ(spoken.names.size(), 0u);
    robot.Tap(ScreenOf({400, 0}));
    ASSERT_EQ(spoken.names.size(), 1u) << "the fifth dot of five ends the figure";
    EXPECT_EQ(rewards.count, 1);
    // The figure is still the first one here, since the next waits for the spoken name to end.
    ASSERT_NE(Figure(), nullptr);
    for (auto* guide : Figure()->_lines) {
        EXPECT_FALSE(guide->enabled()) << "a traced figure shows only what was drawn";
    }
    robot.Tap(ScreenOf({400, 0}));
    EXPECT_EQ(spoken.names.size(), 1u) << "a done figure ends once";
}

TEST(GlowColoring, ThreeFiguresFollowTheirSpokenNamesAndThePageEndsOnce) {
    Robot robot(960, 540);
    LogCapture log;
    // The second figure keeps the brush (Default); the third has the first one's color, which is said again.
    OpenGlowScene(robot, MakeGlowPage("test-glow-three", {{"Green", "digit_1", {Row(-200, 200, 200)}},
                                                          {"Default", "digit_2", {Row(-200, 200, 200)}},
                                                          {"Green", "digit_3", {Row(-200, 200, 200)}}}));
    Counter<GameEndSignal> gameEnds;
    Counter<GameAutomaticEndingSignal> pageEndings;
    SpokenNames spoken;
    auto* lineConfig = FindObjectOfType<Paint::LineConfig>();
    ASSERT_NE(lineConfig, nullptr);
    Color green = lineConfig->color();
    EXPECT_GT(green.g, green.r) << "the first figure switched the brush to green";
    // The color was announced while the scene opened, before the listeners above were connected,
    // so it is read from the mixer's record.
    EXPECT_EQ(Played("color_green"), 1) << "and said so";

    for (int figure = 0; figure < 3; ++figure) {
        SCOPED_TRACE(figure);
        // Kept to tell by pointer whether a new figure has taken the place of this one.
        SceneObject* shown = Figures()->LastPrefab();
        // The drag starts and ends 100 units outside the row, so one stroke passes the dots at
        // -200, 0 and 200.
        robot.Drag({ScreenOf({-300, 0}), ScreenOf({0, 0}), ScreenOf({300, 0})});
        ASSERT_EQ(spoken.names.size(), static_cast<std::size_t>(figure + 1));
        auto clip = Coloring1::Common::Audio::VoiceLibrary::Get("digit_" + std::to_string(figure + 1));
        ASSERT_TRUE(clip);
        EXPECT_EQ(spoken.names.back(), clip->name());
        // The next figure waits for the end of the name.
        robot.StepSeconds(clip->length() - 0.1);
        // This is 0.1 s before the clip ends; the 0.2 s step below lands 0.1 s after it. The page
        // end is held back in the same way after the third figure.
        EXPECT_EQ(Figures()->LastPrefab(), shown);
        EXPECT_EQ(gameEnds.count, 0);
        robot.StepSeconds(0.2);
        // The third figure has no successor, so only the first two rounds expect a new one with
        // its own 3 dots.
        if (figure < 2) {
            EXPECT_NE(Figures()->LastPrefab(), shown);
            EXPECT_EQ(Collector()->Quantity(), 3);
        }
        if (figure == 1) {
            EXPECT_EQ(lineConfig->color(), green) << "a Default figure left the brush";
        }
    }
    // The mixer's record covers the whole test: once for the first figure at opening, once more
    // for the third.
    EXPECT_EQ(Played("color_green"), 2) << "said again though its toggle was on";
    EXPECT_EQ(gameEnds.count, 1);
    EXPECT_EQ(pageEndings.count, 1);
    // Lets the page ending go on for a while, then sends by hand a completion that no figure
    // stands behind.
    Engine::Step(0.5);
    ::Messaging::Signals::Get<LevelCompleteSignal>().Dispatch();
    EXPECT_EQ(gameEnds.count, 1) << "a late completion after the end is ignored";
    EXPECT_EQ(pageEndings.count, 1);
    EXPECT_FALSE(log.Contains("Exception"));
}

TEST(GlowColoring, PagesWithoutFiguresEndAtOnceAndOtherKindsShowNothing) {
    struct Case {
        const char* name;
        // A function rather than a page, so that the page is made inside its own case, when the
        // log capture is already running.
        std::function<std::shared_ptr<Paint::PageConfig>()> page;
        int gameEnds;
        // Text the log must contain, or null when the case checks for none.
        const char* line;
    };
    const Case cases[] = {
        {"no figures", [] { return MakeGlowPage("test-glow-empty", {}); }, 1, nullptr},
        {"an empty figure",
         [] {
             return MakeGlowPage("test-glow-nodots", {{"Red", "", {}}});
         },
         1, "has no dots"},
        {"not a glow page", [] { return Paint::PageConfig::Load("animals/animals-bunny"); }, 0,
         "\"animals-bunny\" (kind \"coloring\") is not a glow page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Connected before the scene opens, unlike in the other tests, because a page without dots
        // can end while OpenGlowScene is still stepping frames.
        Counter<GameEndSignal> gameEnds;
        Counter<GameAutomaticEndingSignal> pageEndings;
        Robot robot(960, 540);
        OpenGlowScene(robot, c.page());
        robot.StepSeconds(1); // an empty figure is done at once and waits half a second for its silent name
        EXPECT_EQ(gameEnds.count, c.gameEnds);
        EXPECT_EQ(pageEndings.count, c.gameEnds);
        if (c.line) {
            EXPECT_TRUE(log.Contains(c.line));
        }
        EXPECT_EQ(VisibleDots(), 0);
        EXPECT_FALSE(log.Contains("Exception"));
        Engine::Reset();
    }
}

TEST(GlowColoring, ACrossingStrokeCollectsEveryDotItPassedAndANewTouchCollectsNothingOnTheWay) {
    Robot robot(960, 540);
    OpenGlowScene(robot, MakeGlowPage("test-glow-sweep", {{"Red", "letter_a", {Row(-400, 400, 100)}},
                                                          {"Red", "letter_b", {Row(-400, 400, 100)}}}));
    ASSERT_EQ(Collector()->Quantity(), 9);
    // One touch ends left of the row, the next begins right of it: the jump between them is no stroke.
    robot.Tap(ScreenOf({-700, 0}));
    // If the two touches were joined into one stroke, it would run from -700 to 700 through all
    // nine dots.
    robot.Tap(ScreenOf({700, 0}));
    EXPECT_EQ(Collector()->Quantity(), 9);

    // Across the whole row in one frame's move.
    SpokenNames spoken;
    // Neither end of the move lies on a dot, so the dots are found only if the whole segment
    // between two touch positions is tested.
    robot.Drag({ScreenOf({-700, 0}), ScreenOf({700, 0})});
    EXPECT_EQ(Collector()->Quantity(), 0);
    EXPECT_EQ(spoken.names.size(), 1u);
}

TEST(GlowColoring, DotWaveGrowsEachDotInTurnAndPausesBeforeItStartsOver) {
    // Two dots on the first line and one on the second: the wave runs over them as one sequence,
    // so the dot at x = 200 is the third.
    GlowFigure figure;
    figure.lines = {{{-200, 0, 0}, {0, 0, 0}}, {{200, 0, 0}}};
    auto* object = Instantiate(RegisterFigurePrefab("Test Wave", figure));
    Engine::Step(1.0 / 60); // Start places the dots
    auto* animator = object->GetComponent<DotsAnimator>();
    ASSERT_EQ(animator->UsedPoints().size(), 3u);
    // Takes an index from 0, while the samples number the dots from 1.
    auto scaleOf = [&](int k) { return animator->UsedPoints()[k].Get()->transform().LocalScale().x; };
    // Dot k (from 1) grows in [0.5 (k - 1), 0.5 k] and shrinks in the next half second; 2 s of wave, 1 s of pause.
    struct Sample {
        double at;
        int dot;
        float scale;
    };
    // A cycle lasts 3 s, so t = 3.5 is 0.5 s into the second wave and dot 1 is at its peak again.
    // At t = 1.0 dot 1 is back to 1.0 just as dot 2 reaches 1.5; at t = 0.4 dot 2 has not begun.
    const Sample samples[] = {{0.4, 2, 1.0f}, {0.5, 1, 1.5f}, {1.0, 1, 1.0f}, {1.0, 2, 1.5f}, {1.5, 3, 1.5f},
                              {2.0, 3, 1.0f}, {2.5, 1, 1.0f}, {2.9, 1, 1.0f}, {3.5, 1, 1.5f}, {4.0, 2, 1.5f}};
    // The step that ran Start has already used one frame, so the first sample steps 0.4 - 1/60 s.
    double now = 1.0 / 60;
    for (const auto& s : samples) {
        // Two samples share t = 1.0; the second reads the same moment without another step.
        if (s.at > now) {
            Engine::Step(s.at - now);
            now = s.at;
        }
        SCOPED_TRACE(testing::Message() << "t=" << s.at << " dot " << s.dot);
        // The scale changes by 0.5 in half a second, on average 1 per second, so 0.04 allows a
        // little over two frames of 1/60 s.
        EXPECT_NEAR(scaleOf(s.dot - 1), s.scale, 0.04f);
    }
}

TEST(GlowColoring, TheGlowSpriteFollowsTheDrawingPointOnlyOverThePageColumns) {
    auto* input = SceneObject::Create("Input")->AddComponent<Paint::CanvasInput>();
    auto* shineObject = SceneObject::Create("Glow Sprite");
    auto* shine = shineObject->AddComponent<SpriteRenderer>();
    // Hidden at first, so the first point passes only if the effect itself shows the sprite.
    shineObject->SetActive(false);
    auto* effect = SceneObject::Create("Effect")->AddComponent<DrawingParticlesEffect>();
    // Switched off while its fields are filled, so that enabling it finds both the sprite and the
    // input in place.
    effect->SetEnabled(false);
    effect->_shiningImage = shine;
    effect->_canvasInput = input;
    effect->SetEnabled(true);
    struct Point {
        Vector2 at;
        bool shown;
    };
    // Only x decides: 1024 is still inside and 1024.5 is not, while y = 5000 is shown though it is
    // far above the page.
    const Point points[] = {{{0, 0}, true},      {{1024, 0}, true},   {{1024.5f, 0}, false},  {{-1024, -30}, true},
                            {{-1100, 0}, false}, {{300, 5000}, true}, {{2000, -5000}, false}, {{-5, 1023}, true}};
    for (const auto& p : points) {
        SCOPED_TRACE(testing::Message() << p.at.x << ", " << p.at.y);
        input->OnDrawing.Invoke(p.at);
        EXPECT_EQ(shineObject->ActiveSelf(), p.shown);
        if (p.shown) {
            // x and y follow the drawing point unchanged; z stays at 90.
            EXPECT_EQ(shineObject->transform().LocalPosition(), (Vector3{p.at.x, p.at.y, 90}));
        }
    }
    // The last point above left the sprite showing, so it is this signal that hides it.
    input->OnDrawEnd.Invoke({0, 0});
    EXPECT_FALSE(shineObject->ActiveSelf()) << "hidden when the stroke ends";
}

TEST(GlowColoring, AGlowPageOpensBlankThoughItsLastVisitWasSaved) {
    // One page object serves both visits, so the second opens under the id the first was saved
    // with.
    auto page = MakeGlowPage("test-glow-revisit", {{"Yellow", "", {Row(-200, 200, 200)}}});
    Vector2 painted, blank;
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        Robot robot(960, 540);
        OpenGlowScene(robot, page);
        painted = ScreenOf({0, 600});
        blank = ScreenOf({0, -600});
        if (visit == 0) {
            robot.Drag({ScreenOf({-500, 600}), painted, ScreenOf({500, 600})}); // a stroke away from the dots
            robot.Drag({ScreenOf({-300, 0}), ScreenOf({300, 0})});              // the figure: the page ends
            robot.StepSeconds(1);
            // The stroke is compared with a spot nobody drew on, so the test depends on no
            // particular color.
            Color32 stroke = robot.ReadPixel(static_cast<int>(painted.x), static_cast<int>(painted.y));
            Color32 paper = robot.ReadPixel(static_cast<int>(blank.x), static_cast<int>(blank.y));
            EXPECT_NE(stroke, paper) << "the stroke is there to be saved";
            robot.StepSeconds(2.5); // the ending saves the page and goes back to the pictures
        } else {
            robot.StepFrames(2);
            Color32 stroke = robot.ReadPixel(static_cast<int>(painted.x), static_cast<int>(painted.y));
            Color32 paper = robot.ReadPixel(static_cast<int>(blank.x), static_cast<int>(blank.y));
            // The same two spots must now look alike, and the three dots collected last time are
            // waiting again.
            EXPECT_EQ(stroke, paper) << "the saved stroke is not shown again";
            EXPECT_EQ(VisibleDots(), 3);
            EXPECT_EQ(Collector()->Quantity(), 3);
        }
        Engine::Reset();
    }
}

TEST(GlowColoring, AGlowPageNamedAtStartOpensWithItsFigure) {
    // As main() does: the page is read before the scenes are registered.
    ASSERT_TRUE(App::OpenPageAfterSplash("alphabet/alphabet-a"));
    Robot robot(960, 540);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene(0);
    robot.StepSeconds(3.5);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "GlowColoring");
    // Waits up to 600 frames for the dots, as the scene may be active before its figure is placed;
    // if none come, the count below fails.
    for (int i = 0; i < 600 && VisibleDots() == 0; ++i) {
        robot.StepFrames(1);
    }
    EXPECT_EQ(VisibleDots(), 39) << "16 + 16 + 7 dots of the A";
}

TEST(GlowColoring, APageNamedAtStartEndsAmongItsOwnCategorysPictures) {
    using Coloring1::Menu::CategoryData;
    using Coloring1::Menu::CategoryType;
    // Set to a category other than the page's own, so that the change to Numbers can be seen.
    CategoryData::categoryType = CategoryType::Animals; // the category chosen last
    ASSERT_TRUE(App::OpenPageAfterSplash("numbers/numbers-1"));
    Robot robot(960, 540);
    AudioMixer::Init(AudioMode::Silent);
    App::RegisterScenes();
    SceneManager::LoadScene(0);
    robot.StepSeconds(3.5);
    ASSERT_EQ(SceneManager::GetActiveScene()->Name(), "GlowColoring");
    EXPECT_EQ(CategoryData::categoryType, CategoryType::Numbers);

    ::Messaging::Signals::Get<GameEndSignal>().Dispatch(); // the last figure traced
    // Stops at the first frame in SubMenu. If 2000 frames are not enough, the check after the loop
    // fails instead of the test hanging.
    for (int i = 0; i < 2000 && SceneManager::GetActiveScene()->Name() != "SubMenu"; ++i) {
        robot.StepFrames(1);
    }
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "SubMenu");
    EXPECT_EQ(CategoryData::categoryType, CategoryType::Numbers);
    // The category outlives the scene, so it is left at Animals for whatever runs next.
    CategoryData::categoryType = CategoryType::Animals;
}
