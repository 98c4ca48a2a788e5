#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/Ref.h"
#include "services/Log.h"
#include "support/Recorder.h"
#include "support/TestEngine.h"
#include "ui/Button.h"
#include "ui/Text.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace gf::test {
namespace {

constexpr double kNoFixedStep = 0.001;  // frames short enough that no fixed step falls due

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;
    std::unique_ptr<Engine> engine;

    void Load(std::function<void(Scene&)> build) {
        engine = MakeEngine({{"A", std::move(build)}, {"B", nullptr}});
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

// Scene creation wakes everything in creation order; Start waits for the next frame and precedes
// the first Update; fixed steps come before Update, LateUpdate last.
TEST_F(LifecycleTest, SceneCreationThenFrameOrder) {
    Load([this](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(journal, "a");
        auto& b = s.CreateObject("b");
        b.AddComponent<Recorder>(journal, "b1");
        b.AddComponent<Recorder>(journal, "b2");
    });
    EXPECT_THAT(Take(), ElementsAre("a:Awake", "a:OnEnable", "b1:Awake", "b1:OnEnable", "b2:Awake",
                                    "b2:OnEnable"));
    engine->Step(0.02);  // exactly one fixed step
    EXPECT_THAT(Take(),
                ElementsAreArray({"a:Start", "b1:Start", "b2:Start", "a:FixedUpdate",
                                  "b1:FixedUpdate", "b2:FixedUpdate", "a:Update", "b1:Update",
                                  "b2:Update", "a:LateUpdate", "b1:LateUpdate", "b2:LateUpdate"}));
}

TEST_F(LifecycleTest, CopyIsAwakeBeforeInstantiateReturnsAndStartsNextFrame) {
    Load(nullptr);
    Template tmpl{
        "car", [this](GameObject& root) {
            root.AddComponent<Recorder>(journal, "root");
            root.scene().CreateObject("wheel", &root).AddComponent<Recorder>(journal, "wheel");
        }};
    GameObject& copy = engine->scene().Instantiate(tmpl, {1, 2, 3});
    EXPECT_THAT(Take(),
                ElementsAre("root:Awake", "root:OnEnable", "wheel:Awake", "wheel:OnEnable"));
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(copy.transform().GetChild(0)->gameObject().name(), "wheel");
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(), ElementsAre("root:Start", "wheel:Start", "root:Update", "wheel:Update",
                                    "root:LateUpdate", "wheel:LateUpdate"));
}

// A copy made during Update gets its Start and first Update in the next frame, not this one.
class Spawner : public Component {
  public:
    Template tmpl;
    bool spawned = false;

  protected:
    void Update() override {
        if (!spawned) scene().Instantiate(tmpl, {0, 0, 0});
        spawned = true;
    }
};

TEST_F(LifecycleTest, CopyMadeDuringUpdateUpdatesFromNextFrame) {
    Load(nullptr);
    auto& spawner = engine->scene().CreateObject("spawner").AddComponent<Spawner>();
    spawner.tmpl = {"rock", [this](GameObject& r) { r.AddComponent<Recorder>(journal, "rock"); }};
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(), ElementsAre("rock:Awake", "rock:OnEnable"));
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(), ElementsAre("rock:Start", "rock:Update", "rock:LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnActivationAndDisabledComponentDefersStart) {
    GameObject* panel = nullptr;
    Recorder* late = nullptr;
    Load([&](Scene& s) {
        panel = &s.CreateObject("panel");
        panel->AddComponent<Recorder>(journal, "panel");
        panel->SetActive(false);
        late = &s.CreateObject("late").AddComponent<Recorder>(journal, "late");
        late->SetEnabled(false);
    });
    EXPECT_THAT(Take(), ElementsAre("late:Awake"));  // awake even though disabled
    engine->Step(kNoFixedStep);
    EXPECT_TRUE(Take().empty());
    panel->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("panel:Awake", "panel:OnEnable"));
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_THAT(Take(), ElementsAre("panel:OnDisable", "panel:OnEnable"));
    late->SetEnabled(true);
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(), ElementsAre("late:OnEnable", "panel:Start", "late:Start", "panel:Update",
                                    "late:Update", "panel:LateUpdate", "late:LateUpdate"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
    GameObject* parent = nullptr;
    Load([&](Scene& s) {
        parent = &s.CreateObject("parent");
        s.CreateObject("child", parent).AddComponent<Recorder>(journal, "child");
    });
    Take();
    parent->SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("child:OnDisable"));
    EXPECT_EQ(engine->scene().Find("child"), nullptr);
    EXPECT_NE(engine->scene().Find("child", true), nullptr);
}

// Destroys other objects while the scene is being iterated: every pass stays safe, the victims
// run OnDisable/OnDestroy at the end of the frame and references to them read null.
class Destroyer : public Component {
  public:
    std::vector<GameObject*> victims;

  protected:
    void Update() override {
        for (GameObject* v : victims) scene().Destroy(*v);
        victims.clear();
    }
};

TEST_F(LifecycleTest, DestroyDuringIterationIsDeferredAndRefsReadNull) {
    GameObject* victim = nullptr;
    Destroyer* destroyer = nullptr;
    Load([&](Scene& s) {
        destroyer = &s.CreateObject("destroyer").AddComponent<Destroyer>();
        victim = &s.CreateObject("victim");
        victim->AddComponent<Recorder>(journal, "victim");
        s.CreateObject("child", victim).AddComponent<Recorder>(journal, "child");
    });
    engine->Step(kNoFixedStep);
    Take();
    Ref<GameObject> ref(victim);
    Ref<Recorder> componentRef(victim->GetComponent<Recorder>());
    destroyer->victims = {victim, victim};  // twice: still one teardown
    engine->Step(kNoFixedStep);
    // Marked objects sit out the rest of the frame's passes, then are torn down.
    EXPECT_THAT(Take(), ElementsAre("victim:OnDisable", "victim:OnDestroy", "child:OnDisable",
                                    "child:OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(componentRef.Get(), nullptr);
    EXPECT_EQ(engine->scene().Find("child", true), nullptr);
    engine->Step(kNoFixedStep);
    EXPECT_TRUE(Take().empty());
}

// Each link's OnDestroy destroys the next link: one sweep round per link.
class ChainLink : public Component {
  public:
    GameObject* next = nullptr;
    int* destroyed = nullptr;

  protected:
    void OnDestroy() override {
        ++*destroyed;
        if (next) scene().Destroy(*next);
    }
};

// A sweep settles up to 8 rounds of OnDestroy chains in the frame; a longer chain is said in the
// log and its rest is freed at the next frame's end. Every link runs its OnDestroy once.
TEST_F(LifecycleTest, LongDestroyChainIsLoggedAndFinishedNextFrame) {
    struct Case {
        int links;
        bool warned;
        int leftAfterFirstFrame;
    };
    for (const Case& c : {Case{8, false, 0}, Case{9, true, 1}, Case{12, true, 4}}) {
        SCOPED_TRACE(c.links);
        std::vector<GameObject*> links;
        int destroyed = 0;
        Load([&](Scene& s) {
            for (int i = 0; i < c.links; ++i) links.push_back(&s.CreateObject("link"));
            for (int i = 0; i < c.links; ++i) {
                auto& link = links[i]->AddComponent<ChainLink>();
                link.destroyed = &destroyed;
                if (i + 1 < c.links) link.next = links[i + 1];
            }
        });
        engine->log().Clear();
        engine->scene().Destroy(*links.front());
        engine->Step(kNoFixedStep);
        EXPECT_EQ(engine->log().Contains("Scene \"A\": objects still marked for destroy after 8 "
                                         "sweep rounds"),
                  c.warned);
        EXPECT_EQ(engine->scene().objects().size(),
                  static_cast<std::size_t>(c.leftAfterFirstFrame));
        engine->Step(kNoFixedStep);
        EXPECT_TRUE(engine->scene().objects().empty());
        EXPECT_EQ(destroyed, c.links);
    }
}

// A child whose OnDestroy destroys its parent: the parent goes in the next round, OnDestroy
// included, and no transform keeps pointing at a freed child.
TEST_F(LifecycleTest, ChildDestroyingItsParentFreesBoth) {
    int destroyed = 0;
    GameObject* child = nullptr;
    Load([&](Scene& s) {
        auto& parent = s.CreateObject("parent");
        parent.AddComponent<ChainLink>().destroyed = &destroyed;
        child = &s.CreateObject("child", &parent);
        auto& link = child->AddComponent<ChainLink>();
        link.destroyed = &destroyed;
        link.next = &parent;
    });
    engine->scene().Destroy(*child);
    engine->Step(kNoFixedStep);
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(engine->scene().objects().empty());
}

// An OnDestroy that adds a component to its own dying object: the object stays one more round,
// so the late component is torn down like any other instead of being freed unseen.
class LateAdder : public Component {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    void OnDestroy() override { gameObject().AddComponent<Recorder>(*journal, "late"); }
};

TEST_F(LifecycleTest, ComponentAddedDuringOnDestroyIsTornDownToo) {
    GameObject* dying = nullptr;
    Load([&](Scene& s) {
        dying = &s.CreateObject("dying");
        dying->AddComponent<LateAdder>().journal = &journal;
    });
    engine->scene().Destroy(*dying);
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(),
                ElementsAre("late:Awake", "late:OnEnable", "late:OnDisable", "late:OnDestroy"));
    EXPECT_TRUE(engine->scene().objects().empty());
}

TEST_F(LifecycleTest, LookupsOwnParentsChildrenSceneAndTag) {
    Load([](Scene& s) {
        auto& root = s.CreateObject("root");
        root.SetTag("Player");
        root.AddComponent<Text>();
        auto& mid = s.CreateObject("mid", &root);
        auto& leaf = s.CreateObject("leaf", &mid);
        leaf.AddComponent<Button>();
        s.CreateObject("other").SetTag("Player");
    });
    Scene& s = engine->scene();
    GameObject* leaf = s.Find("leaf");
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(leaf->GetComponent<Text>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Text>(), s.Find("root")->GetComponent<Text>());
    EXPECT_EQ(s.Find("root")->GetComponentInChildren<Button>(), leaf->GetComponent<Button>());
    EXPECT_EQ(s.FindObjectOfType<Button>(), leaf->GetComponent<Button>());
    EXPECT_EQ(s.FindWithTag("Player")->name(), "root");
    EXPECT_EQ(s.FindGameObjectsWithTag("Player").size(), 2u);
    s.Find("mid")->SetActive(false);
    EXPECT_EQ(s.FindObjectOfType<Button>(), nullptr);
    EXPECT_NE(s.FindObjectOfType<Button>(true), nullptr);
    EXPECT_EQ(s.Find("root")->GetComponentInChildren<Button>(), nullptr);
}

// Type lookups remember what they found until objects or components come or go.
TEST_F(LifecycleTest, TypeLookupsFollowComponentsThatComeAndGo) {
    Load([](Scene& s) { s.CreateObject("a").AddComponent<Text>(); });
    Scene& s = engine->scene();
    ASSERT_EQ(s.FindObjectsOfType<Text>().size(), 1u);
    Text& later = s.CreateObject("b").AddComponent<Text>();
    Text& second = s.Find("a")->AddComponent<Text>();
    EXPECT_THAT(s.FindObjectsOfType<Text>(),
                ElementsAre(s.Find("a")->GetComponent<Text>(), &second, &later));
    s.Find("b")->SetActive(false);
    EXPECT_EQ(s.FindObjectsOfType<Text>().size(), 2u);
    EXPECT_EQ(s.FindObjectsOfType<Text>(true).size(), 3u);
    s.Destroy(*s.Find("a")->GetComponent<Text>());
    EXPECT_EQ(s.FindObjectOfType<Text>(), &second);  // marked: no longer the first found
    s.Destroy(*s.Find("a"));
    EXPECT_EQ(s.FindObjectsOfType<Text>().size(), 0u);  // marked objects are not listed
    engine->Step(kNoFixedStep);                         // freed at the frame's end
    EXPECT_THAT(s.FindObjectsOfType<Text>(true), ElementsAre(&later));
    EXPECT_EQ(s.FindObjectOfType<Text>(true), &later);
}

TEST_F(LifecycleTest, TransformWorldPoseFollowsParent) {
    Load(nullptr);
    Scene& s = engine->scene();
    auto& parent = s.CreateObject("p");
    auto& child = s.CreateObject("c", &parent);
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().Rotate({0, 1, 0}, 90.0f);
    child.transform().localPosition = {0, 0, 1};
    glm::vec3 p = child.transform().position();
    EXPECT_NEAR(p.x, 11.0f, 1e-5);
    EXPECT_NEAR(p.z, 0.0f, 1e-5);
    child.transform().SetParent(nullptr);  // world pose kept
    EXPECT_NEAR(child.transform().position().x, 11.0f, 1e-5);
    child.transform().LookAt({11, 0, 10});
    EXPECT_NEAR(child.transform().forward().z, 1.0f, 1e-5);
}

// Destroys its own object when it wakes, as a second copy of a kept-alive component does.
struct DestroysItselfOnAwake : Recorder {
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        scene().Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, ObjectMarkedForDestroyInAwakeNeverStarts) {
    Load([this](Scene& s) {
        s.CreateObject("copy").AddComponent<DestroysItselfOnAwake>(journal, "built");
    });
    Template tmpl{"made", [this](GameObject& root) {
                      root.AddComponent<DestroysItselfOnAwake>(journal, "made");
                  }};
    engine->scene().Instantiate(tmpl, {0, 0, 0});
    engine->Step(kNoFixedStep);
    engine->Step(kNoFixedStep);
    EXPECT_THAT(Take(), ElementsAre("built:Awake", "built:OnEnable", "made:Awake", "made:OnEnable",
                                    "built:OnDisable", "built:OnDestroy", "made:OnDisable",
                                    "made:OnDestroy"));
}

// Records, and makes more recorders each time it hears the application's pause or quit.
struct MakesRecordersWhenTold : Recorder {
    using Recorder::Recorder;
    std::vector<std::string>* journal = nullptr;
    void Make() {
        for (int i = 0; i < 64; ++i)
            scene().CreateObject("made").AddComponent<Recorder>(*journal, "made");
    }
    void OnApplicationPause(bool paused) override {
        Recorder::OnApplicationPause(paused);
        Make();
    }
    void OnApplicationQuit() override {
        Recorder::OnApplicationQuit();
        Make();
    }
};

// Growing the object list while it was walked freed the storage under the walk.
TEST_F(LifecycleTest, PauseAndQuitAreToldToTheComponentsPresentWhenTheyCame) {
    Load([this](Scene& s) {
        s.CreateObject("maker").AddComponent<MakesRecordersWhenTold>(journal, "maker").journal =
            &journal;
        s.CreateObject("other").AddComponent<Recorder>(journal, "other");
        s.CreateObject("hidden").AddComponent<Recorder>(journal, "hidden");
        s.Find("hidden")->SetActive(false);
    });
    Take();
    engine->NotifyPause(true);
    std::vector<std::string> told;
    for (const std::string& line : Take())
        if (line.find("OnApplication") != std::string::npos) told.push_back(line);
    EXPECT_THAT(told,
                ElementsAre("maker:OnApplicationPause(true)", "other:OnApplicationPause(true)"));
    engine->NotifyQuit();
    told.clear();
    for (const std::string& line : Take())
        if (line.find("OnApplication") != std::string::npos) told.push_back(line);
    // The 64 made while the pause was told hear the quit; the 64 made while it is told do not.
    ASSERT_EQ(told.size(), 2u + 64u);
    EXPECT_EQ(told[0], "maker:OnApplicationQuit");
    EXPECT_EQ(told[1], "other:OnApplicationQuit");
    EXPECT_EQ(std::count(told.begin(), told.end(), "made:OnApplicationQuit"), 64);
}

}  // namespace
}  // namespace gf::test
