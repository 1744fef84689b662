/*
 * Tests the promotion's screens as a player meets them: the rotating icon, the list with its rows,
 * the detail page and the newsletter box. A test serves a list and pictures, places a screen
 * template, runs frames until the downloads are done, and then reads active objects, materials and
 * opened addresses. Server faults hold or slow single files so that the waiting states can be
 * seen, and Seconds moves the rotations on. What to serve or break is set before the template is
 * placed, since the screens start loading by themselves.
 */
#include <gtest/gtest.h>

#include "cloudsave/CloudSave_Checkbox.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Template.h"
#include "services/content/TextureWWWDownloader.h"
#include "services/promo/GamePromoScreen.h"
#include "services/promo/GamesPromoConfig.h"
#include "services/promo/GamesPromoIcon.h"
#include "services/promo/GamesPromoItem.h"
#include "services/promo/GamesPromoListScreen.h"
#include "tests/services/ContentTestSupport.h"
#include "toolkit/MUI_Input.h"

using namespace engine;
using gwtest::ContentTest;

namespace {
const char* kListPath = "/GamesPromo/GamesPromo.txt";

// Sets up the promotion's callbacks, a camera with input, and helpers to serve, place and look up
// things. The newsletter callback writes into the fixture, so tests can see exactly which choices
// were sent.
class PromoScreensTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    GamesPromoConfig::Init([] { return std::string("EN"); },
                           [this](bool on) { newsletter.push_back(on); },
                           [](const std::string& key) {
                             // Other keys, the version and the new game's ID among them, come back
                             // empty, so a new game can be named only by the list itself.
                             if (key == "GamesPromoFile") return Address(kListPath);
                             if (key == "GameID") return std::string("gravewatch");
                             return std::string();
                           },
                           nullptr);
    GameObject* cam = CreateGameObject("UICamera");
    cam->transform()->localPosition = {0, 0, -10};
    auto* c = cam->AddComponent<Camera>();
    c->orthographic = true;
    c->orthographicSize = 5;
    cam->AddComponent<MUI_Input>();
  }
  // A list of n games "g0".. with icons (served unless `missing` names them).
  static std::string Games(int n, const std::string& extra = "") {
    // Builds the text and serves the icons in one go; extra goes after the generated games. The
    // last Png argument is 10 * i, so 30 for g3, and the cast would wrap from i = 26 on.
    std::string list;
    for (int i = 0; i < n; ++i) {
      std::string id = "g" + std::to_string(i);
      list += "ID=" + id + "\nTitle=Game " + std::to_string(i) + "\nInfo_EN=Info " +
              std::to_string(i) + "\nIcon=" + id + ".png\nGoogleLink=https://play.example/" + id +
              "\n";
      Put("/GamesPromo/" + id + ".png", Png(8, 8, static_cast<unsigned char>(10 * i)));
    }
    return list + extra;
  }
  static GameObject* Place(const char* tmpl) {
    auto t = Template::LoadAsset(tmpl);
    // Not an ASSERT, because that needs a function returning void. A missing template is reported
    // here and gives nullptr.
    EXPECT_TRUE(t);
    return t ? Instantiate(*t) : nullptr;
  }
  // False for an object that is not found as well as for an inactive one, and a switched-off
  // parent counts as inactive too. A false result therefore does not prove that the object exists.
  static bool Active(const char* path) {
    GameObject* g = GameObject::Find(path);
    return g && g->activeInHierarchy();
  }
  // Frames until the list arrived and every icon is done.
  static void LoadAll() {
    // A failed icon counts as done as well, so this also ends for lists with a missing picture. It
    // does not end well without a list: a test whose list download fails has to wait for something
    // else.
    ASSERT_TRUE(gwtest::FramesUntil([] {
      const auto* games = GamesPromoConfig::GetGames();
      if (!games) return false;
      for (const auto& g : *games)
        if (!TextureWWWDownloader::GetTexture(g.iconFile)->done) return false;
      return true;
    }));
    // Gives the screens time to act on what has just arrived.
    Frames(2);
  }
  std::vector<bool> newsletter;
};

// Which dot is lit, -1 for none.
int LitDot(const GamesPromoIcon& icon) {
  for (size_t k = 0; k < icon.points.size(); ++k)
    if (icon.points[k]->GetComponent<Renderer>()->sharedMaterial() != icon.pointMaterialNormal)
      return static_cast<int>(k);
  return -1;
}
}  // namespace

TEST_F(PromoScreensTest, TheIconRotatesThroughTheGamesWithSevenDotsAtMost) {
  Put(kListPath,
      "ID=first\nTitle=First\nIcon=first.png\nOpenLink=https://first.example\n" + Games(9));
  Put("/GamesPromo/first.png", Png(8, 8));
  auto* icon = Place("GamesPromoIcon")->GetComponent<GamesPromoIcon>();
  Frames(1);
  // After one frame the list is not there yet, and the icon must show nothing rather than an empty
  // frame.
  EXPECT_TRUE(icon->initializing);
  EXPECT_FALSE(Active("GamesPromoIcon/BkgNormal"));
  LoadAll();
  ASSERT_FALSE(icon->initializing);
  ASSERT_EQ(icon->games.size(), 10u);
  // One dot for the default picture and one for each game would make eleven, so the row is cut to
  // seven.
  ASSERT_EQ(icon->points.size(), 7u);
  EXPECT_FALSE(Active("GamesPromoIcon/Point0"));
  // Centred on the samples' row, evenly spaced.
  float step =
      icon->points[1]->transform()->position().x - icon->points[0]->transform()->position().x;
  // Seven dots at 0.3 apart span 1.8, from -0.9 to 0.9, which puts the dot with index 3 at x = 0.
  EXPECT_NEAR(step, 0.3f, 1e-4);
  EXPECT_NEAR(icon->points[3]->transform()->position().x, 0, 1e-4);
  EXPECT_TRUE(Active("GamesPromoIcon/BkgNormal"));
  EXPECT_FALSE(Active("GamesPromoIcon/BkgNewGame"));
  // The first game has a web page: the rotation starts on it.
  EXPECT_EQ(icon->currentIconIndex, 0);
  EXPECT_TRUE(Active("GamesPromoIcon/Icon"));
  EXPECT_FALSE(Active("GamesPromoIcon/Default"));
  // Shown as soon as the list came, it takes its picture once that arrived.
  auto picture = [] {
    return GameObject::Find("GamesPromoIcon/Icon")
        ->GetComponent<Renderer>()
        ->material()
        ->mainTexture();
  };
  EXPECT_EQ(picture(), TextureWWWDownloader::GetTexture(Address("/GamesPromo/first.png"))->texture);
  std::vector<int> shown, lit;
  std::vector<bool> defaults;
  // Each round records the state first and then waits slightly longer than one step of the
  // rotation. Twelve rounds cover the ten games, the default picture and the return to the first
  // game.
  for (int i = 0; i < 12; ++i) {
    shown.push_back(icon->currentIconIndex);
    lit.push_back(LitDot(*icon));
    defaults.push_back(Active("GamesPromoIcon/Default"));
    Seconds(3.05f);
  }
  // Index -1 is the default picture, which has its turn after the last game.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1, 0}));
  // The last dot stands for the sixth game and every later one.
  EXPECT_EQ(lit, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 0, 1}));
  EXPECT_EQ(defaults, (std::vector<bool>{false, false, false, false, false, false, false, false,
                                         false, false, true, false}));
  // The wait at the end of the twelfth round moved the rotation from game 0 to game 1, which is g0
  // because "first" stands ahead of it.
  EXPECT_EQ(picture(), TextureWWWDownloader::GetTexture(Address("/GamesPromo/g0.png"))->texture);
}

TEST_F(PromoScreensTest, ANewLabelGivesTheIconItsNewLookAndAMissingIconIsPassedOver) {
  // Neither game has a web page and no NewGameID is given, so the new look can come from g1's
  // label alone.
  Put(kListPath,
      "ID=g0\nTitle=Zero\nIcon=missing.png\nGoogleLink=https://play.example/g0\n"
      "ID=g1\nTitle=One\nIcon=g1.png\nGoogleLink=https://play.example/g1\nNewLabel_EN=Out now!\n");
  Put("/GamesPromo/g1.png", Png(8, 8));
  auto* icon = Place("GamesPromoIcon")->GetComponent<GamesPromoIcon>();
  LoadAll();
  // No game with a web page first: the default picture, with the new look of the label.
  EXPECT_EQ(icon->currentIconIndex, -1);
  EXPECT_TRUE(Active("GamesPromoIcon/Default"));
  EXPECT_FALSE(Active("GamesPromoIcon/Icon"));
  EXPECT_TRUE(Active("GamesPromoIcon/BkgNewGame"));
  EXPECT_FALSE(Active("GamesPromoIcon/BkgNormal"));
  EXPECT_EQ(GameObject::Find("GamesPromoIcon/TextNewGame")->GetComponent<TextMesh>()->text,
            "Out now!");
  // No game was named as new, so the index is neither that of a game nor -1, which stands for the
  // default picture.
  EXPECT_EQ(icon->newGameIndex, -2);
  // The default picture and two games.
  ASSERT_EQ(icon->points.size(), 3u);
  // The default picture is showing, and its dot takes the new-game material because the icon has
  // its new look.
  EXPECT_EQ(icon->points[0]->GetComponent<Renderer>()->sharedMaterial(),
            icon->pointMaterialNewGame);
  // The icon that failed shows nothing, and the rotation goes on past it.
  Seconds(3.05f);
  EXPECT_EQ(icon->currentIconIndex, 0);
  // The failed picture leaves the material without a texture instead of keeping an earlier one.
  EXPECT_EQ(
      GameObject::Find("GamesPromoIcon/Icon")->GetComponent<Renderer>()->material()->mainTexture(),
      nullptr);
  Seconds(3.05f);
  EXPECT_EQ(icon->currentIconIndex, 1);
  // Game 1 lights dot 2, and with the ordinary selected material although it is the game with the
  // label.
  EXPECT_EQ(icon->points[2]->GetComponent<Renderer>()->sharedMaterial(),
            icon->pointMaterialSelected);
}

TEST_F(PromoScreensTest, WithoutAListTheIconStaysHiddenAndTheListKeepsItsLoadingText) {
  server->Fault({{"kind", "status"}, {"code", 404}, {"path", kListPath}});
  Place("GamesPromoIcon");
  Place("GamesPromoList");
  // LoadAll cannot be used here, as it waits for a list that never comes. The initialized flag is
  // set after a failure as well.
  ASSERT_TRUE(gwtest::FramesUntil([] { return GamesPromoConfig::initialized; }));
  Frames(3);
  for (const char* part : {"BkgNormal", "BkgNewGame", "Icon", "Default", "Point0"})
    EXPECT_FALSE(Active((std::string("GamesPromoIcon/") + part).c_str())) << part;
  // A failed download leaves the list on its loading text, with the scroll area still hidden.
  EXPECT_TRUE(Active("GamesPromoList/PromoList/Loading"));
  EXPECT_FALSE(Active("GamesPromoList/PromoList/Scroll"));
}

TEST_F(PromoScreensTest, TheListShowsARowPerGameWithItsButtonsAndIconsAsTheyArrive) {
  // The slow list makes the loading state last long enough to be seen, and the held icon then
  // keeps one download open after the list has arrived.
  server->Fault({{"kind", "slow"}, {"seconds", 0.5}, {"path", kListPath}});
  server->Fault({{"kind", "hold"}, {"name", "icon"}, {"path", "/GamesPromo/store.png"}});
  // The four games cover the combinations of links and descriptions that decide which buttons a
  // row shows.
  Put(kListPath,
      "NewGameID=store\n"
      "ID=store\nTitle=Store Only\nInfo_EN=On the "
      "store\nIcon=store.png\nGoogleLink=https://play.example/store\n"
      "ID=web\nTitle=Web Only\nIcon=web.png\nOpenLink=https://web.example\n"
      "ID=both\nTitle=Both\nIcon=both.png\nDescr_EN=A long "
      "story\nGoogleLink=https://play.example/both\n"
      "OpenLink=https://both.example\n"
      "ID=told\nTitle=Told\nIcon=told.png\nDescr_EN=More to "
      "read\nGoogleLink=https://play.example/told\n");
  for (const char* n : {"store", "web", "both", "told"})
    Put(std::string("/GamesPromo/") + n + ".png", Png(8, 8));
  Place("GamesPromoList");
  Frames(1);
  EXPECT_TRUE(Active("GamesPromoList/PromoList/Loading"));
  EXPECT_FALSE(Active("GamesPromoList/PromoList/Scroll"));
  // The list waits for its icons; one held back keeps it loading.
  ASSERT_TRUE(gwtest::FramesUntil([] { return GamesPromoConfig::GetGames() && Held() == 1; }));
  // Extra frames in which the list would open too early if it did not wait for the held icon.
  Frames(5);
  EXPECT_TRUE(Active("GamesPromoList/PromoList/Loading"));
  Release("icon");
  ASSERT_TRUE(gwtest::FramesUntil([] { return Active("GamesPromoList/PromoList/Scroll"); }));
  EXPECT_FALSE(Active("GamesPromoList/PromoList/Loading"));

  std::vector<GamesPromoItem*> rows;
  for (auto* item : GameObject::Find("GamesPromoList/PromoList/Scroll/Container")
                        ->GetComponentsInChildren<GamesPromoItem>())
    rows.push_back(item);
  ASSERT_EQ(rows.size(), 4u);
  // Looks at the object's own switch, so the state of its parents does not affect the result.
  auto on = [](const Ref<GameObject>& g) { return g->activeSelf(); };
  // Install follows the store link and link follows the web page. More appears for a description
  // without a web page: "Told" has it, but "Both" does not, since its link button already leads to
  // the detail page.
  struct Row {
    const char* title;
    bool isNew, newLabel, more, install, link;
  } expected[] = {
      {"Store Only", true, true, false, true, false},
      {"Web Only", false, false, false, false, true},
      {"Both", false, false, false, true, true},
      {"Told", false, false, true, true, false},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].title);
    EXPECT_EQ(rows[i]->title->text, expected[i].title);
    EXPECT_EQ(on(rows[i]->bkgNewGame), expected[i].isNew);
    EXPECT_EQ(on(rows[i]->bkgNormal), !expected[i].isNew);
    // "Store Only" has no NewLabel text in the list; being named by NewGameID is enough to switch
    // its label on.
    EXPECT_EQ(on(rows[i]->newLabel), expected[i].newLabel);
    EXPECT_EQ(on(rows[i]->buttonMore), expected[i].more);
    EXPECT_EQ(on(rows[i]->buttonInstall), expected[i].install);
    EXPECT_EQ(on(rows[i]->buttonLink), expected[i].link);
    EXPECT_TRUE(rows[i]->icon->GetComponent<Renderer>()->material()->mainTexture());
  }
  EXPECT_EQ(rows[0]->info->text, "On the store");
  // Rows go down by the step of the template's marker.
  EXPECT_NEAR(rows[0]->transform()->position().y - rows[1]->transform()->position().y, 2.3f, 1e-4);
  // Buttons reach their targets by message, so a wrongly wired template would show up in the log
  // rather than as a failed call.
  EXPECT_FALSE(Log::Contains("has no receiver"));
  EXPECT_FALSE(Log::Contains("no object"));

  // The buttons: a store page, a web page for a game without a description, the detail
  // page otherwise; invalid rows do nothing.
  auto* screen = GameObject::Find("GamesPromoList/PromoList")->GetComponent<GamesPromoListScreen>();
  rows[0]->buttonInstall->SendMessage("Click");
  rows[1]->buttonLink->SendMessage("Click");
  // With four rows the valid indices are 0 to 3, so -1 lies just before them, 4 just after and 7
  // well beyond. None of them may add an opened address.
  screen->OnClickLink(-1);
  screen->OnClickInstall(4);
  screen->OnClickMoreInfo(7);
  EXPECT_EQ(Application::openedURLs(),
            (std::vector<std::string>{"https://play.example/store", "https://web.example"}));
  rows[2]->buttonLink->SendMessage("Click");  // "Both" has a description: its page opens
  Frames(2);
  EXPECT_FALSE(Active("GamesPromoList/PromoList"));
  EXPECT_TRUE(Active("GamesPromoList/PromoDetails"));
  // Still the two addresses from before: the link button of "Both" opened the detail page and no
  // browser.
  EXPECT_EQ(Application::openedURLs().size(), 2u);
}

TEST_F(PromoScreensTest, TheDetailPageWaitsASecondAtMostForItsFirstScreenshotThenRotatesThem) {
  // Holding the first screenshot keeps the page waiting, so the time limit alone decides when it
  // opens.
  server->Fault({{"kind", "hold"}, {"name", "shot"}, {"path", "/GamesPromo/a1.png"}});
  Put(kListPath,
      "ID=a\nTitle=Alpha\nIcon=a.png\nDescr_EN=Line one\\nLine two\\nLine three\n"
      "Screen=a1.png\nScreen=a2.png\nScreen=a3.png\n"
      "GoogleLink=https://play.example/a\nOpenLink=https://a.example\n");
  Put("/GamesPromo/a.png", Png(8, 8));
  for (const char* s : {"a1", "a2", "a3"})
    Put(std::string("/GamesPromo/") + s + ".png", Png(16, 9));
  Place("GamesPromoList");
  LoadAll();
  auto* list = GameObject::Find("GamesPromoList/PromoList")->GetComponent<GamesPromoListScreen>();
  auto* page = list->gameScreen.Get();
  ASSERT_TRUE(page);
  ASSERT_TRUE(Active("GamesPromoList/PromoList/Scroll"));
  list->OnClickMoreInfo(0);
  Seconds(0.5f);
  EXPECT_TRUE(Active("GamesPromoList/PromoList"));  // still waiting for the screenshot
  // Makes 1.1 seconds in total, just past the limit of one second, so the page opens without its
  // picture.
  Seconds(0.6f);
  ASSERT_TRUE(Active("GamesPromoList/PromoDetails"));
  EXPECT_FALSE(Active("GamesPromoList/PromoList"));
  Frames(1);
  EXPECT_EQ(page->title->text, "Alpha");
  EXPECT_EQ(page->description->text.find("Line one"), 0u);
  EXPECT_TRUE(page->buttonInstall->activeSelf());
  EXPECT_TRUE(page->buttonLink->activeSelf());
  // The buttons go below the description.
  float textBottom = page->description->GetComponent<Renderer>()->bounds().min().y;
  EXPECT_LT(page->buttonInstall->GetComponentInChildren<Renderer>()->bounds().max().y, textBottom);
  EXPECT_EQ(page->buttonLink->transform()->position(),
            page->buttonInstall->transform()->position());
  // While the screenshot is pending the frame is already shown, but the picture object stays off.
  EXPECT_FALSE(page->screenshotTex->activeSelf());
  EXPECT_TRUE(page->screenshotFrame->activeSelf());
  // The first screenshot arrives: the rotation begins, a shot every four seconds.
  Release("shot");
  ASSERT_TRUE(gwtest::FramesUntil([&] { return page->screenshotTex->activeSelf(); }));
  auto shot = [&] {
    return page->screenshotTex->GetComponent<Renderer>()->material()->mainTexture();
  };
  // Reads the downloader's texture for a name, which is null until that download is done.
  auto expect = [](const char* name) {
    return TextureWWWDownloader::GetTexture(Address(std::string("/GamesPromo/") + name))->texture;
  };
  EXPECT_EQ(shot(), expect("a1.png"));
  // The other two download side by side and may finish in either order.
  ASSERT_TRUE(gwtest::FramesUntil(
      [&] { return expect("a2.png") != nullptr && expect("a3.png") != nullptr; }));
  // Stops just short of four seconds to show that the picture does not change early; the 0.2
  // seconds that follow carry it over the limit.
  Seconds(3.9f);
  EXPECT_EQ(page->currScreenshotIndex, 0);
  Seconds(0.2f);
  EXPECT_EQ(shot(), expect("a2.png"));
  // Stepping by hand moves on at once, without waiting for the rest of the four seconds.
  page->OnNextScreenshot();
  Frames(2);
  EXPECT_EQ(shot(), expect("a3.png"));
  // From the third and last screenshot, the rotation wraps round to the first.
  Seconds(4.1f);
  EXPECT_EQ(shot(), expect("a1.png"));
  // The page's buttons open the game's links.
  page->OnInstall();
  page->OnLink();
  EXPECT_EQ(Application::openedURLs(),
            (std::vector<std::string>{"https://play.example/a", "https://a.example"}));
  // Back to the list and again: the page starts afresh.
  GameObject::Find("GamesPromoList/PromoDetails/Back")->SendMessage("Click");
  Frames(1);
  EXPECT_TRUE(Active("GamesPromoList/PromoList"));
  list->OnClickMoreInfo(0);
  Frames(2);
  EXPECT_EQ(page->currScreenshotIndex, 0);
}

TEST_F(PromoScreensTest, ADetailPageWithoutAGameStaysEmptyAndOneWithoutScreenshotsHidesThem) {
  Put(kListPath,
      "ID=a\nTitle=Alpha\nIcon=a.png\nDescr_EN=Words\nOpenLink=null\nGoogleLink=https://"
      "play.example/a\n");
  Put("/GamesPromo/a.png", Png(8, 8));
  GameObject* screens = Place("GamesPromoList");
  // Found through its parent, since the detail page starts out switched off.
  GameObject* details = screens->transform()->Find("PromoDetails")->gameObject();
  // Switched on without going through the list, so no game was handed to it: it must log that and
  // carry on.
  details->SetActive(true);
  Frames(2);
  EXPECT_TRUE(Log::Contains("GamePromoScreen - no gameInfo"));
  // Switched off again so that OnClickMoreInfo can open it in the normal way, this time with a
  // game.
  details->SetActive(false);
  LoadAll();
  GameObject::Find("GamesPromoList/PromoList")
      ->GetComponent<GamesPromoListScreen>()
      ->OnClickMoreInfo(0);
  // A few frames are enough, because without screenshots there is nothing to wait a second for.
  Frames(3);
  auto* page = details->GetComponent<GamePromoScreen>();
  ASSERT_TRUE(details->activeSelf());
  EXPECT_EQ(page->description->text, "Words");
  EXPECT_FALSE(page->buttonLink->activeSelf());  // "null" is no link
  EXPECT_FALSE(page->screenshotTex->activeSelf());
  // Without screenshots the frame is hidden too, unlike on a page whose first screenshot is still
  // on its way.
  EXPECT_FALSE(page->screenshotFrame->activeSelf());
}

TEST_F(PromoScreensTest, TheNewsletterBoxSendsTheChoiceOnlyForALoggedInPlayer) {
  Put(kListPath, Games(1));
  // This static flag is where the box gets its first state, so it has to be set before the
  // template is placed.
  CloudSave_UserSession::newsletter_agree = true;
  Place("GamesPromoList");
  LoadAll();
  auto* box =
      GameObject::Find("GamesPromoList/PromoList/Newsletter")->GetComponent<CloudSave_Checkbox>();
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(Active("GamesPromoList/PromoList/NewsletterDisabled"));
  // Logged out: ticking it gives the disabled look and sends nothing.
  box->Click();
  box->Click();
  EXPECT_FALSE(box->gameObject()->activeSelf());
  EXPECT_FALSE(box->isChecked());
  EXPECT_TRUE(Active("GamesPromoList/PromoList/NewsletterDisabled"));
  EXPECT_TRUE(newsletter.empty());
  // Logged in, shown again: the box has the account's choice, and a click sends the new one.
  CloudSave_UserSession::logged_email = "player@example.com";
  CloudSave_UserSession::logged_password = "secret";
  GameObject* list = GameObject::Find("GamesPromoList/PromoList");
  // The login is looked at when the list is shown, so switching it off and on again makes the box
  // pick up the new state.
  list->SetActive(false);
  list->SetActive(true);
  EXPECT_TRUE(box->gameObject()->activeSelf());
  EXPECT_TRUE(box->isChecked());
  EXPECT_FALSE(Active("GamesPromoList/PromoList/NewsletterDisabled"));
  // Goes through the simulated input this time, where the earlier clicks called the box directly.
  ASSERT_TRUE(Tap(box->gameObject()));
  // The account had agreed, so one tap takes the tick away and sends a single false.
  EXPECT_EQ(newsletter, std::vector<bool>{false});
}
