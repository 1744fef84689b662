/*
 * Follows an offer from the downloaded list to the paid reward. OfferWall fetches the list and its
 * icons from the test server and keeps the offers in memory, the OfferWall scene builds one button
 * for each open offer, and a tap either opens the store link or pays the reward. PlayerPrefs
 * remembers paid ids across runs, and SaveWrapper holds the cash. Only one wall may live at a
 * time, so tests destroy the old one before making another. The last tests cover the separate
 * install reward, the one-shot install check and the way in from the rewards screen.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/Device.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "services/offerwall/CheckAppInstalationCS.h"
#include "services/offerwall/CheckAppInstalled.h"
#include "services/offerwall/OfferWallBuilder.h"
#include "services/offerwall/OfferWall_ShowHide.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/services/ContentTestSupport.h"
#include "toolkit/MUI_Input.h"

using namespace engine;
using gwtest::ContentTest;

namespace {
const char* kList = "/Gravewatch/Offer_Data.txt";

std::string Entry(const std::string& name, int reward, const std::string& icon,
                  const std::string& id, const std::string& url = "") {
  return "\n" + name + "\n" + std::to_string(reward) + "\n" + icon + "\n" + id + "\n" +
         (url.empty() ? "https://play.example/" + id : url) + "\n";
}

// Adds to the content fixture a wall that has finished loading and a way to read which offers are
// open.
class OfferWallTest : public ContentTest {
 protected:
  // The wall as the first scene makes it, stepped until the list and the icons it asked
  // for were answered.
  OfferWall* MakeWall(const std::vector<std::string>& icons = {}) {
    wall = CreateGameObject("OfferWall")->AddComponent<OfferWall>();
    Frames(1);
    // The order of the checks matters: nothing is in flight before the first request either, so
    // the wait first demands that the list and each named icon were asked for. An icon that is
    // never requested must not be named, or the wait fails.
    EXPECT_TRUE(gwtest::FramesUntil([&] {
      if (Requests(kList) == 0) return false;
      for (const auto& i : icons)
        if (Requests("/Gravewatch/" + i) == 0) return false;
      return WebRequest::InFlight() == 0;
    }));
    // The answers have arrived by now, but the wall still needs some frames to take them in.
    Frames(3);
    return wall;
  }
  // Goes through the slots, not just the offers: offersCount can be larger than the number of kept
  // offers, so a null result is skipped like a closed one.
  std::vector<std::string> ActiveIds() {
    std::vector<std::string> ids;
    for (int i = 0; i < OfferWall::offersCount; ++i)
      if (Offer* o = OfferWall::GetOffer(i); o && o->state != OfferState::closed)
        ids.push_back(o->ID);
    return ids;
  }
  OfferWall* wall = nullptr;
};
}  // namespace

// Six entries, four ways to lose one: a missing icon, an icon that is no picture, an id already
// paid, and an id that is no package name. Only the first and last entry remain.
TEST_F(OfferWallTest, TheListAndItsIconsComeOnceAndAnIconThatFailsDropsItsOffer) {
  // An id stored as its own key with the value 1 marks the offer as paid.
  PlayerPrefs::SetInt("com.maker.paid", 1);
  Put(kList, Entry("Alpha Siege", 1500, "alpha.png", "com.maker.alpha") + "@" +
                 Entry("Missing Icon", 500, "missing.png", "com.maker.missing") + "@" +
                 Entry("Broken Icon", 500, "broken.png", "com.maker.broken") + "@" +
                 Entry("Paid Before", 500, "paid.png", "com.maker.paid") + "@" +
                 Entry("Dev Mode", 500, "dev.png", "../dev_mode") + "@" +
                 Entry("Gamma Fort", 3000, "gamma.png", "com.maker.gamma"));
  Put("/Gravewatch/alpha.png", Png(64, 32));
  Put("/Gravewatch/broken.png", "<html>not a picture</html>");
  Put("/Gravewatch/gamma.png", Png(16, 16));
  MakeWall({"alpha.png", "missing.png", "broken.png", "gamma.png"});
  // Counts the pieces of the list, including the dropped ones, so it stays 6 although two offers
  // are left.
  EXPECT_EQ(OfferWall::offersCount, 6);
  ASSERT_EQ(wall->offer.size(), 6u);
  EXPECT_EQ(ActiveIds(), (std::vector<std::string>{"com.maker.alpha", "com.maker.gamma"}));
  ASSERT_TRUE(wall->offer[0].icon);
  EXPECT_EQ(wall->offer[0].icon->width, 64);
  EXPECT_EQ(wall->offer[0].icon->height, 32);
  // The remaining offers move together: Gamma Fort was the sixth entry and now sits at index 1.
  EXPECT_EQ(wall->offer[1].reward, 3000);
  EXPECT_TRUE(OfferWall::HasOffer());
  EXPECT_EQ(OfferWall::GetActiveOffersCount(), 2);
  // Paid and invalid entries are dropped before their icons are requested.
  EXPECT_EQ(Requests("/Gravewatch/paid.png"), 0);
  EXPECT_EQ(Requests("/Gravewatch/dev.png"), 0);
  EXPECT_EQ(Requests(kList), 1);
  EXPECT_TRUE(Log::Contains("Offer Added com.maker.alpha"));
  EXPECT_FALSE(PlayerPrefs::HasKey("../dev_mode"));
  // Indexes outside 0 to 5 give null instead of reading past the slots.
  EXPECT_EQ(OfferWall::GetOffer(-1), nullptr);
  EXPECT_EQ(OfferWall::GetOffer(6), nullptr);
}

// Offers set on the component beforehand survive a download that fails, but not one that succeeds
// with something else. The web page counts as a valid answer, so it empties the wall.
TEST_F(OfferWallTest, AFailedDownloadKeepsThePresetSlotsAndASlowOneStillArrives) {
  struct Case {
    const char* what;
    nlohmann::json fault;
    std::vector<std::string> ids;
  } cases[] = {
      {"404", {{"kind", "status"}, {"code", 404}, {"path", kList}}, {"com.preset.offer"}},
      // libcurl asks once more on a new connection when a reused one closes unanswered.
      {"a cut connection", {{"kind", "cut"}, {"path", kList}, {"count", 2}}, {"com.preset.offer"}},
      // A page with status 200 is a list of one piece without an offer.
      {"a page instead of a list",
       {{"kind", "reply"},
        {"path", kList},
        {"body", "<html>\n<head>\n</head>\n<body>\nMoved\n</body>\n</html>"}},
       {}},
      {"a slow reply", {{"kind", "slow"}, {"seconds", 1.5}, {"path", kList}}, {"com.maker.alpha"}},
  };
  Put(kList, Entry("Alpha Siege", 1500, "alpha.png", "com.maker.alpha"));
  Put("/Gravewatch/alpha.png", Png(8, 8));
  // Turned on for the log check at the end, as the download error is written in debug builds.
  Log::isDebugBuild = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the fault of the previous case. The list and icon put up before the loop stay on the
    // server, since the slow case still receives them.
    server->Reset();
    server->Fault(c.fault);
    GameObject* g = CreateGameObject("OfferWall");
    // The object stays inactive until its preset offer is in place, so the wall finds it there
    // when it starts.
    g->SetActive(false);
    wall = g->AddComponent<OfferWall>();
    Offer preset;
    preset.ID = "com.preset.offer";
    preset.type = OfferType::install;
    preset.state = OfferState::open;
    wall->offer = {preset};
    g->SetActive(true);
    Frames(1);
    ASSERT_TRUE(
        gwtest::FramesUntil([&] { return Requests(kList) >= 1 && WebRequest::InFlight() == 0; }));
    // For a case that expects no offers the condition can't come true, so it waits out the whole
    // limit and an offer arriving late would be noticed. The result is left unchecked because the
    // comparison below decides.
    gwtest::FramesUntil([&] { return !c.ids.empty() && ActiveIds() == c.ids; }, 3);
    Frames(3);
    EXPECT_EQ(ActiveIds(), c.ids);
    // The next case needs the place free, because a second wall would remove itself.
    DestroyImmediate(g);
  }
  EXPECT_TRUE(Log::Contains("Offer_Data.txt  "));  // the error, in debug builds
}

TEST_F(OfferWallTest, ASecondWallRemovesItselfAndTheFirstStays) {
  Put(kList, Entry("Alpha Siege", 1500, "alpha.png", "com.maker.alpha"));
  Put("/Gravewatch/alpha.png", Png(8, 8));
  MakeWall({"alpha.png"});
  OfferWall* second = CreateGameObject("OfferWall")->AddComponent<OfferWall>();
  // A Ref turns false once its object is destroyed, whereas the plain pointer would dangle after
  // the frames below.
  Ref<GameObject> secondObject = second->gameObject();
  Frames(3);
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(OfferWall::instance.Get(), wall);
  EXPECT_EQ(Requests(kList), 1);
  EXPECT_EQ(ActiveIds(), std::vector<std::string>{"com.maker.alpha"});
}

TEST_F(OfferWallTest, AnInstalledAppsOfferPaysOnceInTheSceneAndNeverComesBack) {
  // The installed packages are read from this device profile, which the test changes later on.
  Device::UseProfile("phone");
  Put(kList, Entry("Alpha Siege", 1500, "alpha.png", "com.maker.alpha") + "@" +
                 Entry("Beta Run", 2500, "beta.png", "com.maker.beta"));
  Put("/Gravewatch/alpha.png", Png(8, 8));
  Put("/Gravewatch/beta.png", Png(8, 8));
  MakeWall({"alpha.png", "beta.png"});
  SaveWrapper::SetInt("Cash", 100);
  // Looks the buttons up anew on every call, because each scene load replaces them and old
  // pointers would be invalid.
  auto buttons = [] {
    std::vector<GameObject*> b;
    if (GameObject* a = GameObject::Find("Anchor"))
      for (Transform* t : a->transform()->children()) b.push_back(t->gameObject());
    return b;
  };
  auto text = [](GameObject* button, const char* child) {
    return button->transform()->Find(child)->gameObject()->GetComponent<TextMesh>()->text;
  };

  SceneManager::LoadScene("OfferWall");
  Seconds(0.5f);
  ASSERT_EQ(buttons().size(), 2u);
  EXPECT_EQ(text(buttons()[0], "Description"), "Alpha Siege\n\nInstall and get $1,500");
  EXPECT_EQ(text(buttons()[0], "Button/Caption"), "Install");
  EXPECT_EQ(buttons()[0]
                ->transform()
                ->Find("Icon")
                ->gameObject()
                ->GetComponent<Renderer>()
                ->material()
                ->mainTexture(),
            wall->offer[0].icon);
  // Install: the store page opens, the scene reloads half a second later.
  long loadedAt = Time::frameCount();
  int loads = 0;
  int token = SceneManager::AddSceneLoaded([&](const std::string&) { ++loads; });
  ASSERT_TRUE(Tap(buttons()[0]->transform()->Find("Button")->gameObject()));
  EXPECT_EQ(Application::openedURLs(),
            std::vector<std::string>{"https://play.example/com.maker.alpha"});
  // The tap opens the link at once, but the reload must not happen in the same step.
  EXPECT_EQ(loads, 0);
  Seconds(0.6f);
  EXPECT_EQ(loads, 1);
  // Half a second is 30 frames at 60 per second, so the reload can't have come earlier than that.
  EXPECT_GT(Time::frameCount(), loadedAt + 30);

  // Back from the store with the app installed: the offer is ready and pays once.
  Device::mutableProfile().installedPackages.insert("com.maker.alpha");
  // Installing the app changes nothing on the wall by itself; the state is read again when the
  // scene is built.
  SceneManager::LoadScene("OfferWall");
  Seconds(0.5f);
  ASSERT_EQ(buttons().size(), 2u);
  EXPECT_EQ(text(buttons()[0], "Description"), "Alpha Siege\n\n$1,500 ready to collect");
  EXPECT_EQ(text(buttons()[0], "Button/Caption"), "Get reward");
  ASSERT_TRUE(Tap(buttons()[0]->transform()->Find("Button")->gameObject()));
  // The button is still there after the first tap, so a second one can reach it. The cash must be
  // 100 + 1500 = 1600 and not 3100.
  ASSERT_TRUE(Tap(buttons()[0]->transform()->Find("Button")->gameObject()));  // a second tap
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1600);
  // This is the paid mark that keeps the offer out of later lists.
  EXPECT_EQ(PlayerPrefs::GetInt("com.maker.alpha"), 1);
  Seconds(1);
  ASSERT_EQ(buttons().size(), 1u);
  EXPECT_EQ(text(buttons()[0], "Description"), "Beta Run\n\nInstall and get $2,500");
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 1600);
  SceneManager::RemoveSceneLoaded(token);

  // The next run's list still names it: it stays out.
  DestroyImmediate(wall->gameObject());
  // Clears the recorded requests. Otherwise those of the first run would satisfy the wait in
  // MakeWall before the new wall had asked for anything.
  server->Reset();
  // Only the Beta icon is named: the Alpha offer is already paid, so its icon is never requested
  // and waiting for it would fail.
  MakeWall({"beta.png"});
  EXPECT_EQ(ActiveIds(), std::vector<std::string>{"com.maker.beta"});
  EXPECT_FALSE(Log::Contains("has no receiver"));
}

// The four links fail for different reasons: plain http, a script, a local file, and https without
// a host name.
TEST_F(OfferWallTest, OnlyHttpsStoreLinksOpenAndTheBackKeyLeavesOnce) {
  Put(kList, Entry("Plain", 100, "a1.png", "com.maker.plain", "http://store.example/plain") + "@" +
                 Entry("Script", 100, "a2.png", "com.maker.script", "javascript:alert(1)") + "@" +
                 Entry("File", 100, "a3.png", "com.maker.file", "file:///etc/passwd") + "@" +
                 Entry("NoHost", 100, "a4.png", "com.maker.nohost", "https:///etc/passwd"));
  // Each offer needs a valid icon, or it would be dropped before its link could be tried.
  for (const char* icon : {"a1.png", "a2.png", "a3.png", "a4.png"})
    Put(std::string("/Gravewatch/") + icon, Png(8, 8));
  MakeWall({"a1.png", "a2.png", "a3.png", "a4.png"});
  SceneManager::LoadScene("OfferWall");
  Seconds(0.5f);
  auto* builder = GameObject::Find("Builder")->GetComponent<OfferWallBuilder>();
  for (int i = 0; i < 4; ++i) {
    // Starts the install step directly by offer index, without going through a tap on the button.
    builder->StartCoroutine(builder->Install(i));
    Seconds(0.6f);
    // The wait covers the reload that follows an install, so the builder has to be fetched from
    // the new scene.
    builder = GameObject::Find("Builder")->GetComponent<OfferWallBuilder>();
  }
  EXPECT_TRUE(Application::openedURLs().empty());
  EXPECT_EQ(Log::Count("Offer: refused to open the link"), 4);

  // The back key, held over several frames, starts the way back once.
  MissionManager::difficulty = 2;
  int loads = 0;
  int token = SceneManager::AddSceneLoaded([&](const std::string& n) { loads += n == "menuGold"; });
  // The key counts as held in each of the five frames. The ending flag makes the first one start
  // the way back and the others do nothing.
  Input::SetKey(MUI_Input::backKeyCode, true);
  Frames(5);
  Input::SetKey(MUI_Input::backKeyCode, false);
  EXPECT_TRUE(builder->ending);
  Seconds(1);
  SceneManager::RemoveSceneLoaded(token);
  // The upgrade screen of a higher mode opens (or, before it exists, its load is asked).
  EXPECT_TRUE(loads == 1 || Log::Count("Scene 'menuGold' couldn't be loaded") == 1);
}

// The component keeps asking whether the app is installed. The teaser shows until the answer is
// yes, then delivered takes its place and the reward is paid.
TEST_F(OfferWallTest, TheInstallRewardPaysOnceAndAFailedQueryPaysNothing) {
  Device::UseProfile("phone");
  SaveWrapper::SetInt("Cash", 5);
  GameObject* g = CreateGameObject("InstallReward");
  GameObject* delivered = CreateGameObject("Delivered");
  GameObject* teaser = CreateGameObject("Teaser");
  auto* c = g->AddComponent<CheckAppInstalationCS>();
  c->delivered = delivered;
  c->teaser = teaser;
  Seconds(2.5f);
  EXPECT_FALSE(delivered->activeSelf());
  EXPECT_TRUE(teaser->activeSelf());
  // The bridge fails: nothing is paid.
  Device::mutableProfile().installedPackages.insert(CheckAppInstalationCS::defaultBundleID);
  // The app is already installed at this point, so only the failing query holds the payment back.
  Device::mutableProfile().queryFailure = "java.lang.SecurityException";
  Seconds(2);
  EXPECT_FALSE(delivered->activeSelf());
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 5);
  Device::mutableProfile().queryFailure.clear();
  // No new component is needed after the failure: the next regular check comes within 1.1 seconds
  // and succeeds.
  Seconds(1.1f);
  EXPECT_TRUE(delivered->activeSelf());
  EXPECT_FALSE(teaser->activeSelf());
  // The 5 held at the start plus a reward of 10000.
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10005);
  // The paid amount is stored under Offer1, and this entry stops a second payment.
  EXPECT_EQ(PlayerPrefs::GetInt("Offer1"), 10000);
  // Leaves time for several more checks, none of which may pay again.
  Seconds(3);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10005);
  // A later run, or another copy of the component, pays nothing more.
  RestartStore();
  CreateGameObject("Again")->AddComponent<CheckAppInstalationCS>();
  Seconds(2);
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 10005);
}

TEST_F(OfferWallTest, TheOneShotCheckAnswersAndGoesAndTheShowHideFollowsTheWall) {
  Device::mutableProfile().installedPackages.insert("com.maker.alpha");
  std::vector<std::pair<std::string, bool>> answers;
  // Each call makes its own object, so several checks can wait side by side. The id and callback
  // are set right after the component is added and before a frame runs.
  auto check = [&](const char* id) {
    auto* c = CreateGameObject("Check")->AddComponent<CheckAppInstalled>();
    c->bundleID = id;
    c->resultCallback = [&](CheckAppInstalled& r) {
      answers.emplace_back(r.bundleID, r.isInstalled);
    };
  };
  check("com.maker.alpha");
  check("com.maker.beta");
  Frames(2);
  Device::mutableProfile().queryFailure = "java.lang.SecurityException";
  check("com.maker.alpha");
  Frames(2);
  // The answers come in the order the checks were made. The last one is false although the app is
  // installed, because a failed query counts as not installed.
  EXPECT_EQ(answers,
            (std::vector<std::pair<std::string, bool>>{
                {"com.maker.alpha", true}, {"com.maker.beta", false}, {"com.maker.alpha", false}}));
  EXPECT_FALSE(GameObject::Find("Check"));

  // The show-hide object follows the wall's open offers (the list is not on the server).
  GameObject* holder = CreateGameObject("OfferWall");
  holder->SetActive(false);
  wall = holder->AddComponent<OfferWall>();
  Offer preset;
  preset.ID = "com.preset.offer";
  preset.type = OfferType::install;
  // An offer whose reward is ready still counts as open, so the button must appear for it too.
  preset.state = OfferState::rewardReady;
  wall->offer = {preset};
  holder->SetActive(true);
  GameObject* button = CreateGameObject("OffersButton");
  button->SetActive(false);
  CreateGameObject("ShowHide")->AddComponent<OfferWall_ShowHide>()->obj = button;
  Frames(2);
  EXPECT_TRUE(button->activeSelf());
  // Closing the only offer leaves the wall without open ones; the button follows at its next
  // check, within 1.1 seconds.
  OfferWall::CloseOffer(OfferWall::GetOffer(0));
  EXPECT_EQ(SaveWrapper::GetInt("Cash"), 0);  // a preset offer pays its reward of 0
  Seconds(1.1f);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(OfferWallTest, TheRewardsScreenLeadsToTheWallWhileItHasOffers) {
  Put(kList, Entry("Alpha Siege", 1500, "alpha.png", "com.maker.alpha"));
  Put("/Gravewatch/alpha.png", Png(8, 8));
  SceneManager::LoadScene("start");
  Frames(2);
  ASSERT_TRUE(OfferWall::instance);
  // The start scene creates the wall itself, and the offer exists only after the list and its icon
  // have arrived. Going on earlier would show the rewards screen without its way in.
  ASSERT_TRUE(gwtest::FramesUntil([] { return OfferWall::HasOffer(); }));
  SceneManager::LoadScene("getMoney");
  // Gives the show-hide check time to run once and reveal the button.
  Seconds(1.1f);
  GameObject* open = GameObject::Find("PartnerOffers/Open");
  ASSERT_TRUE(open);
  EXPECT_TRUE(GameObject::Find("InstallReward/Teaser"));
  EXPECT_FALSE(GameObject::Find("InstallReward/Delivered"));
  ASSERT_TRUE(Tap(open));
  Frames(2);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "OfferWall");
  Seconds(0.5f);
  // One child under Anchor stands for one open offer.
  EXPECT_EQ(GameObject::Find("Anchor")->transform()->childCount(), 1);
  EXPECT_FALSE(Log::Contains("has no receiver"));
}
