/*
 * Verifies when component callbacks run, by comparing a journal of tagged lines with the exact
 * sequence expected. Recorder components write to the journal as objects are activated, stepped
 * through frames and destroyed, and small local components throw, spawn or destroy in the middle
 * of a frame. Awake and OnEnable come with activation, Start waits for a frame, and destruction
 * waits for the end of one. The fixture holds the journal and resets the engine after each test,
 * while the objects that point to it still have a valid target.
 */
#include "support/Recorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;
using TestSupport::Journal;
using TestSupport::Recorder;

namespace {

Recorder* AddRecorder(SceneObject* object, Journal& journal, std::string tag) {
    // Fields are set before Awake by building under an inactive object.
    bool wasActive = object->ActiveSelf();
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    recorder->journal = &journal;
    recorder->tag = std::move(tag);
    // For an object that was active, this call is what brings on Awake and OnEnable, now with
    // journal and tag in place. One that was inactive stays so, and its callbacks wait for a later
    // activation.
    object->SetActive(wasActive);
    return recorder;
}

class Quiet : public Component {}; // overrides nothing: never visited per frame

class Thrower : public Component {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

// Creates one recorder from inside its own Update, so that a component joins while the frame is
// running. The journal must be set before the first frame, as Update dereferences it.
class Spawner : public Component {
public:
    Journal* journal = nullptr;
    bool spawned = false;
    void Update() override {
        if (!spawned) {
            spawned = true;
            AddRecorder(SceneObject::Create("Spawned"), *journal, "S");
        }
    }
};

// The journal outlives the objects: the engine is torn down before the fixture's members go.
class LifecycleTest : public testing::Test {
protected:
    void TearDown() override { Engine::Reset(); }
    Journal journal;
};

} // namespace

TEST_F(LifecycleTest, RunsCallbacksInOrderAcrossFramesAndDestruction) {
    auto* object = SceneObject::Create("Hero");
    AddRecorder(object, journal, "R");
    // No frame has been stepped yet: Awake and OnEnable run during activation itself, whereas
    // Start first appears in the sequence below.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));

    Engine::StepFrames(2);
    Destroy(object);
    Destroy(object); // twice is harmless
    EXPECT_EQ(journal.Count("R.OnDestroy"), 0) << "destruction waits for the end of the frame";
    Engine::StepFrames(1);

    // Two frames ran before Destroy and one after it. The third still delivers Update and
    // LateUpdate to the marked object, and only then come OnDisable and OnDestroy, once each
    // despite the double call.
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate", "R.Update",
                                        "R.LateUpdate", "R.Update", "R.LateUpdate", "R.OnDisable", "R.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectCreatesComponentsOnFirstActivation) {
    auto* parent = SceneObject::Create("Parent");
    auto* child = SceneObject::Create("Child", parent);
    // The child's own flag stays on; it is inactive only through its parent, which is enough to
    // hold back Awake for a component added now.
    parent->SetActive(false);
    auto* recorder = child->AddComponent<Recorder>();
    recorder->journal = &journal;
    Engine::StepFrames(1);
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    Engine::StepFrames(1);
    // The parent went on, off and on again, hence two OnEnable and one OnDisable. Awake and Start
    // happen once in a component's life, however often it is toggled.
    EXPECT_EQ(journal.Count("R.Awake"), 1);
    EXPECT_EQ(journal.Count("R.OnEnable"), 2);
    EXPECT_EQ(journal.Count("R.OnDisable"), 1);
    EXPECT_EQ(journal.Count("R.Start"), 1);
}

TEST_F(LifecycleTest, DisabledComponentIsNotUpdatedAndStartsOnlyWhenEnabled) {
    auto* object = SceneObject::Create("Object");
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>();
    recorder->journal = &journal;
    recorder->SetEnabled(false);
    object->SetActive(true);
    Engine::StepFrames(2);
    // Awake depends on the object being active, not on the component being enabled. OnEnable,
    // Start and the updates need both.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R.Awake"}));

    recorder->SetEnabled(true);
    Engine::StepFrames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.Update", "R.LateUpdate"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithUpdateAreVisited) {
    auto* object = SceneObject::Create("Object");
    for (int i = 0; i < 5; ++i) {
        object->AddComponent<Quiet>();
    }
    object->AddComponent<Recorder>();
    // The five Quiet components add nothing to the count, so the one Recorder accounts for it
    // alone.
    EXPECT_EQ(Lifecycle::UpdaterCount(), 1u);
}

TEST_F(LifecycleTest, ThrowingComponentIsLoggedWithPathAndOthersStillRun) {
    LogCapture log;
    auto* parent = SceneObject::Create("Menu");
    auto* child = SceneObject::Create("Button", parent);
    child->AddComponent<Thrower>();
    AddRecorder(SceneObject::Create("Other"), journal, "R");
    Engine::StepFrames(2);

    EXPECT_EQ(journal.Count("R.Update"), 2);
    auto entries = log.Entries();
    // One error for each of the two frames: a component that throws is not switched off and is
    // called again in the next frame.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, LogLevel::Error);
    EXPECT_NE(entries[0].message.find("Update: boom"), std::string::npos);
    // The context is the path of object names from the root down, which tells equally named
    // objects under different parents apart.
    EXPECT_EQ(entries[0].context, "Menu/Button");
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto* spawner = SceneObject::Create("Spawner")->AddComponent<Spawner>();
    spawner->journal = &journal;
    Engine::StepFrames(1);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"S.Awake", "S.OnEnable"}))
        << "LateUpdate of a component that has not started must not run";
    Engine::StepFrames(1);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "S.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesWholeSubtreeOnce) {
    auto* root = SceneObject::Create("Root");
    auto* a = SceneObject::Create("A", root);
    auto* b = SceneObject::Create("B", a);
    AddRecorder(a, journal, "A");
    AddRecorder(b, journal, "B");
    // Switched off on its own, and the journal is cleared afterwards, so its OnDisable is not part
    // of what follows. Turning the root off and on must leave this flag alone, which is why no B
    // line appears.
    b->SetActive(false);
    journal.lines.clear();

    root->SetActive(false);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.OnDisable"}));
    root->SetActive(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A.OnDisable", "A.OnEnable"}));
    EXPECT_FALSE(b->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyingComponentOnlyLeavesTheObject) {
    auto* object = SceneObject::Create("Object");
    auto* recorder = AddRecorder(object, journal, "R");
    Destroy(recorder);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr) << "a component waiting for destruction is not found";
    Engine::StepFrames(1);
    EXPECT_EQ(journal.Count("R.OnDestroy"), 1);
    EXPECT_TRUE(object->Components().empty());
    // Destroying a component takes it off the object's list at the end of the frame, but the
    // object itself lives on.
    EXPECT_FALSE(object->IsDestroyed());
}

TEST_F(LifecycleTest, RefTurnsNullAfterDestructionAtEndOfFrame) {
    auto* object = SceneObject::Create("Object");
    Ref<SceneObject> ref(object);
    Destroy(object);
    // A Ref answers two questions: as a bool it stays true until the object is really gone, while
    // IsLive turns false as soon as destruction is requested.
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref.IsLive());
    Engine::StepFrames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ObjectDestroyedByAnEarlierUpdateFinishesItsFrame) {
    // Marks the victim and adds a new component during the same Update pass, so both changes hit
    // the frame while it is being walked. The replacement has no victim set; with just one frame
    // stepped, its own Update is not reached.
    struct Killer : Component {
        SceneObject* victim = nullptr;
        void Update() override {
            Destroy(victim);
            SceneObject::Create("Replacement")->AddComponent<Killer>();
        }
    };
    auto* killer = SceneObject::Create("Killer")->AddComponent<Killer>();
    auto* victim = SceneObject::Create("Victim");
    AddRecorder(victim, journal, "V");
    killer->victim = victim;
    Engine::StepFrames(1);
    // The victim was marked during the frame, yet it gets its full Start, Update and LateUpdate
    // before the closing callbacks.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"V.Awake", "V.OnEnable", "V.Start", "V.Update", "V.LateUpdate",
                                                       "V.OnDisable", "V.OnDestroy"}));
}

TEST(FrameHooks, KeepTheirOwnStateAndMayRemoveThemselves) {
    int id = 0;
    int runs = 0;
    // The id is captured by reference because it is known only after AddFrameHook returns, so the
    // variable must outlive the hook. The counter lives inside the lambda: if the engine ran a
    // fresh copy each frame, it would stay at 3 and the hook would run all ten times.
    id = Engine::AddFrameHook(FramePhase::Tweens, [&id, &runs, left = 3]() mutable {
        ++runs;
        if (--left == 0) {
            Engine::RemoveFrameHook(id);
        }
    });
    Engine::StepFrames(10);
    EXPECT_EQ(runs, 3) << "the hook's own counter counts down across frames";
}
