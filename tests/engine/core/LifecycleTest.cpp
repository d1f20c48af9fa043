/*
 * Pins down when the engine calls Awake, OnEnable, Start, Update, OnDisable and OnDestroy, and in
 * what order. Recorder components write lines such as "A.Update" into a journal shared through a
 * static pointer, and the tests compare it with the expected list after scene loads, frames and
 * changes to the tree. Awake and OnEnable run inside the call that shows an object, Start and
 * Update wait for a frame, and destruction waits for a frame's end. Most tests clear the journal
 * between steps so that a list shows one step's effects.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Recorder.h"
#include "engine/core/Log.h"

namespace rh::test {
namespace {

// The static journal pointer is set for the length of one test and cleared before the fixture is
// destroyed. `journal` is declared before `engine`, so it outlives the engine, whose destruction
// still runs component callbacks.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    Recorder::Register();
    Recorder::journal = &journal;
    Log::SetEcho(false);
  }
  void TearDown() override { Recorder::journal = nullptr; }
  Recorder& Add(GameObject& o) { return o.AddComponent<Recorder>(); }

  std::vector<std::string> journal;
  Engine engine;
};

// The whole order for a small tree: Awake/OnEnable for every shown object before any Start,
// hidden objects wait, Start before first Update, and objects switched on, added and destroyed
// during Update.
TEST_F(Lifecycle, TraceOfASmallTree) {
  engine.AddScene("S", Build([&](Scene& s) {
                    GameObject& root = s.CreateRoot("Root");
                    Add(root);
                    GameObject& a = root.CreateChild("A");
                    Add(a);
                    GameObject& hidden = root.CreateChild("Hidden");
                    hidden.SetActive(false);
                    Add(hidden);
                    Add(hidden.CreateChild("HiddenChild"));
                    GameObject& b = s.CreateRoot("B");
                    Add(b);
                  }));
  // Loading alone runs Awake and OnEnable, object by object, with parents before children and
  // roots in the order they were made. Start is left to the first frame.
  ASSERT_TRUE(engine.LoadSceneNow("S"));
  EXPECT_EQ(journal, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "A.Awake",
                                               "A.OnEnable", "B.Awake", "B.OnEnable"}));
  journal.clear();

  engine.Frame(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"Root.Start", "A.Start", "B.Start", "Root.Update",
                                               "A.Update", "B.Update"}));
  journal.clear();

  // During Update: A switches Hidden on (its Awake runs inside that call), adds a new object,
  // and destroys B (gone at the end of the frame, after B's own Update).
  GameObject* root = engine.Find("Root");
  Recorder* aRec = engine.Find("A")->GetComponent<Recorder>();
  // Runs inside A's Update, after its "A.Update" line, so the changes below hit the tree while the
  // engine is walking it.
  aRec->onUpdate = [&](Recorder& self) {
    journal.push_back("-switch on");
    root->FindChild("Hidden")->SetActive(true);
    journal.push_back("-add");
    GameObject& n = self.engine().CreateObject("New");
    n.AddComponent<Recorder>();
    journal.push_back("-destroy");
    self.engine().Destroy(*self.engine().Find("B"));
    // Makes the hook run once. It comes last because it drops the very callable that is running,
    // after which nothing captured may be used.
    self.onUpdate = nullptr;
  };
  // The objects shown or added during this frame get neither Start nor Update in it, while B still
  // gets its Update because its removal waits for the end.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "Root.Update", "A.Update", "-switch on", "Hidden.Awake", "Hidden.OnEnable",
                         "HiddenChild.Awake", "HiddenChild.OnEnable", "-add", "New.Awake",
                         "New.OnEnable", "-destroy", "B.Update", "B.OnDisable", "B.OnDestroy"}));
  journal.clear();

  // All three waiting Starts run before any Update, and both passes follow the tree: Hidden comes
  // after A under Root, and New after the scene's roots.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"Hidden.Start", "HiddenChild.Start", "New.Start",
                                               "Root.Update", "A.Update", "Hidden.Update",
                                               "HiddenChild.Update", "New.Update"}));
  EXPECT_EQ(engine.Find("B"), nullptr);
}

TEST_F(Lifecycle, TogglingRunsEnableAndDisableOnly) {
  GameObject& o = engine.CreateObject("O");
  GameObject& child = o.CreateChild("C");
  Add(child);
  // Gets Awake, OnEnable and Start out of the way, so any of them appearing again below would show
  // as an extra line.
  engine.Frame(0);
  journal.clear();

  struct Step {
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  Recorder& rec = *child.GetComponent<Recorder>();
  // The steps build on one another and must stay in this order. A callback is due only when the
  // overall state flips, that is, when the component's own switch and the active flags of its
  // object and the parent, taken together, change their result. Switching the child off under a
  // hidden parent changes nothing, and neither does showing the parent again while the child is
  // still off.
  std::vector<Step> steps = {
      {[&] { o.SetActive(false); }, {"C.OnDisable"}},
      {[&] { o.SetActive(false); }, {}},                 // already off
      {[&] { child.SetActive(false); }, {}},             // hidden anyway
      {[&] { o.SetActive(true); }, {}},                  // child still off
      {[&] { child.SetActive(true); }, {"C.OnEnable"}},  // no second Awake
      {[&] { rec.setEnabled(false); }, {"C.OnDisable"}},
      {[&] { o.SetActive(false); }, {}},    // disabled component: no callback
      {[&] { rec.setEnabled(true); }, {}},  // object hidden: waits
      {[&] { o.SetActive(true); }, {"C.OnEnable"}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    journal.clear();
    steps[i].act();
    EXPECT_EQ(journal, steps[i].expected) << "step " << i;
  }
}

TEST_F(Lifecycle, StartWaitsUntilShownAndRunsOnce) {
  GameObject& o = engine.CreateObject("O");
  o.SetActive(false);
  Recorder& rec = Add(o);
  engine.Frame(0);
  // Not even Awake runs while the object has never been shown.
  EXPECT_TRUE(journal.empty());
  o.SetActive(true);
  // The brief showing is enough for Awake, but the frame finds the object hidden and must keep
  // Start pending.
  o.SetActive(false);  // switched off again before the start phase
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(rec.started());
  o.SetActive(true);
  engine.Frame(1.0 / 60);
  o.SetActive(false);
  o.SetActive(true);
  // The second frame in which the object is shown, so two Updates are expected in all, but no
  // second Start after the toggle.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Awake"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Start"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "O.Update"), 2);
}

TEST_F(Lifecycle, DisabledComponentIsAwokenButNotEnabled) {
  engine.AddScene("S", Build([&](Scene& s) {
                    GameObject& o = s.CreateRoot("O");
                    // Disabled while the scene is being built, before any callback has run. The
                    // frame after loading must add neither Start nor Update.
                    Add(o).setEnabled(false);
                  }));
  engine.LoadSceneNow("S");
  engine.Frame(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"O.Awake"}));
}

TEST_F(Lifecycle, DestroyRemovesSubtreeAtEndOfFrameAndDelayedDestroyWaits) {
  GameObject& parent = engine.CreateObject("P");
  Add(parent.CreateChild("Kid"));
  GameObject& later = engine.CreateObject("Later");
  Add(later);
  engine.Frame(0);
  // A Ref tests false once its object is destroyed, so it can be asked safely afterwards where a
  // plain pointer could not.
  Ref<GameObject> kid = parent.FindChild("Kid");

  engine.Destroy(parent);
  EXPECT_TRUE(kid);  // still there until the end of the frame
  engine.Destroy(later, 0.5);
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(kid);
  EXPECT_EQ(engine.Find("P"), nullptr);

  int frames = 0;
  Ref<GameObject> laterRef = &later;
  // 0.5 s is 30 frames, and one has already run above, so 29 remain. The cap of 100 ends the loop
  // if the object never goes.
  while (laterRef && frames < 100) {
    engine.Frame(1.0 / 60);
    ++frames;
  }
  // 0.5 s at 60 frames a second, counted from the frame that asked.
  EXPECT_EQ(frames, 29);
}

TEST_F(Lifecycle, SceneLoadDestroysAllButSurvivors) {
  engine.AddScene("One", Build([&](Scene& s) {
                    Add(s.CreateRoot("Keeper"));
                    Add(s.CreateRoot("Goner"));
                  }));
  engine.AddScene("Two", Build([&](Scene& s) { Add(s.CreateRoot("Fresh")); }));
  engine.LoadSceneNow("One");
  // Must be asked before the next scene is loaded; Goner, which is not marked, goes with the old
  // scene.
  engine.DontDestroyOnLoad(*engine.Find("Keeper"));
  engine.Frame(0);
  journal.clear();

  // Only a request: the change happens inside the next Frame.
  engine.LoadScene("Two");
  engine.LoadScene("One");  // later request in the same frame: ignored
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), "Two");
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_EQ(engine.Find("Goner"), nullptr);
  // Survivors come first in scene order.
  std::vector<std::string> order;
  engine.ForEachObject([&](GameObject& o) { order.push_back(o.name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Keeper", "Fresh"}));
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Goner.OnDestroy"), journal.end());
  EXPECT_NE(std::find(journal.begin(), journal.end(), "Fresh.Awake"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "Keeper.OnDestroy"), journal.end());
}

TEST_F(Lifecycle, UnknownOrBrokenSceneIsLoggedAndCurrentStays) {
  std::vector<std::string> logs;
  int sink = Log::AddSink([&](std::string_view l) { logs.emplace_back(l); });
  engine.AddScene("Good", Build([&](Scene& s) { s.CreateRoot("G"); }));
  // A builder reports failure by returning false with a reason in `err`; the engine must log that
  // reason and keep the scene it has.
  engine.AddScene("Broken", [](Scene&, std::string& err) {
    err = "bad file";
    return false;
  });
  engine.LoadSceneNow("Good");
  engine.LoadScene("Nowhere");
  engine.Frame(0);
  EXPECT_EQ(engine.activeSceneName(), "Good");
  engine.LoadScene("Broken");
  engine.Frame(1.0 / 60);
  EXPECT_EQ(engine.activeSceneName(), "Good");
  // The sink writes into a local vector, so it must be removed before the test returns.
  Log::RemoveSink(sink);
  // One line for each failed load; the good one logs nothing.
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0].find("Nowhere"), std::string::npos);
  EXPECT_NE(logs[1].find("bad file"), std::string::npos);
}

TEST_F(Lifecycle, FindByNameSeesShownObjectsOnly) {
  GameObject& a = engine.CreateObject("A");
  GameObject& b = a.CreateChild("B");
  b.CreateChild("C");
  GameObject& other = engine.CreateObject("Other");
  other.setTag("Player");
  struct Case {
    std::function<void()> setup;
    const char* query;
    GameObject* expected;
  };
  // Fetched through its parent up front, so the pointer does not depend on the lookup under test.
  GameObject* c = b.FindChild("C");
  // The cases run in order and each setup acts on the tree the previous ones left. A bare name
  // matches at any depth, while a path with a slash is followed from a root, with or without a
  // leading slash.
  std::vector<Case> cases = {
      {[] {}, "C", c},
      {[] {}, "A/B/C", c},
      {[] {}, "/A/B", &b},
      {[] {}, "B/C", nullptr},  // a path starts from a root
      {[&] { b.SetActive(false); }, "C", nullptr},
      {[&] {
         b.SetActive(true);
         // B is on again but its root is off, so A itself must no longer be found.
         a.SetActive(false);
       },
       "A", nullptr},
      {[&] { a.SetActive(true); }, "Missing", nullptr},
  };
  for (auto& k : cases) {
    k.setup();
    EXPECT_EQ(engine.Find(k.query), k.expected) << k.query;
  }
  EXPECT_EQ(engine.FindWithTag("Player"), &other);
  other.SetActive(false);
  EXPECT_EQ(engine.FindWithTag("Player"), nullptr);
}

TEST_F(Lifecycle, RuntimeComponentOnShownObjectStartsNextFrame) {
  GameObject& o = engine.CreateObject("O");
  engine.Frame(0);
  // On a shown object the first two callbacks run inside this call, before any frame.
  Add(o);
  EXPECT_EQ(journal, (std::vector<std::string>{"O.Awake", "O.OnEnable"}));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(journal, (std::vector<std::string>{"O.Awake", "O.OnEnable", "O.Start", "O.Update"}));
}

// Shutting the engine down is a last scene change: everything shown is disabled, everything
// awoken destroyed, the active scene first, then the survivors.
TEST_F(Lifecycle, ShutdownDisablesAndDestroysEveryComponent) {
  // A separate engine on the heap, so that it can be destroyed while the journal is still
  // attached; the fixture's own engine goes only after TearDown.
  auto e = std::make_unique<Engine>();
  e->AddScene("S", Build([&](Scene& s) {
                Add(s.CreateRoot("Keeper"));
                GameObject& goner = s.CreateRoot("Goner");
                Add(goner);
                Add(goner.CreateChild("Kid"));
                GameObject& asleep = s.CreateRoot("Asleep");
                // Never shown, hence never awoken, so it must not appear in the shutdown list at
                // all.
                asleep.SetActive(false);
                Add(asleep);
              }));
  ASSERT_TRUE(e->LoadSceneNow("S"));
  e->DontDestroyOnLoad(*e->Find("Keeper"));
  e->Frame(0);
  journal.clear();
  // Within each group every OnDisable comes before the first OnDestroy, so no component is
  // destroyed while another in its group is still enabled.
  e.reset();
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Goner.OnDisable", "Kid.OnDisable", "Goner.OnDestroy",
                                      "Kid.OnDestroy", "Keeper.OnDisable", "Keeper.OnDestroy"}));
}

// Fixed steps only: its Update is the base one, which the engine stops calling.
class FixedCounter : public Component {
 public:
  // Shared by all instances, as the engine creates the components; null means that nothing is
  // recorded.
  static inline std::vector<std::string>* journal = nullptr;
  void FixedUpdate() override {
    if (journal) journal->push_back(gameObject().name() + ".FixedUpdate");
  }
};

// The engine keeps the list of components to update between frames; every kind of change to
// the tree made between steady frames must show in the very next frame's passes.
TEST_F(Lifecycle, UpdatePassesFollowEveryChangeToTheTree) {
  FixedCounter::journal = &journal;
  engine.AddScene("One", Build([&](Scene& s) {
                    Add(s.CreateRoot("Keeper"));
                    Add(s.CreateRoot("A"));
                    s.CreateRoot("F").AddComponent<FixedCounter>();
                  }));
  engine.AddScene("Two", Build([&](Scene& s) { Add(s.CreateRoot("Fresh")); }));
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  engine.DontDestroyOnLoad(*engine.Find("Keeper"));
  // 50 ms frames: two fixed steps, then one update each.
  auto frame = [&] {
    // Cleared first, so Awake and OnEnable lines from changes made between frames are dropped and
    // a list holds just what the frame itself ran.
    journal.clear();
    engine.Frame(0.04);
    // Returned by value, so clearing the journal later does not alter a result already taken.
    return journal;
  };
  using Lines = std::vector<std::string>;
  // Uses up the Starts of the freshly loaded scene, so that the next frame is a steady one.
  frame();
  EXPECT_EQ(frame(), (Lines{"F.FixedUpdate", "F.FixedUpdate", "Keeper.Update", "A.Update"}));

  GameObject* a = engine.Find("A");
  a->SetActive(false);
  EXPECT_EQ(frame(), (Lines{"F.FixedUpdate", "F.FixedUpdate", "Keeper.Update"}));
  a->SetActive(true);
  EXPECT_EQ(frame(), (Lines{"F.FixedUpdate", "F.FixedUpdate", "Keeper.Update", "A.Update"}));

  Add(a->CreateChild("Kid"));
  EXPECT_EQ(frame(), (Lines{"Kid.Start", "F.FixedUpdate", "F.FixedUpdate", "Keeper.Update",
                            "A.Update", "Kid.Update"}));
  a->FindChild("Kid")->AddComponent<FixedCounter>();
  // Each fixed step goes through the whole tree before the next step begins, which is why Kid and
  // F alternate instead of each running twice in a row.
  EXPECT_EQ(frame(), (Lines{"Kid.FixedUpdate", "F.FixedUpdate", "Kid.FixedUpdate", "F.FixedUpdate",
                            "Keeper.Update", "A.Update", "Kid.Update"}));

  engine.Destroy(*a);
  // The object is removed at the end of this frame and still takes part in it, so the result is
  // ignored. `a` must not be used from here on.
  frame();
  EXPECT_EQ(frame(), (Lines{"F.FixedUpdate", "F.FixedUpdate", "Keeper.Update"}));

  Add(engine.CreateObject("Late"));
  EXPECT_EQ(frame(), (Lines{"Late.Start", "F.FixedUpdate", "F.FixedUpdate", "Keeper.Update",
                            "Late.Update"}));

  engine.LoadScene("Two");
  // The scene changes during this frame, so its list is skipped too. F went with the old scene,
  // which leaves the next frame without fixed lines.
  frame();
  EXPECT_EQ(frame(), (Lines{"Fresh.Start", "Keeper.Update", "Fresh.Update"}));
  // The pointer leads to this fixture's journal and must not outlast it.
  FixedCounter::journal = nullptr;
}

// A child made at a place among its siblings keeps the others' order; a place past the end is
// the end. Its components' lifecycle runs as for any child.
TEST_F(Lifecycle, AChildCanBeMadeAtAPlaceAmongItsSiblings) {
  GameObject& root = engine.CreateObject("Root");
  root.CreateChild("a");
  root.CreateChild("b");
  // The place counts the siblings present at that moment: 0 turns a, b into first, a, b, and the 2
  // below then puts middle between a and b.
  root.CreateChild("first", 0);
  root.CreateChild("middle", 2);
  Add(root.CreateChild("last", 99)).label = "last";
  std::vector<std::string> names;
  for (const auto& child : root.children()) names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "a", "middle", "b", "last"}));
  engine.Frame(0.1);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "last.Start"), journal.end());
}

}  // namespace
}  // namespace rh::test
