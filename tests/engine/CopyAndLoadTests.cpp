// Copies of objects and templates, and scene loads asked for at awkward moments.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
// The scene-loaded callbacks capture nothing and record their calls here. It outlives each test,
// so SetUp empties it.
std::vector<std::string> seen;

// Holds object references, one single and one in a list, so tests can see which object each
// resolves to after a copy or a load. Awake writes nameAtAwake, which is not among the described
// fields, to show what the object was called at that moment.
class Linker : public Component {
 public:
  Ref<GameObject> target;
  std::vector<Ref<GameObject>> list;
  std::string nameAtAwake;
  void Awake() override { nameAtAwake = name(); }
  static void Describe(TypeBuilder<Linker>& t) {
    t.Field("target", &Linker::target).Field("list", &Linker::list);
  }
};

// Gives each test an empty content folder of its own. A test writes its JSON files there first and
// then loads the scene by its bare name, so "s" stands for scenes/s.json.
class CopyAndLoadTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Register<Linker>("Linker");
    RegisterEngineTypes();
    seen.clear();
    content = gwtest::MakeTempDir();
    std::filesystem::create_directories(content + "/scenes");
    std::filesystem::create_directories(content + "/templates");
    Resources::SetDataPath(content);
  }
  void TearDown() override {
    // The world goes first, while the content folder it was loaded from still exists.
    WorldTest::TearDown();
    std::filesystem::remove_all(content);
  }
  // The folder part of rel must already exist, since a file stream does not create folders. The
  // temporary stream closes at the end of the statement, so the text is on disk before the next
  // load.
  void Write(const std::string& rel, const std::string& text) {
    std::ofstream(content + "/" + rel) << text;
  }
  std::string content;
};
}  // namespace

TEST_F(CopyAndLoadTest, CopyKeepsOutsideReferencesAndMapsInsideOnes) {
  GameObject* hidden = CreateGameObject("Panel");
  hidden->SetActive(false);  // outside the copy and inactive: still the same object
  CreateGameObject("Item");  // a namesake of the copy's own child, outside it
  GameObject* holder = CreateGameObject("Holder");
  holder->transform()->localPosition = Vector3(10, 0, 0);
  GameObject* line = CreateGameObject("Line");
  line->transform()->SetParent(holder->transform(), false);
  // With the holder at (10, 0, 0), this puts Line at (11, 2, 0) in the world, the position its
  // parentless copy must keep.
  line->transform()->localPosition = Vector3(1, 2, 0);
  GameObject* item = CreateGameObject("Item");
  item->transform()->SetParent(line->transform(), false);
  auto* l = line->AddComponent<Linker>();
  l->target = hidden;
  // Item is a child of Line and has to be swapped for its copy, while the panel lies outside and
  // has to stay the same object.
  l->list = {item, hidden};

  GameObject* copy = Instantiate(*line);
  ASSERT_TRUE(copy);
  auto* c = copy->GetComponent<Linker>();
  GameObject* copyItem = copy->transform()->Find("Item")->gameObject();
  EXPECT_EQ(c->target.Get(), hidden);
  ASSERT_EQ(c->list.size(), 2u);
  EXPECT_EQ(c->list[0].Get(), copyItem);
  EXPECT_EQ(c->list[1].Get(), hidden);
  EXPECT_FALSE(Log::Contains("no object"));
  // The copy is a root at the original's place in the world, named before its Awake.
  EXPECT_EQ(copy->transform()->position(), Vector3(11, 2, 0));
  EXPECT_EQ(c->nameAtAwake, "Line(Clone)");
  EXPECT_EQ(copy->name, "Line(Clone)");
}

TEST_F(CopyAndLoadTest, SceneOverrideOfAListOfReferences) {
  Write("templates/Holder.json",
        R"({ "name": "Holder", "components": [{ "type": "Linker", "list": ["A", "B"] }] })");
  Write("scenes/s.json", R"({ "objects": [
      { "name": "A" }, { "name": "B" }, { "name": "C" },
      { "template": "Holder", "override": { "Linker": { "list": ["C", "A", "B", "C", "A"] } } } ] })");
  SceneManager::LoadScene("s");
  GameObject* h = GameObject::Find("Holder");
  ASSERT_TRUE(h);
  auto& list = h->GetComponent<Linker>()->list;
  // The override replaces the template's list as a whole: five entries, repeats included, with
  // nothing left of the original two.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0].Get(), GameObject::Find("C"));
  EXPECT_EQ(list[4].Get(), GameObject::Find("A"));
}

TEST_F(CopyAndLoadTest, LoadAskedForInsideTheLoadedNoticeFollowsIt) {
  Write("scenes/one.json", R"({ "objects": [{ "name": "One" }] })");
  Write("scenes/two.json", R"({ "objects": [{ "name": "Two" }] })");
  SceneManager::AddSceneLoaded([](const std::string& n) {
    seen.push_back("a " + n);
    // The request comes while the second callback has yet to hear of "one". The name check keeps
    // the notice for "two" from asking for another load.
    if (n == "one") SceneManager::LoadScene("two");
  });
  SceneManager::AddSceneLoaded([](const std::string& n) { seen.push_back("b " + n); });
  SceneManager::LoadScene("one");  // outside a frame
  // "b one" comes before "a two", so the inner load waits until both callbacks have been told of
  // the first scene. Both loads are finished when the outer call returns.
  EXPECT_EQ(seen, (std::vector<std::string>{"a one", "b one", "a two", "b two"}));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "two");
  EXPECT_TRUE(GameObject::Find("Two"));
  EXPECT_FALSE(GameObject::Find("One"));
}

TEST_F(CopyAndLoadTest, EachTemplateCopyInASceneFindsItsOwnParts) {
  // The target is given only by name, and the scene ends up with two objects called "Body", so a
  // search of the whole scene could link both enemies to the same one.
  Write("templates/Enemy.json",
        R"({ "name": "Enemy", "components": [{ "type": "Linker", "target": "Body" }],
      "children": [{ "name": "Body" }] })");
  Write(
      "scenes/s.json",
      R"({ "objects": [{ "name": "E1", "template": "Enemy" }, { "name": "E2", "template": "Enemy" }] })");
  SceneManager::LoadScene("s");
  for (const char* n : {"E1", "E2"}) {
    GameObject* e = GameObject::Find(n);
    ASSERT_TRUE(e) << n;
    EXPECT_EQ(e->GetComponent<Linker>()->target.Get(), e->transform()->Find("Body")->gameObject())
        << n;
  }
}

TEST_F(CopyAndLoadTest, CopyOfARendererWithItsOwnMaterial) {
  GameObject* g = CreateGameObject("Button");
  auto* r = g->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(std::make_shared<Material>("Panel"));
  r->material()->SetColor(Color(1, 0, 0, 1));  // its own copy, made at run time: no file
  GameObject* copy = Instantiate(*g);
  auto* cr = copy->GetComponent<MeshRenderer>();
  // The colour was set at run time, so loading a material by name could not bring it back; the
  // copy has to take it from the original renderer.
  ASSERT_TRUE(cr->sharedMaterial());
  EXPECT_EQ(cr->sharedMaterial()->color(), Color(1, 0, 0, 1));
  EXPECT_FALSE(Log::Contains("not found"));
  cr->material()->SetColor(Color(0, 1, 0, 1));  // the copy then makes its own
  // The original stays red after the copy turns green, so the two renderers do not share the
  // changed material.
  EXPECT_EQ(r->material()->color(), Color(1, 0, 0, 1));
}

TEST_F(CopyAndLoadTest, ATemplateThatContainsItselfIsAnErrorNotACrash) {
  // The child uses the template it belongs to, so building it would never end without a depth
  // limit. The load logs the error and still goes on to the next object in the scene.
  Write("templates/Loop.json", R"({ "name": "Loop", "children": [{ "template": "Loop" }] })");
  Write("scenes/s.json", R"({ "objects": [{ "template": "Loop" }, { "name": "After" }] })");
  SceneManager::LoadScene("s");
  EXPECT_TRUE(Log::Contains("template \"Loop\" nests too deep"));
  EXPECT_TRUE(GameObject::Find("After"));
}

namespace {
// Whole-number fields of three widths. The defaults 5 and 1 differ from the values in the scene,
// so a refused value shows up as an unchanged default.
class Counts : public Component {
 public:
  int n = 5;
  unsigned char small = 1;
  long long big = 0;
  static void Describe(TypeBuilder<Counts>& t) {
    t.Field("n", &Counts::n).Field("small", &Counts::small).Field("big", &Counts::big);
  }
};
}  // namespace

TEST_F(CopyAndLoadTest, WholeNumberFieldsRefuseValuesTheyCannotHold) {
  // The type must be registered before the load, because the scene refers to it by name.
  Register<Counts>("Counts");
  // 1e10 is above the int limit of 2147483647 and 300 is above 255, so both are refused. 255.0 is
  // accepted because it is whole, despite its decimal point.
  Write("scenes/s.json", R"({ "objects": [
      { "name": "Bad", "components": [{ "type": "Counts", "n": 1e10, "small": 300 }] },
      { "name": "Good", "components": [{ "type": "Counts", "n": -2147483648, "small": 255.0,
                                         "big": 9007199254740993 }] } ] })");
  SceneManager::LoadScene("s");
  auto* bad = GameObject::Find("Bad")->GetComponent<Counts>();
  EXPECT_EQ(bad->n, 5);
  EXPECT_EQ(bad->small, 1);
  EXPECT_TRUE(Log::Contains("bad value for Counts.n"));
  EXPECT_TRUE(Log::Contains("bad value for Counts.small"));
  auto* good = GameObject::Find("Good")->GetComponent<Counts>();
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(good->n, -2147483647 - 1);
  EXPECT_EQ(good->small, 255);
  // This is 2^53 + 1; a detour through a double would turn it into 9007199254740992.
  EXPECT_EQ(good->big, 9007199254740993LL);  // past what a double holds exactly
}
