/*
 * Checks the components that show, hide or remove scene objects depending on device, build, stored
 * keys or an answer asked of another object. Each test builds an object from scene data with Make,
 * lets frames or seconds pass, and looks at what is left of it. There are three outcomes to tell
 * apart: the object made inactive, its child no longer drawn and pressed while the object goes on
 * running, or the object gone. Device and build are global state, so a test sets them before Make,
 * as some conditions decide while the object is being created.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "shell/conditions/GameConditionResult.h"
#include "shell/conditions/ShowGameCondition.h"
#include "tests/support/GameTest.h"
#include "toolkit/Platform.h"

using namespace engine;

namespace {

// Answers its condition with whatever the test set.
class ConditionAnswer : public Component {
 public:
  // Static, so a test can change the answer without holding the component. The values outlast a
  // test, which is why SetUp resets the answer and the counter.
  static inline bool answer = false;
  static inline std::string lastParam;
  static inline int asked = 0;
  void GameCondition_Test(GameConditionResult* r) {
    ++asked;
    lastParam = r->param;
    // Only ever raises the result. To answer false it leaves the request as it came, the same as
    // an object that has no such method.
    if (answer) r->result = true;
  }
  static void Describe(TypeBuilder<ConditionAnswer>& t) {
    t.Message("GameCondition_Test", &ConditionAnswer::GameCondition_Test);
  }
};

// Supplies the device switch, the object builder and the visibility check shared by the tests.
class ConditionTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Register<ConditionAnswer>("ConditionAnswer");
    ConditionAnswer::answer = false;
    ConditionAnswer::asked = 0;
  }
  static void UseDevice(const char* profile) {
    Device::UseProfile(profile);
    // Platform has to forget what it learned from the previous profile, or its answers would still
    // be those of the old device.
    Platform::ResetForTests();
  }
  // An object with one component of scene data and a child that draws and takes presses.
  static GameObject* Make(const nlohmann::json& component, const char* name = "Thing") {
    // The condition sits on the parent, the collider and renderer on the child "Part", so the
    // tests see whether a condition reaches down to its children. The child's tag matters to the
    // test that looks objects up by tag.
    auto data = std::make_shared<nlohmann::json>(nlohmann::json{
        {"name", name},
        {"components", nlohmann::json::array({component})},
        {"children",
         nlohmann::json::array(
             {{{"name", "Part"},
               {"tag", "Upgrade"},
               {"components", nlohmann::json::array(
                                  {{{"type", "BoxCollider"}}, {{"type", "MeshRenderer"}}})}}})}});
    GameObject* g = Instantiate(Template(name, data));
    // Set again on the instance, because the tests look the object up by exactly this name.
    g->name = name;
    return g;
  }
  // True when the first child is both drawn and pressable. The two are expected to change
  // together, so a test in which they should differ has to read them one by one.
  static bool Drawn(GameObject* g) {
    GameObject* part = g->transform()->children()[0]->gameObject();
    bool collider = part->GetComponent<BoxCollider>()->enabled();
    bool renderer = part->GetComponent<Renderer>()->enabled();
    EXPECT_EQ(collider, renderer);
    return collider && renderer;
  }
};

TEST_F(ConditionTest, PlatformConditionsFollowTheDeviceOfThisBuild) {
  // Flags not named in a case stay on. So "pc" with only showIfGoogle and ChromeOS cleared is
  // still shown, through showIfGoogle_4_PC, and it is hidden once that flag is cleared.
  struct Case {
    const char* profile;
    nlohmann::json flags;
    bool shown;
  } cases[] = {
      {"phone", {{"showIfGoogle_4_PC", false}, {"showIfGoogle_ChromeOS", false}}, true},
      {"pc", {{"showIfGoogle_4_PC", false}, {"showIfGoogle_ChromeOS", false}}, false},
      {"chromeos", {{"showIfGoogle_4_PC", false}, {"showIfGoogle_ChromeOS", false}}, false},
      {"pc", {{"showIfGoogle", false}, {"showIfGoogle_ChromeOS", false}}, true},
      {"chromeos", {{"showIfGoogle", false}, {"showIfGoogle_ChromeOS", true}}, true},
      // Flags of other stores never show on this build.
      {"phone",
       {{"showIfGoogle", false}, {"showIfGoogle_4_PC", false}, {"showIfGoogle_ChromeOS", false}},
       false},
  };
  for (const Case& c : cases) {
    UseDevice(c.profile);
    // A copy, so the type added for the scene data does not appear in the flags printed on
    // failure.
    nlohmann::json comp = c.flags;
    comp["type"] = "PlatformCondition";
    GameObject* g = Make(comp);
    // Read without running a frame: the decision is made while the object is being created.
    EXPECT_EQ(g->activeSelf(), c.shown) << c.profile << " " << c.flags.dump();
  }
}

TEST_F(ConditionTest, APlatformConditionWithEveryFlagClearedHidesOrDestroys) {
  // Since flags are on by default, each one has to be cleared by name; one left out could show the
  // object again.
  nlohmann::json none = {{"type", "PlatformCondition"}};
  for (const char* f :
       {"showIfGoogle", "showIfGoogle_4_PC", "showIfGoogle_ChromeOS", "showIfAmazonUnderground",
        "showIfAmazonAppstore", "showIfAndroidOtherNoCommerce", "showIfWindowsPhone",
        "showIfWindowsStore", "showIfWindowsSteam", "showIfIOS", "showIfMacOsAppStore",
        "showIfMacOsSteam", "showIfLinuxSteam"})
    none[f] = false;
  for (const char* profile : {"phone", "pc", "chromeos"}) {
    UseDevice(profile);
    EXPECT_FALSE(Make(none, "Hidden")->activeSelf()) << profile;
  }
  // The same failed condition now removes the object instead of making it inactive.
  none["destroyIfNotShow"] = true;
  Make(none, "Gone");
  // The object goes away during the frame, so it is looked up only afterwards.
  Frames(1);
  EXPECT_EQ(GameObject::Find("Gone"), nullptr);
}

TEST_F(ConditionTest, BuildComponentsRemoveThemselvesOrTheirObject) {
  GameObject* mobile = Make({{"type", "MobileOnly"}}, "Mobile");
  GameObject* amazon = Make({{"type", "DestroyOnAmazon"}}, "NotAmazon");
  Frames(1);
  // The Android build keeps both objects and drops the components.
  ASSERT_EQ(GameObject::Find("Mobile"), mobile);
  // Only the component is gone. The object was found again by name just above and is still the
  // same one.
  EXPECT_EQ(mobile->GetComponent("MobileOnly"), nullptr);
  EXPECT_EQ(amazon->GetComponent("DestroyOnAmazon"), nullptr);

  // Set by hand after the first half, and read by the two objects made below; both are now on the
  // wrong build and must go as a whole.
  Platform::android = false;
  Platform::amazon = true;
  Make({{"type", "MobileOnly"}}, "Desktop");
  Make({{"type", "DestroyOnAmazon"}}, "Amazon");
  Frames(1);
  EXPECT_EQ(GameObject::Find("Desktop"), nullptr);
  EXPECT_EQ(GameObject::Find("Amazon"), nullptr);
}

TEST_F(ConditionTest, RemoveWhenHasKeyRemovesOnlyWhenTheKeyIsStored) {
  PlayerPrefs::SetInt("Offer3", 1);
  Make({{"type", "RemoveWhenHasKey"}, {"key", "Offer3"}}, "Taken");
  // The counterpart with a key that is not stored: an object must stay unless its own key is
  // found.
  Make({{"type", "RemoveWhenHasKey"}, {"key", "Offer4"}}, "Open");
  Make({{"type", "RemoveWhenHasKey"}}, "EmptyKey");
  Frames(1);
  EXPECT_EQ(GameObject::Find("Taken"), nullptr);
  EXPECT_NE(GameObject::Find("Open"), nullptr);
  EXPECT_NE(GameObject::Find("EmptyKey"), nullptr);
  // A component without a key is no special case: it looks up the empty key like any other, so it
  // starts removing its object once that key is stored.
  PlayerPrefs::SetInt("", 1);
  Make({{"type", "RemoveWhenHasKey"}}, "EmptyKeyStored");
  Frames(1);
  EXPECT_EQ(GameObject::Find("EmptyKeyStored"), nullptr);
}

TEST_F(ConditionTest, AGameConditionWaitsItsDelayThenFollowsTheCallbackEveryFifthOfASecond) {
  CreateGameObject("Menu")->AddComponent<ConditionAnswer>();
  GameObject* g = Make({{"type", "ShowGameCondition"},
                        {"showOnlyIfCallbackObject", "Menu"},
                        {"showOnlyIfCallbackFunction", "GameCondition_Test"},
                        {"showOnlyIfCallbackParam", "steam"},
                        {"checkDelaySec", 1.0}});
  // Just short of the one second delay: the object is still drawn and the callback has not been
  // asked at all.
  Seconds(0.9f);
  EXPECT_TRUE(Drawn(g));
  EXPECT_EQ(ConditionAnswer::asked, 0);
  // Now 1.1 seconds in. The first question was answered false, so the child is switched off.
  Seconds(0.2f);
  EXPECT_FALSE(Drawn(g));
  // If the object itself were made inactive it could not ask again and would stay hidden for good.
  EXPECT_TRUE(g->activeSelf());  // the object keeps asking
  EXPECT_EQ(ConditionAnswer::lastParam, "steam");
  ConditionAnswer::answer = true;
  // The loop below gives up after one second, so a child that never returns fails the test instead
  // of hanging it.
  float t = Time::time();
  while (!Drawn(g) && Time::time() < t + 1) Frames(1);
  // One interval of 0.2 seconds, plus one frame of 1/30 second because the question can only be
  // asked on a frame.
  EXPECT_LE(Time::time() - t, 0.2f + 1.0f / 30);
  EXPECT_TRUE(Drawn(g));
}

TEST_F(ConditionTest, ShowingAgainLeavesOffWhatWasOffBefore) {
  CreateGameObject("Menu")->AddComponent<ConditionAnswer>();
  GameObject* g = Make({{"type", "ShowGameCondition"},
                        {"showOnlyIfCallbackObject", "Menu"},
                        {"showOnlyIfCallbackFunction", "GameCondition_Test"}});
  auto* box = g->transform()->children()[0]->gameObject()->GetComponent<BoxCollider>();
  // Switched off before the condition first hides the child, so the condition has to remember that
  // this part was off already.
  box->SetEnabled(false);  // a disabled button
  Frames(2);
  ConditionAnswer::answer = true;
  Seconds(0.5f);
  // Renderer and collider are read separately, because here they must differ: the renderer comes
  // back, the collider stays off. Switching everything on again would revive a disabled button.
  EXPECT_TRUE(g->transform()->children()[0]->gameObject()->GetComponent<Renderer>()->enabled());
  EXPECT_FALSE(box->enabled());
}

TEST_F(ConditionTest, AKeyboardConditionIsAskedOnceAfterItsDelay) {
  UseDevice("phone");
  GameObject* g = Make({{"type", "ShowGameCondition"},
                        {"showOnlyIfKeyboardAvailable", true},
                        {"checkDelaySec", 0.5}});
  Seconds(0.6f);
  EXPECT_FALSE(Drawn(g));
  // Gives the phone the feature by which a keyboard is recognised, after the condition has already
  // been decided.
  Device::mutableProfile().systemFeatures.insert("com.google.android.play.feature.HPE_EXPERIENCE");
  Platform::ResetForTests();  // a keyboard now answers, but nobody asks again
  // Far longer than the interval of a callback condition, so a repeated check would have shown the
  // child by now.
  Seconds(1);
  EXPECT_FALSE(Drawn(g));

  UseDevice("pc");
  // The opposite flag: the pc profile has a keyboard, so the child is hidden. No delay is given,
  // and two frames are enough.
  GameObject* pc = Make({{"type", "ShowGameCondition"}, {"notShowIfKeyboardAvailable", true}});
  Frames(2);
  EXPECT_FALSE(Drawn(pc));
}

TEST_F(ConditionTest, AFailedConditionWithDestroyForAllRetagsTheChildrenAndRemovesTheObject) {
  CreateGameObject("Menu")->AddComponent<ConditionAnswer>();
  GameObject* g = Make({{"type", "ShowGameCondition"},
                        {"showOnlyIfCallbackObject", "Menu"},
                        {"showOnlyIfCallbackFunction", "GameCondition_Test"},
                        {"destroyForAllConditions", true}});
  // Read before any frame has run: the retagging happens at once, while the object still exists.
  EXPECT_EQ(g->transform()->children()[0]->gameObject()->tag, "empty");
  // Until the frame ends the object is still in the scene, so without the new tag a search for
  // "Upgrade" would pick up a child that is about to vanish.
  EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Upgrade").empty());
  Frames(1);
  EXPECT_EQ(GameObject::Find("Thing"), nullptr);
  // A callback object without the method answers false too.
  GameObject* silent = Make({{"type", "ShowGameCondition"},
                             {"showOnlyIfCallbackObject", "Menu"},
                             {"showOnlyIfCallbackFunction", "GameCondition_Missing"}},
                            "Silent");
  // This one has no destroy flag, so the failed condition only hides the child and the object can
  // still be examined.
  Frames(2);
  EXPECT_FALSE(Drawn(silent));
}

}  // namespace
