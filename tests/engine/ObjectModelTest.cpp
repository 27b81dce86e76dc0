/*
 * Pins down the life cycle of objects and components by driving a headless world frame by frame.
 * Recorder components write the hooks they receive into the fixture's journal, and the tests
 * compare that journal, or the state of handles and lookups, before and after a step. Creation and
 * activation act at once, while Destroy waits for the end of a frame, so where a test steps the
 * runner is part of what it checks. The last test uses its own world and looks at components that
 * are born during teardown.
 */
#include "engine/core/HeadlessRunner.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Engine;

namespace {

// Records every hook it receives into a shared journal as "name:Hook".
class Recorder : public Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        // A recorder added without AddRecorder, like the Derived ones of the lookup test, has no
        // journal and stays silent.
        if (journal)
            journal->push_back(label + ":" + hook);
    }
};

class ObjectModelTest : public ::testing::Test {
protected:
    std::vector<std::string> journal; // outlives the world, whose teardown still reports
    World world;
    HeadlessRunner runner{world};

    // The scope closes on return, so for an active object Awake and OnEnable are already in the
    // journal when the caller goes on. Under an inactive parent nothing is written yet.
    Recorder& AddRecorder(GameObject& object, const std::string& label) {
        ConstructionScope scope; // fields are set before Awake, as a template's are
        auto& recorder = object.AddComponent<Recorder>();
        recorder.journal = &journal;
        recorder.label = label;
        return recorder;
    }
};

// Awake and OnEnable come with the creation itself, but Start waits for the first frame and runs
// ahead of that frame's fixed step.
TEST_F(ObjectModelTest, HooksRunInFrameOrder) {
    auto& object = GameObject::Create("a");
    AddRecorder(object, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    journal.clear();

    runner.StepFrames(1); // one frame of 1/60 s holds exactly one fixed step
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
    journal.clear();

    Destroy(object);
    EXPECT_TRUE(journal.empty()) << "destruction is deferred to the end of the frame";
    runner.StepFrames(1);
    // The object asked to go still gets a full frame of updates before its two teardown hooks.
    // Start is absent because it already ran in the frame before.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:FixedUpdate", "a:Update", "a:LateUpdate", "a:OnDisable",
                                                 "a:OnDestroy"}));
}

// Being created under an inactive parent holds back even Awake. No frame is stepped between the
// later SetActive calls and their checks, so the hooks must run inside SetActive.
TEST_F(ObjectModelTest, InactiveObjectsWakeWhenActivated) {
    auto& parent = GameObject::Create("parent");
    parent.SetActive(false);
    auto& child = GameObject::Create("child", &parent.transform());
    AddRecorder(child, "child");
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(child.activeInHierarchy());

    runner.StepFrames(1);
    EXPECT_TRUE(journal.empty()) << "no hook runs under an inactive parent";

    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    journal.clear();
    parent.SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnDisable"}));
    journal.clear();
    parent.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:OnEnable"})) << "Awake runs once";
}

TEST_F(ObjectModelTest, DisabledComponentSkipsUpdatesButKeepsItsObject) {
    auto& object = GameObject::Create("a");
    auto& recorder = AddRecorder(object, "a");
    runner.StepFrames(1);
    recorder.SetEnabled(false);
    // Cleared after SetEnabled, so that a hook reported by the disabling itself does not count
    // against the three silent frames.
    journal.clear();
    runner.StepFrames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    recorder.SetEnabled(true);
    runner.StepFrames(1);
    // Enabling again brings OnEnable but no second Start, since that already ran in the first
    // frame.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:OnEnable", "a:FixedUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(ObjectModelTest, WeakHandlesReadAbsentOnceDestroyed) {
    auto& object = GameObject::Create("a");
    auto& recorder = AddRecorder(object, "a");
    auto& child = GameObject::Create("child", &object.transform());
    Ref<GameObject> objectRef(&object);
    Ref<Recorder> componentRef(&recorder);
    Ref<GameObject> childRef(&child);
    // A handle converted to the base type has to follow the component's life just as the original
    // does.
    Ref<Component> baseRef = componentRef;

    // Destroying the parent object alone must empty all four handles: its own, its component's,
    // its child's and the converted one.
    Destroy(object);
    EXPECT_TRUE(objectRef) << "still there until the end of the frame";
    EXPECT_TRUE(objectRef->isDestroying());
    runner.StepFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(baseRef.get(), nullptr);
}

// A destroyed component leaves in two stages: GetComponent stops finding it at once, while the
// weak handle is checked only after the frame that runs OnDestroy. The object itself stays, with
// an empty component list.
TEST_F(ObjectModelTest, DestroyingAComponentKeepsTheObject) {
    auto& object = GameObject::Create("a");
    auto& recorder = AddRecorder(object, "a");
    Ref<Recorder> ref(&recorder);
    Destroy(recorder);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr) << "a component being destroyed is not found";
    runner.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(object.components().empty());
    EXPECT_EQ(journal.back(), "a:OnDestroy");
}

TEST_F(ObjectModelTest, TemplatesWakeAfterTheirWholeTreeIsBuilt) {
    struct Holder : Component {
        int authoredValue = 0;
        // Starts at -1 so that an Awake that never ran can be told from one that ran too early and
        // read the default 0.
        int seenInAwake = -1;
        bool childVisibleInAwake = false;
        void Awake() override {
            seenInAwake = authoredValue;
            childVisibleInAwake = transform().Find("Child") != nullptr;
        }
    };
    // The value is assigned after AddComponent returns and the child is made later still. Awake
    // can see 7 and the child only if it is held back until this whole function has finished.
    world.RegisterTemplate("Thing", [](GameObject& root) {
        root.AddComponent<Holder>().authoredValue = 7;
        GameObject::Create("Child", &root.transform());
    });
    auto& parent = GameObject::Create("parent");
    GameObject* thing = world.Instantiate("Thing", &parent.transform());
    ASSERT_NE(thing, nullptr);
    EXPECT_EQ(thing->transform().parent(), &parent.transform());
    const auto* holder = thing->GetComponent<Holder>();
    EXPECT_EQ(holder->seenInAwake, 7);
    EXPECT_TRUE(holder->childVisibleInAwake);
    // An unregistered template name gives null and builds nothing to return.
    EXPECT_EQ(world.Instantiate("Missing"), nullptr);
}

// Loads are checked after one stepped frame. The first scene makes one object that is kept and one
// that is not, so after the second load exactly one of the two recorders may remain.
TEST_F(ObjectModelTest, ScenesReplaceTheirObjectsAndKeepPersistentOnes) {
    int builtScene1 = 0;
    world.RegisterScene(0, "InitScene", [&](Scene&) {
        auto& keeper = GameObject::Create("Keeper");
        AddRecorder(keeper, "keeper");
        DontDestroyOnLoad(keeper);
        AddRecorder(GameObject::Create("Loading"), "loading");
    });
    world.RegisterScene(1, "MainScene", [&](Scene&) { ++builtScene1; });

    world.LoadScene(0);
    runner.StepFrames(1);
    ASSERT_EQ(world.activeScene()->name(), "InitScene");
    EXPECT_NE(GameObject::Find("Loading"), nullptr);

    world.LoadScene(1);
    runner.StepFrames(1);
    EXPECT_EQ(world.activeScene()->buildIndex(), 1);
    EXPECT_EQ(builtScene1, 1);
    EXPECT_EQ(GameObject::Find("Loading"), nullptr);
    ASSERT_NE(GameObject::Find("Keeper"), nullptr);
    // Keeping an object moves it out of the scene that built it and into the world's persistent
    // scene, which is why replacing that scene leaves it alone.
    EXPECT_EQ(GameObject::Find("Keeper")->scene(), &world.persistentScene());
    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
}

TEST_F(ObjectModelTest, FindByTypeAndTagSkipInactiveUnlessAsked) {
    auto& shown = GameObject::Create("shown");
    shown.SetTag("Player");
    AddRecorder(shown, "shown");
    // This one is awake before it is switched off, so it is a known component that the plain
    // search has to leave out: 1 result without inactive objects, 2 with them.
    auto& hidden = GameObject::Create("hidden");
    AddRecorder(hidden, "hidden");
    hidden.SetActive(false);

    EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(world.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(GameObject::FindWithTag("Player"), &shown);
    EXPECT_EQ(GameObject::FindWithTag("Enemy"), nullptr);
}

// FindObjectOfType is a lookup kept up to date as components come and go; it must always answer
// what a walk of the scenes answers (the first in scene order), whatever happened in between.
TEST_F(ObjectModelTest, FindObjectOfTypeAnswersAsTheSceneWalkThroughEveryChange) {
    // Adds nothing to its base: it exists so that a search for Recorder must also find a subclass,
    // while a search for Derived must pass over plain recorders.
    struct Derived : Recorder {};
    // Takes the full list as the truth and expects the single lookups to return its first element,
    // or null when it is empty. It repeats this for the base type, for a predicate and for the
    // derived type, with and without inactive objects.
    auto expectSameAsWalk = [&](const std::string& after) {
        for (bool includeInactive : {false, true}) {
            auto all = world.FindObjectsOfType<Recorder>(includeInactive);
            EXPECT_EQ(world.FindObjectOfType<Recorder>(includeInactive), all.empty() ? nullptr : all.front())
                << after << ", includeInactive " << includeInactive;
            // AddRecorder fills in the label, so in this test the recorders with an empty one are
            // those added directly as Derived.
            auto unlabelled = [](const Recorder& recorder) { return recorder.label.empty(); };
            Recorder* firstUnlabelled = nullptr;
            for (Recorder* recorder : all)
                if (!firstUnlabelled && unlabelled(*recorder))
                    firstUnlabelled = recorder;
            EXPECT_EQ(world.FindObjectOfTypeWhere<Recorder>(includeInactive, unlabelled), firstUnlabelled)
                << after << ", unlabelled, includeInactive " << includeInactive;
            auto derived = world.FindObjectsOfType<Derived>(includeInactive);
            EXPECT_EQ(world.FindObjectOfType<Derived>(includeInactive), derived.empty() ? nullptr : derived.front())
                << after << ", derived, includeInactive " << includeInactive;
        }
    };
    expectSameAsWalk("nothing made");
    auto& parent = GameObject::Create("parent");
    auto& child = GameObject::Create("child", &parent.transform());
    Derived& deep = child.AddComponent<Derived>();
    expectSameAsWalk("one derived in a child"); // asked before the others exist: kept as they come
    // The parent comes before its child in scene order, so this newer recorder must displace the
    // one in the child as the first answer. A lookup that went by creation order would fail here.
    Recorder& first = AddRecorder(parent, "first");
    expectSameAsWalk("a base one made later but earlier in scene order");
    first.SetEnabled(false);
    expectSameAsWalk("the first disabled");
    parent.SetActive(false);
    expectSameAsWalk("the parent inactive");
    parent.SetActive(true);
    first.SetEnabled(true);
    auto& other = GameObject::Create("other");
    Recorder& later = AddRecorder(other, "later");
    // Checked twice, before and after the step, because a component waiting for destruction and
    // one already gone are different states for the lookup.
    Destroy(first);
    expectSameAsWalk("the first asked to go");
    runner.Step();
    expectSameAsWalk("the first gone");
    Destroy(parent);
    expectSameAsWalk("the tree with the derived one asked to go");
    runner.Step();
    // The derived recorder sat in the parent's child and went with the tree, which leaves the one
    // on the other object as the sole answer.
    EXPECT_EQ(world.FindObjectOfType<Derived>(true), nullptr);
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), &later);
    // Moving the object to the persistent scene can change its place in scene order without any
    // component being added or removed, so the lookup is compared again.
    world.DontDestroyOnLoad(other);
    GameObject::Create("again").AddComponent<Derived>();
    expectSameAsWalk("one kept across loads, one new");
    // Immediate destruction needs no frame, hence no step before the comparison.
    world.DestroyImmediate(other);
    expectSameAsWalk("the kept one destroyed at once");
    (void)deep;
}

// At 60 fixed steps per second, the first second gives 60. The next real second at half speed adds
// 30, for 90 in all, with game time at 1 + 0.5 = 1.5 and unscaled time at 2.
TEST_F(ObjectModelTest, FixedStepsFollowScaledTime) {
    struct Counter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto& counter = GameObject::Create("c").AddComponent<Counter>();
    runner.RunFor(1.0);
    EXPECT_EQ(counter.steps, 60);
    Time::SetTimeScale(0.5f);
    runner.RunFor(1.0);
    EXPECT_EQ(counter.steps, 90);
    EXPECT_NEAR(Time::time(), 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-6);
    Time::SetTimeScale(0.0f);
    runner.RunFor(0.5);
    EXPECT_EQ(counter.steps, 90) << "a paused game takes no physics steps";
}

TEST_F(ObjectModelTest, ReparentingKeepsWorldPose) {
    auto& a = GameObject::Create("a");
    a.transform().SetPosition({1, 2, 3});
    a.transform().SetEulerAngles({0, 90, 0});
    auto& b = GameObject::Create("b");
    b.transform().SetPosition({5, 0, 0});
    // The child must stay at (5, 0, 0) although its new parent is both moved and turned, so the
    // local pose has to be worked out anew. Moving the parent by 1 along x then carries the child
    // to (6, 0, 0).
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(5, 0, 0)), 0.0f, 1e-5f);
    a.transform().SetPosition({2, 2, 3});
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(6, 0, 0)), 0.0f, 1e-5f);
    // An unturned object faces +z; a turn of 90 degrees about y brings that to +x.
    EXPECT_NEAR(glm::distance(a.transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);

    // The child stands at (6, 0, 0), so the target lies straight along +z. The result is checked
    // in world space, which means the parent's quarter turn must be cancelled out.
    b.transform().LookAt({6, 0, 10});
    EXPECT_NEAR(glm::distance(b.transform().forward(), glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
}

} // namespace

namespace {

// Teardown code that adds what it finds missing (a "get or add" in OnDisable or OnDestroy) must not
// leave a half-born component in the frame lists of a world that is about to free it.
TEST(ObjectModelTeardownTest, ComponentsAddedWhileATreeIsDestroyedNeverWake) {
    struct Counter : Component {
        int* updates = nullptr;
        void Update() override { ++*updates; }
    };
    struct Tidy : Component {
        int* updates = nullptr;
        // Adds one component to the object being torn down and one to a brand new child of it, the
        // two ways a late component can appear.
        void OnDisable() override {
            gameObject().AddComponent<Counter>().updates = updates;
            GameObject::Create("late child", &transform()).AddComponent<Counter>().updates = updates;
        }
    };
    World world;
    HeadlessRunner runner(world);
    int updates = 0;
    // Counted before the object exists, so matching it at the end proves that Tidy and both late
    // counters were freed.
    const std::size_t before = world.liveComponentCount();
    auto& object = GameObject::Create("tidy");
    object.AddComponent<Tidy>().updates = &updates;
    runner.StepFrames(1);
    Destroy(object);
    // One frame carries out the destruction; the further two would give a surviving counter the
    // chance to update.
    runner.StepFrames(3);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(world.liveComponentCount(), before);
    EXPECT_EQ(GameObject::Find("late child"), nullptr);
}

} // namespace
