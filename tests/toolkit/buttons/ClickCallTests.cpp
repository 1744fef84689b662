/*
 * Tests the toolkit's click components mostly by sending messages straight to their objects, with
 * no camera or input hub. Delivery is immediate, so most checks follow the message without a
 * frame; the pulse and the set-up components need frames stepped first. Results are read from the
 * recorder, the log, the list of opened addresses, or the objects' own state. Components that act
 * on activation are configured while their object is inactive, then switched on.
 */
#include <gtest/gtest.h>

#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "tests/toolkit/UiTestSupport.h"
#include "toolkit/MUI_DialogWindow.h"
#include "toolkit/MUI_HideWhenKeyPresent.h"
#include "toolkit/MUI_Init.h"
#include "toolkit/MUI_click_CallFunction.h"
#include "toolkit/MUI_click_CallFunction_Int.h"
#include "toolkit/MUI_click_CallFunction_SelfName2.h"
#include "toolkit/MUI_click_MoveBy.h"
#include "toolkit/MUI_click_OpenUrl.h"
#include "toolkit/MUI_click_ShowHideObjects.h"
#include "toolkit/MUI_down_CallFunction_Int.h"
#include "toolkit/MUI_effect_Pulse.h"
#include "toolkit/MUI_setup_ShowHide.h"

using namespace engine;
using gwtest::UiTest;

namespace {
using Msgs = std::vector<std::string>;
class ClickCallTest : public UiTest {
 protected:
  static GameObject* Target() {
    GameObject* g = CreateGameObject("Target");
    g->AddComponent<gwtest::MessageRecorder>();
    return g;
  }
};
}  // namespace

// One "Click" reaches four callers on the same button, and "Down" reaches the fifth. The expected
// messages come in the order in which the components were added.
TEST_F(ClickCallTest, CallComponentsSendTheirMessageOrSayTheyHaveNoTarget) {
  GameObject* target = Target();
  GameObject* b = CreateGameObject("Button7");
  auto* plain = b->AddComponent<MUI_click_CallFunction>();
  auto* withInt = b->AddComponent<MUI_click_CallFunction_Int>();
  auto* self = b->AddComponent<MUI_click_CallFunction_SelfName>();
  auto* self2 = b->AddComponent<MUI_click_CallFunction_SelfName2>();
  auto* onDown = b->AddComponent<MUI_down_CallFunction_Int>();
  plain->objectToCall = withInt->objectToCall = self->objectToCall = self2->objectToCall = target;
  plain->functionToCall = "Hook";
  withInt->functionToCall = "TakeInt";
  withInt->param = 3;
  self->functionToCall = self2->functionToCall = "TakeText";
  onDown->SetObjectToCall(target);
  onDown->SetFunctionToCall("TakeInt");
  // One message sets the number of both int callers: the 3 given above becomes 9, and the "Down"
  // caller, which had no number set here, sends 9 too.
  b->SendMessage("MUI_SetParam", 9);
  b->SendMessage("Click");
  EXPECT_EQ(Got(),
            (Msgs{"Target:Hook", "Target:Int 9", "Target:Text Button7", "Target:Text Button7"}));
  Got().clear();
  b->SendMessage("Down");
  EXPECT_EQ(Got(), (Msgs{"Target:Int 9"}));

  // Without a target: one error line from each caller, the two name senders included.
  Log::ClearCaptured();
  plain->objectToCall = withInt->objectToCall = self->objectToCall = self2->objectToCall = nullptr;
  onDown->objectToCall = nullptr;
  b->SendMessage("Click");
  b->SendMessage("Down");
  // Four lines come from "Click" and one from "Down". Comparing the total with the same 5 shows
  // that nothing else was logged.
  int errors = 0;
  for (const auto& l : Log::Captured()) errors += l.text == "MUI:  no object to call";
  EXPECT_EQ(errors, 5);
  EXPECT_EQ(Log::Captured().size(), 5u);
}

// The move is added on one click and taken back on the next, so y runs 0, 2, 0, 2. A is hidden by
// the first click and must still move while inactive. The null entries in both lists must be
// passed over without stopping the rest.
TEST_F(ClickCallTest, MoveByAlternatesAndShowHideSkipsMissingEntries) {
  GameObject* a = CreateGameObject("A");
  GameObject* hidden = CreateGameObject("Hidden");
  hidden->SetActive(false);
  GameObject* b = CreateGameObject("B");
  auto* move = b->AddComponent<MUI_click_MoveBy>();
  move->objectToMove = {a, nullptr};
  move->moveBy = {0, 2, 0};
  auto* sh = b->AddComponent<MUI_click_ShowHideObjects>();
  sh->objectToShow = {hidden, nullptr};
  sh->objectToHide = {a};
  b->SendMessage("Click");
  EXPECT_FLOAT_EQ(a->transform()->localPosition.y, 2);
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_FALSE(a->activeSelf());
  b->SendMessage("Click");
  EXPECT_FLOAT_EQ(a->transform()->localPosition.y, 0);
  b->SendMessage("Click");
  EXPECT_FLOAT_EQ(a->transform()->localPosition.y, 2);
}

// A url that starts with "#" is a key to look up in the configuration, and any other url is used
// as it stands. Either way the result must be a web address, or the object hides itself on
// activation.
TEST_F(ClickCallTest, LinkFromTheConfigurationHidesWhenTheKeyIsMissingOrNotAWebAddress) {
  std::map<std::string, std::string> config{{"promoUrl", "https://example.com/games"},
                                            {"emptyUrl", ""},
                                            {"badUrl", "file:///etc/passwd"}};
  // A missing key returns empty text, the same as a key stored empty, so the component cannot tell
  // the two apart and hides for both. The map is captured by reference, so this function may be
  // called only while the test body runs.
  MUI_click_OpenUrl::configValue = [&](const std::string& key) {
    auto it = config.find(key);
    return it == config.end() ? std::string() : it->second;
  };
  auto link = [](const char* name, const char* url) {
    GameObject* g = CreateGameObject(name);
    g->SetActive(false);
    g->AddComponent<MUI_click_OpenUrl>()->url = url;
    g->SetActive(true);  // created with the scene's value, as a scene load does
    return g;
  };
  GameObject* ok = link("Ok", "#promoUrl");
  GameObject* missing = link("Missing", "#noSuchKey");
  GameObject* empty = link("Empty", "#emptyUrl");
  GameObject* bad = link("Bad", "#badUrl");
  GameObject* script = link("Script", "javascript:alert(1)");
  EXPECT_TRUE(ok->activeSelf());
  // The component replaces the key with the address it found, so a later click needs no second
  // lookup.
  EXPECT_EQ(ok->GetComponent<MUI_click_OpenUrl>()->url, "https://example.com/games");
  EXPECT_FALSE(missing->activeSelf());
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_FALSE(bad->activeSelf());
  EXPECT_FALSE(script->activeSelf());
  // The log must name the refused address itself, which for "#badUrl" is the value found and not
  // the key.
  EXPECT_TRUE(Log::Contains("file:///etc/passwd"));
  EXPECT_TRUE(Log::Contains("javascript:alert(1)"));

  ok->SendMessage("Click");
  EXPECT_EQ(Application::openedURLs(), (Msgs{"https://example.com/games"}));
  // The Steam build for Linux opens nothing.
  Platform::linuxStandalone = Platform::steam = true;
  // The list stays at the one address from the earlier click.
  ok->SendMessage("Click");
  EXPECT_EQ(Application::openedURLs().size(), 1u);
  Platform::ResetForTests();
  // The same check applies to an address set later by message: one that is not http or https hides
  // the link at once.
  ok->SendMessage("SetUrl", "ftp://example.com/x");
  EXPECT_FALSE(ok->activeSelf());
}

// The scheme is matched without regard to case. After it must come a host, optionally with a user
// before it and a port of digits only after it; an IPv6 host stands in brackets. Spaces, line
// breaks and anything in front of the scheme are refused.
TEST_F(ClickCallTest, UrlOpenerTakesOnlyHttpAndHttps) {
  struct Case {
    const char* url;
    bool opens;
  };
  for (Case c :
       {Case{"https://play.google.com/store/apps/developer?id=Velmora", true},
        Case{"HTTP://example.com", true}, Case{"http://", false}, Case{"ftp://example.com", false},
        Case{"file:///etc/passwd", false}, Case{"https://example.com/a b", false},
        Case{"https://example.com/\n--help", false}, Case{"-https://example.com", false},
        Case{"", false},
        // An address must name a host: no empty authority, no bare port or user.
        Case{"https:///etc/passwd", false}, Case{"http://:8080/x", false},
        Case{"https://user@/x", false}, Case{"https://?q=1", false}, Case{"http://#top", false},
        Case{"http://[]/x", false}, Case{"http://example.com:80x/", false},
        Case{"http://example.com:8080/x", true}, Case{"https://me@example.com", true},
        Case{"http://[::1]:8000/", true}}) {
    EXPECT_EQ(Application::OpenURL(c.url), c.opens) << c.url;
  }
  // Only accepted addresses are listed, and five rows above are marked true. A new row that opens
  // must raise this number.
  EXPECT_EQ(Application::openedURLs().size(), 5u);
  // The default link is the maker's developer page.
  EXPECT_EQ(MUI_click_OpenUrl().url, "https://play.google.com/store/apps/developer?id=Velmora");
}

// The dialog has two texts and one button, so text 2 and button 1 are just past the end. Messages
// for them must leave the existing entries alone.
TEST_F(ClickCallTest, DialogSetsTextsButtonsAndPictureInRangeOnly) {
  GameObject* dialog = CreateGameObject("Dialog");
  auto* d = dialog->AddComponent<MUI_DialogWindow>();
  for (const char* n : {"Title", "Body"}) {
    GameObject* t = CreateGameObject(n);
    d->textMesh.push_back(t->AddComponent<TextMesh>());
  }
  GameObject* yes = CreateGameObject("Yes");
  d->button = {yes};
  GameObject* pic = CreateGameObject("Picture");
  pic->AddComponent<MeshRenderer>();
  d->picture = pic;
  // The digit in the message name is the index into textMesh, counted from 0: "SetText1" writes to
  // Body, not to Title.
  dialog->SendMessage("SetText1", "Hello");
  dialog->SendMessage("SetText2", "Nobody");
  EXPECT_EQ(d->textMesh[1]->text, "Hello");
  EXPECT_EQ(d->textMesh[0]->text, "");
  dialog->SendMessage("HideButton", 0);
  dialog->SendMessage("HideButton", 1);
  EXPECT_FALSE(yes->activeSelf());
  dialog->SendMessage("ShowButton", 0);
  EXPECT_TRUE(yes->activeSelf());
  dialog->SendMessage("SetPictureMaterial", Value(Material::LoadAsset("ui_button")));
  EXPECT_EQ(pic->GetComponent<Renderer>()->sharedMaterial()->name, "ui_button");
}

TEST_F(ClickCallTest, SettingsLoaderCallsTheFirstRunHookOnlyWithoutStoredSettings) {
  GameObject* target = Target();
  // The object stays inactive until its target and function are set, because the loading and the
  // first-run hook happen on activation.
  auto makeInit = [&] {
    GameObject* g = CreateGameObject("Init");
    g->SetActive(false);
    auto* init = g->AddComponent<MUI_Init>();
    init->objectToCall = target;
    init->functionToCall = "Hook";
    g->SetActive(true);
    return g;
  };
  makeInit();
  EXPECT_EQ(Got(), (Msgs{"Target:Hook"}));
  EXPECT_TRUE(MUI_data::Get(3));  // the defaults
  // False is saved, then the value in memory is turned back to true. The false read at the end can
  // therefore only come from the store, and the hook count staying at 1 shows that the second
  // loader found settings.
  MUI_data::Set(3, false);
  MUI_data::Save();
  MUI_data::Set(3, true);
  makeInit();
  EXPECT_EQ(Got().size(), 1u);
  EXPECT_FALSE(MUI_data::Get(3));  // loaded
}

// The curve multiplies the object's own scale of 2 and does not replace it. Stopping puts that
// scale back at once, without waiting for a frame.
TEST_F(ClickCallTest, PulseFollowsItsCurveInGameTimeUntilStopped) {
  GameObject* g = CreateGameObject("Pulse");
  g->transform()->localScale = {2, 2, 2};
  auto* p = g->AddComponent<MUI_effect_Pulse>();
  p->time = 1;
  p->scale = {{0, 1}, {0.5f, 2}, {1, 1}};
  // The first frame shows the curve's start, so 16 frames advance it by 15 steps, to 15/32 s. On
  // the straight rise from 1 to 2 over half a second that is 1 + 15/16, which gives a scale of
  // 3.875.
  Frames(16, 1.0f / 32);  // half a period
  EXPECT_NEAR(g->transform()->localScale.x, 2 * (1 + 15.0f / 16), 1e-4);
  g->SendMessage("StopPulse");
  EXPECT_FLOAT_EQ(g->transform()->localScale.x, 2);
  Frames(4);
  EXPECT_FLOAT_EQ(g->transform()->localScale.x, 2);
  g->SendMessage("StartPulse");
  Frames(1);
  EXPECT_FLOAT_EQ(g->transform()->localScale.x, 2);  // from the start of the curve
}

TEST_F(ClickCallTest, HideWhenKeyPresentAndShowHideSetUp) {
  // This is the only key stored. The first object keeps the keyID it was built with and is hidden
  // by this key; the second looks for a key that is absent and stays visible.
  PlayerPrefs::SetString("Offer3", "1");
  GameObject* offer = CreateGameObject("Offer");
  offer->AddComponent<MUI_HideWhenKeyPresent>();
  GameObject* other = CreateGameObject("Other");
  other->AddComponent<MUI_HideWhenKeyPresent>()->keyID = "NotThere";
  GameObject* show = CreateGameObject("Show");
  GameObject* hide = CreateGameObject("Hide");
  GameObject* setup = CreateGameObject("Setup");
  auto* s = setup->AddComponent<MUI_setup_ShowHide>();
  s->objectToShow = {show};
  s->objectToHide = {hide};
  // The lists were filled after the component was added to an active object; they are checked once
  // a frame has run.
  Frame();
  EXPECT_FALSE(offer->activeSelf());
  EXPECT_TRUE(other->activeSelf());
  EXPECT_TRUE(show->activeSelf());
  EXPECT_FALSE(hide->activeSelf());
  // True hides the objects of the show list as well, and false brings them back.
  setup->SendMessage("MUISetupHideAll", true);
  EXPECT_FALSE(show->activeSelf());
  setup->SendMessage("MUISetupHideAll", false);
  EXPECT_TRUE(show->activeSelf());
}
