/*
 * Loads scenes and templates and checks what gets built, in which order, and what is logged for
 * bad content. Components and scene notices append a line to one shared list, steps, and the tests
 * compare positions in it to prove an order. The fixture registers the recording component and
 * points the data path at the shared fixtures before a test runs. Tests that need odd content
 * write a scene into a folder of their own and move the data path there, after which the shared
 * scenes are out of reach.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// Shared by the components and notices of every test here, so SetUp empties it. A test clears it
// again when only the steps of a later load matter.
std::vector<std::string> steps;

// Writes each lifecycle call with its label. The label is read at the time of the call, so a line
// such as "awake alpha" also shows that the scene's fields were set before Awake ran.
class StepRecorder : public Component {
 public:
  std::string label = "none";
  Ref<GameObject> peer;
  void Awake() override { steps.push_back("awake " + label); }
  void OnEnable() override { steps.push_back("enable " + label); }
  void Start() override { steps.push_back("start " + label); }
  void OnDisable() override { steps.push_back("disable " + label); }
  void OnDestroy() override { steps.push_back("destroy " + label); }
  // Scene text can set only what is named here; any other key, such as "nope" in the first scene,
  // is logged as an unknown field.
  static void Describe(TypeBuilder<StepRecorder>& t) {
    t.Field("label", &StepRecorder::label).Field("peer", &StepRecorder::peer);
  }
};

class SceneTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/data");
    // Must come before any load, since an entry whose type is not registered is logged as unknown.
    Register<StepRecorder>("StepRecorder");
    steps.clear();
    token =
        SceneManager::AddSceneLoaded([](const std::string& n) { steps.push_back("loaded " + n); });
  }
  int token = 0;
};

// Gives the first position of a step, or steps.size() if it never happened. Equality with size()
// therefore means "never". A missing step on the right of a less-than check would pass as "later",
// so tests that lean on one position first assert that it exists.
size_t IndexOf(const std::string& s) {
  auto it = std::find(steps.begin(), steps.end(), s);
  return static_cast<size_t>(it - steps.begin());
}
}  // namespace

TEST_F(SceneTest, NoticeComesAfterEveryCreationStepAndBeforeAnyStart) {
  SceneManager::LoadScene("FIRST");  // names match without regard to case
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  size_t loaded = IndexOf("loaded first");
  ASSERT_LT(loaded, steps.size());
  for (const char* l : {"alpha", "child", "beta", "templ"}) {
    EXPECT_LT(IndexOf(std::string("awake ") + l), loaded) << l;
    EXPECT_LT(IndexOf(std::string("enable ") + l), loaded) << l;
  }
  EXPECT_EQ(IndexOf("awake sleeping"), steps.size());  // inactive: no creation steps yet
  // Start waits for the first frame after the load, whereas Awake and OnEnable have run by the
  // time LoadScene returns.
  Frames(1);
  EXPECT_GT(IndexOf("start alpha"), loaded);
  EXPECT_LT(IndexOf("start alpha"), steps.size());
  EXPECT_EQ(IndexOf("start sleeping"), steps.size());
}

TEST_F(SceneTest, FieldsReferencesTemplatesAndBadEntries) {
  SceneManager::LoadScene("first");
  GameObject* child = GameObject::Find("Alpha/Child");
  ASSERT_TRUE(child);
  // The reference is written in the scene as a name and must point at the live Beta object once
  // loading is done.
  EXPECT_EQ(child->GetComponent<StepRecorder>()->peer.Get(), GameObject::Find("Beta"));
  GameObject* t = GameObject::Find("FromTemplate");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->GetComponent<StepRecorder>()->label, "templ");
  EXPECT_EQ(t->transform()->position(), Vector3(1, 2, 3));
  // The bad entries are logged and skipped; the checks above show that the rest of the scene was
  // still built.
  EXPECT_TRUE(Log::Contains("unknown component type \"NoSuchType\""));
  EXPECT_TRUE(Log::Contains("StepRecorder has no field \"nope\""));
  EXPECT_EQ(GameObject::Find("Sleeping"), nullptr);  // Find sees active objects only
}

TEST_F(SceneTest, LoadKeepsKeptObjectsAndRemovesTheRest) {
  SceneManager::LoadScene("first");
  GameObject* keeper = CreateGameObject("Keeper");
  keeper->AddComponent<StepRecorder>()->label = "keeper";
  DontDestroyOnLoad(keeper);
  // A Ref turns false once its object is destroyed, so it can be tested after the load, when a raw
  // pointer might dangle.
  Ref<GameObject> keep(keeper);
  Ref<GameObject> alpha(GameObject::Find("Alpha"));
  steps.clear();
  SceneManager::LoadScene("second");
  EXPECT_TRUE(keep);
  EXPECT_FALSE(alpha);
  // The whole order of a change of scene: the old objects are disabled, then destroyed, then the
  // new ones wake, and the notice comes last.
  EXPECT_LT(IndexOf("disable alpha"), IndexOf("destroy alpha"));
  EXPECT_LT(IndexOf("destroy alpha"), IndexOf("awake gamma"));
  EXPECT_LT(IndexOf("awake gamma"), IndexOf("loaded Second"));
  EXPECT_EQ(IndexOf("destroy keeper"), steps.size());
}

TEST_F(SceneTest, LoadRequestedInsideAFrameHappensAtItsEnd) {
  class Loader : public Component {
   public:
    void Update() override {
      // The component outlives the load it asks for, so without this flag each later Update would
      // ask again.
      if (done) return;
      done = true;
      SceneManager::LoadScene("second");
      // Looks after LoadScene has returned but still inside Update: Alpha must be there, because
      // the request only takes effect at the end of the frame.
      stillHere = GameObject::Find("Alpha") != nullptr;
    }
    bool done = false, stillHere = false;
  };
  SceneManager::LoadScene("first");
  auto* l = CreateGameObject("L")->AddComponent<Loader>();
  // Keeps the loader through the change of scene, so that l can still be read after the frame.
  DontDestroyOnLoad(l->gameObject());
  Frames(1);
  EXPECT_TRUE(l->stillHere);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Second");
}

TEST_F(SceneTest, ASceneBuildsOnItsLayoutAndOverridesItsObjectsByPath) {
  SceneManager::LoadScene("yardDay");
  // The layout's layout first, then the layout, then the scene's own objects.
  EXPECT_LT(IndexOf("awake yard ground"), IndexOf("awake spot1"));
  // Layouts are built from the innermost outwards, so what a scene adds itself wakes after
  // everything it builds on.
  EXPECT_LT(IndexOf("awake spot1"), IndexOf("awake truck"));
  GameObject* spot1 = GameObject::Find("Spots/spot1");
  GameObject* spot2 = GameObject::Find("Spots/spot2");
  GameObject* truck = GameObject::Find("Truck");
  ASSERT_TRUE(spot1 && spot2 && truck);
  // Overrides see the whole load: a layout's object names a scene's and back.
  EXPECT_EQ(spot1->GetComponent<StepRecorder>()->peer.Get(), GameObject::Find("Ground"));
  // The label comes from the scene's override of an object that its layout made.
  EXPECT_EQ(spot2->GetComponent<StepRecorder>()->label, "day spot");
  EXPECT_EQ(spot2->GetComponent<StepRecorder>()->peer.Get(), truck);
  EXPECT_EQ(truck->GetComponent<StepRecorder>()->peer.Get(), spot2);
  EXPECT_EQ(GameObject::Find("Ground")->GetComponent<StepRecorder>()->label, "yard ground");
  // An override that names a missing object or component is logged and passed over, and the others
  // still apply.
  EXPECT_TRUE(Log::Contains("scene yardDay: override: no object \"Nowhere\""));
  EXPECT_TRUE(Log::Contains("scene yardDay: override: no NoSuchType on spot1"));
}

TEST_F(SceneTest, AMissingOrEndlessLayoutIsLoggedAndTheSceneStillLoads) {
  SceneManager::LoadScene("lost");
  EXPECT_TRUE(Log::Contains("scene lost: no layout \"nothing\""));
  EXPECT_TRUE(GameObject::Find("Alone"));
  SceneManager::LoadScene("looped");
  // A layout that leads back to itself never ends, so a limit of 8 stops it. The scene still
  // becomes the active one.
  EXPECT_TRUE(Log::Contains("scene looped: layout \"loop\" nests deeper than 8 layouts"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "looped");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
  SceneManager::LoadScene("first");
  // The name is checked before anything is torn down, so the first scene and its objects stay.
  SceneManager::LoadScene("nowhere");
  EXPECT_TRUE(Log::Contains("Scene 'nowhere' couldn't be loaded"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");
  EXPECT_TRUE(GameObject::Find("Alpha"));
}

TEST_F(SceneTest, InstantiateTemplateRunsCreationStepsBeforeReturning) {
  auto t = Template::LoadAsset("Recorded");
  ASSERT_TRUE(t);
  GameObject* g = Instantiate(*t, Vector3(5, 0, 0), Quaternion::identity());
  ASSERT_TRUE(g);
  // The comparison is exact: no Start yet, since no frame has run, and no scene notice, since no
  // scene was loaded.
  EXPECT_EQ(steps, (std::vector<std::string>{"awake template", "enable template"}));
  EXPECT_EQ(g->transform()->position().x, 5.0f);
  // A live object can be the source as well as a template; its field values go over to the copy.
  GameObject* copy = Instantiate(*g);
  EXPECT_EQ(copy->GetComponent<StepRecorder>()->label, "template");
}

namespace {
// A content folder of the test's own with one scene text.
void WriteScene(const std::string& dir, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(dir + "/scenes");
  // The temporary stream closes here, so the text is complete before a load reads it. Binary mode
  // keeps the bytes as given.
  std::ofstream(dir + "/scenes/" + name + ".json", std::ios::binary) << text;
  Resources::SetDataPath(dir);
}

// A scene whose one root holds a chain of `levels` objects, each the only child of the
// one above.
std::string NestedScene(int levels) {
  // Opens all the levels, then closes them. Two levels give
  // {"objects":[{"name":"n0","children":[{"name":"n1","children":[]}]}]}. Each level adds an
  // object and an array, so the text nests 2 * levels + 2 deep.
  std::string s = "{\"objects\":[";
  for (int i = 0; i < levels; ++i) s += "{\"name\":\"n" + std::to_string(i) + "\",\"children\":[";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s + "]}";
}

// Counts the objects from g down through first children, g included; a null g gives 0.
int ChainLength(GameObject* g) {
  int n = 0;
  for (Transform* t = g ? g->transform() : nullptr; t;
       t = t->children().empty() ? nullptr : t->children()[0])
    ++n;
  return n;
}
}  // namespace

TEST_F(SceneTest, ObjectsNestedTooDeepAreLeftOutAndTooDeepATextIsRefused) {
  // Loaded while the data path still points at the shared fixtures, which WriteScene then moves
  // away from.
  SceneManager::LoadScene("first");
  // 20000 levels nest 40002 deep in the text, past the limit of 576, so the text is refused before
  // any object is touched.
  WriteScene(dataDir + "/content", "deep", NestedScene(20000));
  SceneManager::LoadScene("deep");
  EXPECT_TRUE(Log::Contains("scenes/deep.json: nests deeper than 576 levels"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "first");  // nothing changed

  // 280 levels nest 562 deep, within the text's limit of 576, so this one is read and meets the
  // limit of 256 objects instead.
  WriteScene(dataDir + "/content", "deep", NestedScene(280));
  SceneManager::LoadScene("deep");
  EXPECT_TRUE(Log::Contains(
      "scene deep: objects nest deeper than 256 levels; the deeper ones are left out"));
  // n0 counts as the first level, so n255 is the last one built and the 24 below it are dropped.
  EXPECT_EQ(ChainLength(GameObject::Find("n0")), 256);
}

TEST_F(SceneTest, TextThatIsNotUtf8IsMadeValidWhereTheSceneIsRead) {
  WriteScene(dataDir + "/content", "bytes",
             "{\"objects\":[{\"name\":\"Bad\xFF\",\"components\":[{\"type\":\"StepRecorder\","
             "\"label\":\"x\xC0\xAFy\"}]}]}");
  SceneManager::LoadScene("bytes");
  // EF BF BD is U+FFFD, the replacement character. The lone FF becomes one of them; C0 AF is not a
  // valid pair, so each of its bytes becomes one.
  GameObject* g = GameObject::Find("Bad\xEF\xBF\xBD");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->GetComponent<StepRecorder>()->label, "x\xEF\xBF\xBD\xEF\xBF\xBDy");
}

TEST_F(SceneTest, UnloadNoticeNamesTheOldSceneOnceItsObjectsAreGone) {
  SceneManager::LoadScene("first");
  // Adds a suffix if Alpha can still be found, so the exact text "unloaded first" appears only
  // when the old objects are gone.
  int t = SceneManager::AddSceneUnloaded([](const std::string& n) {
    steps.push_back("unloaded " + n + (GameObject::Find("Alpha") ? " alpha still here" : ""));
  });
  steps.clear();
  SceneManager::LoadScene("Second");
  size_t unloaded = IndexOf("unloaded first");
  ASSERT_LT(unloaded, steps.size());
  EXPECT_LT(IndexOf("destroy alpha"), unloaded);
  EXPECT_LT(unloaded, IndexOf("loaded Second"));
  SceneManager::RemoveSceneUnloaded(t);
  SceneManager::LoadScene("first");
  // The second change of scene would have added this line if the removed listener were still
  // called.
  EXPECT_EQ(IndexOf("unloaded Second"), steps.size());
}

namespace {
// In its Awake, greets the object at `path` with a message that needs a receiver.
class Greeter : public Component {
 public:
  std::string path;
  void Awake() override {
    if (GameObject* g = GameObject::Find(path))
      g->SendMessage("Greet", name());
    else
      steps.push_back(name() + " finds no " + path);
  }
  static void Describe(TypeBuilder<Greeter>& t) { t.Field("path", &Greeter::path); }
};
class Greeted : public Component {
 public:
  // Reached by name through SendMessage, which works because Describe lists it as a message.
  void Greet(std::string from) { steps.push_back(name() + " greeted by " + from); }
  void Awake() override { steps.push_back("awake " + name()); }
  static void Describe(TypeBuilder<Greeted>& t) { t.Message("Greet", &Greeted::Greet); }
};
}  // namespace

TEST_F(SceneTest, CreationStepsReachObjectsFurtherDownTheSceneFile) {
  // Both types must be known before the load, or their entries would be skipped as unknown.
  Register<Greeter>("Greeter");
  Register<Greeted>("Greeted");
  // Greeters before what they greet: a later root, a child of a later root, their own child.
  WriteScene(dataDir + "/content", "order", R"({"objects": [
    {"name": "First", "components": [{"type": "Greeter", "path": "Last"}],
     "children": [{"name": "Inner", "components": [{"type": "Greeter", "path": "Last/Below"}]},
                  {"name": "Own", "components": [{"type": "Greeted"}]}]},
    {"name": "Parent", "components": [{"type": "Greeter", "path": "Parent/Kid"}],
     "children": [{"name": "Kid", "components": [{"type": "Greeted"}]}]},
    {"name": "Last", "components": [{"type": "Greeted"}],
     "children": [{"name": "Below", "components": [{"type": "Greeted"}]}]}]})");
  // Awake runs depth first in file order: First, Inner, Own, Parent, Kid, Last, Below. Each
  // greeter finds its target although the target's own Awake has not run, so all objects and
  // components must exist before the first Awake.
  SceneManager::LoadScene("order");
  // The text after << is built only on failure, when at least the matching message has been
  // captured, so back() has an entry to return.
  EXPECT_FALSE(Log::Contains("has no receiver")) << Log::Captured().back().text;
  // Each message arrives in the order the steps run, before the receiver's own Awake if
  // it comes later in the file.
  EXPECT_EQ(steps, (std::vector<std::string>{"Last greeted by First", "Below greeted by Inner",
                                             "awake Own", "Kid greeted by Parent", "awake Kid",
                                             "awake Last", "awake Below", "loaded order"}));
}
