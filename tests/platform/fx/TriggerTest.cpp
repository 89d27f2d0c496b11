/*
 * Runs trigger contacts through whole engine frames and compares what a listener heard with an
 * exact list of lines. A test places dots and one finger, moves or hides them, and steps frames;
 * the engine then calls the listener, which appends to the fixture's journal. Where the finger was
 * in the last frame matters too, because a move is swept along its path unless ResetPath is called
 * first. The last test needs no scene and asks the overlap function about hand-made shapes.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/fx/Collider2D.h"
#include "platform/fx/Physics2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Platform;

namespace {

struct Journal {
    std::vector<std::string> lines;
};

class Listener : public Component, public TriggerListener2D {
public:
    Journal* journal = nullptr;
    bool hideOnEnter = false;

    void OnTriggerEnter2D(Collider2D& other) override {
        Write("enter", other);
        if (hideOnEnter) {
            other.sceneObject().SetActive(false);
        }
    }
    void OnTriggerExit2D(Collider2D& other) override { Write("exit", other); }

private:
    // Builds lines such as "Finger enter Dot". The other object's name is read during the
    // callback, so it must still be reachable on an exit caused by hiding or destroying it.
    void Write(const char* what, Collider2D& other) {
        journal->lines.push_back(sceneObject().Name() + " " + what + " " + other.sceneObject().Name());
    }
};

class TriggerTest : public testing::Test {
protected:
    // Runs before the fixture's members are destroyed, so the raw journal pointers held by
    // listeners stay valid up to the reset.
    void TearDown() override { Engine::Reset(); }

    SceneObject* Dot(const std::string& name, Vector2 at, float radius = 10) {
        auto* dot = SceneObject::Create(name);
        dot->transform().SetPosition(at);
        dot->AddComponent<CircleCollider2D>()->radius = radius;
        return dot;
    }

    Listener* Finger(Vector2 at, bool hideOnEnter = false) {
        auto* finger = SceneObject::Create("Finger");
        // Inactive while it is put together, so that no callback can find the journal pointer
        // still null or the radius unset.
        finger->SetActive(false);
        finger->transform().SetPosition(at);
        finger->AddComponent<CircleCollider2D>()->radius = 20;
        finger->AddComponent<Rigidbody2D>();
        auto* listener = finger->AddComponent<Listener>();
        listener->journal = &journal;
        listener->hideOnEnter = hideOnEnter;
        finger->SetActive(true);
        return listener;
    }

    Journal journal;
};

} // namespace

TEST_F(TriggerTest, EnterOnceWhileInsideThenExitWhenLeaving) {
    Dot("Dot", {100, 0});
    auto* finger = Finger({0, 0});
    Engine::StepFrames(1);
    EXPECT_TRUE(journal.lines.empty());

    // About 7 units from the dot, well under the summed radii of 20 + 10 = 30. Three frames inside
    // must still give a single enter.
    finger->transform().SetPosition({95, 5});
    Engine::StepFrames(3);
    finger->transform().SetPosition({400, 0});
    finger->sceneObject().GetComponent<Rigidbody2D>()->ResetPath();
    Engine::StepFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Finger enter Dot", "Finger exit Dot"}));
}

TEST_F(TriggerTest, FastMoveCollectsEveryDotOnItsPathButAJumpCollectsNone) {
    for (int i = 0; i < 10; ++i) {
        Dot("Dot" + std::to_string(i), {100.0f + 100.0f * static_cast<float>(i), 200});
    }
    auto* finger = Finger({0, 200}, true);
    Engine::StepFrames(1);
    // Both ends are clear of the dots: the start is 100 from the first, the end 200 from the last,
    // and contact needs 30. Ten enters can therefore come only from the path between them.
    finger->transform().SetPosition({1200, 200}); // one frame across all ten
    Engine::StepFrames(1);
    // Counts enters alone, since the listener hides each dot and exits may be in the journal as
    // well.
    auto entered = std::count_if(journal.lines.begin(), journal.lines.end(),
                                 [](const std::string& line) { return line.find(" enter ") != std::string::npos; });
    EXPECT_EQ(entered, 10);

    journal.lines.clear();
    for (int i = 0; i < 10; ++i) {
        Dot("Low" + std::to_string(i), {100.0f + 100.0f * static_cast<float>(i), -200});
    }
    // The landing place is 100 from the nearest new dot, so the end position touches nothing by
    // itself.
    finger->transform().SetPosition({0, -200});
    finger->sceneObject().GetComponent<Rigidbody2D>()->ResetPath();
    Engine::StepFrames(1);
    EXPECT_TRUE(journal.lines.empty()) << "the jump to a new finger position sweeps nothing";
}

TEST_F(TriggerTest, HidingOrDestroyingWhileInsideReportsExitOnce) {
    auto* a = Dot("A", {0, 0});
    auto* b = Dot("B", {10, 0});
    Finger({5, 0});
    Engine::StepFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Finger enter A", "Finger enter B"}));

    // Two ways to vanish without moving, both of which must end in an exit.
    a->SetActive(false);
    Destroy(b);
    Engine::StepFrames(2);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"Finger enter A", "Finger enter B", "Finger exit A", "Finger exit B"}));
    EXPECT_EQ(Physics2D::ContactCount(), 0u);
}

TEST_F(TriggerTest, ListenerThatHidesTheDotCountsItOnce) {
    Dot("Dot", {0, 0});
    Finger({0, 0}, true);
    Engine::StepFrames(5);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"Finger enter Dot", "Finger exit Dot"}));
}

TEST(Physics2D, ShapeOverlaps) {
    auto circle = [](Vector2 c, float r) {
        ColliderShape s;
        s.center = c;
        s.radius = r;
        s.boundsMin = c - Vector2{r, r};
        s.boundsMax = c + Vector2{r, r};
        return s;
    };
    auto box = [](Vector2 c, Vector2 half, float angle) {
        ColliderShape s;
        s.kind = ColliderShape::Kind::Box;
        s.center = c;
        s.halfExtents = half;
        s.angle = angle;
        // The half diagonal covers the box at any angle: half extents {1, 1} give about 1.41. The
        // bounds are thus often larger than the box itself.
        float reach = half.Magnitude();
        s.boundsMin = c - Vector2{reach, reach};
        s.boundsMax = c + Vector2{reach, reach};
        return s;
    };
    struct Case {
        const char* name;
        ColliderShape a;
        ColliderShape b;
        bool overlap;
    };
    const float quarter = 0.78539816f;
    // Touching counts as overlap: centers 2 apart with radii 1 + 1. The circle at the corner is
    // about 0.85 from (1, 1), within its radius. In the rotated corner case and the parallel one
    // the bounds do overlap, so a bounds check alone would give the wrong answer.
    const Case cases[] = {
        {"touching circles", circle({0, 0}, 1), circle({2, 0}, 1), true},
        {"apart circles", circle({0, 0}, 1), circle({2.1f, 0}, 1), false},
        {"circle at box corner", circle({1.6f, 1.6f}, 1), box({0, 0}, {1, 1}, 0), true},
        {"circle off rotated box corner", circle({1.6f, 1.6f}, 0.2f), box({0, 0}, {1, 1}, quarter), false},
        {"rotated boxes crossing", box({0, 0}, {2, 0.2f}, quarter), box({0, 0}, {2, 0.2f}, -quarter), true},
        {"parallel boxes apart", box({0, 0}, {2, 0.2f}, 0), box({0, 1}, {2, 0.2f}, 0), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Physics2D::Overlap(c.a, c.b), c.overlap) << c.name;
        // The shapes may differ in kind, so the answer must not depend on which comes first.
        EXPECT_EQ(Physics2D::Overlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
    }
}
