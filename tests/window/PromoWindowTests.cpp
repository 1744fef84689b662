// The offer wall and the promotion screens in the real window, with their pictures
// downloaded from the test content server: a downloaded picture is what is drawn.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/window/Window.h"
#include "services/content/TextureWWWDownloader.h"
#include "services/promo/GamesPromoConfig.h"
#include "tests/services/ContentTestSupport.h"
#include "toolkit/MUI_Input.h"

using namespace engine;

namespace {
// Runs content server tests against a real window. ColourAt is the probe: it draws, reads the
// frame back and gives the colour at a world point as 0xRRGGBB.
class PromoWindowTest : public gwtest::ContentTest {
 protected:
  static void SetUpTestSuite() {
    // This static method hides the base one, so the base's suite setup has to be called by hand.
    ContentTest::SetUpTestSuite();
    Window::Options o;
    o.vsync = false;
    ASSERT_TRUE(Window::Open(o)) << "no window: is there a display?";
  }
  void SetUp() override {
    ContentTest::SetUp();
    ASSERT_TRUE(Window::Open({}));
    // Pixel positions depend on the window size, so each test starts from the same one.
    if (Screen::width() != 1280 || Screen::height() != 720) Window::Resize(1280, 720);
  }
  // The colour drawn at a world point of the camera's view.
  unsigned ColourAt(Camera* cam, Vector3 world) {
    Frames(2);
    Image frame;
    // An EXPECT, because gtest's ASSERT macros return without a value and this function returns
    // one.
    EXPECT_TRUE(Window::ReadFrame(frame));
    Vector3 s = cam->WorldToScreenPoint(world);
    // Where a test is asked to, it leaves its frame for a look (GW_PROMO_SHOTS=folder).
    if (const char* dir = std::getenv("GW_PROMO_SHOTS"))
      Window::SaveScreenshot(std::string(dir) + "/" +
                             testing::UnitTest::GetInstance()->current_test_info()->name() +
                             ".png");
    // Screen y counts from the bottom and image rows from the top: in a 720-row frame, y 100 is
    // row 619. The shift drops the alpha byte, so 0xE6E6E6FF becomes 0xE6E6E6.
    return frame.Pixel(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y)) >> 8;
  }
};
}  // namespace

TEST_F(PromoWindowTest, AnOffersDownloadedIconIsDrawnOnItsButton) {
  Put("/Gravewatch/Offer_Data.txt",
      "\nAlpha Siege\n1500\nalpha.png\ncom.maker.alpha\nhttps://play.example/alpha\n");
  // The name has to match alpha.png in the offer text; the checks at the end look for the shade
  // 230.
  gwtest::ContentTest::Put("/Gravewatch/alpha.png", Png(32, 32, 230));
  CreateGameObject("OfferWall")->AddComponent<OfferWall>();
  // The offer takes some frames to arrive, so the scene is opened once the wall has it.
  ASSERT_TRUE(gwtest::FramesUntil([] { return OfferWall::HasOffer(); }));
  SceneManager::LoadScene("OfferWall");
  Seconds(0.5f);
  GameObject* icon =
      GameObject::Find("Anchor")->transform()->GetChild(0)->Find("Icon")->gameObject();
  unsigned c =
      ColourAt(GameObject::Find("UICamera")->GetComponent<Camera>(), icon->transform()->position());
  EXPECT_NEAR(static_cast<int>(c >> 16), 230, 3);
  EXPECT_NEAR(static_cast<int>(c & 255), 230, 3);
}

TEST_F(PromoWindowTest, TheGamesListDrawsEachRowsDownloadedIcon) {
  // The first callback answers EN, the suffix of the Info_EN and Descr_EN keys below; the third
  // points the list's key at the test server.
  GamesPromoConfig::Init([] { return std::string("EN"); }, nullptr,
                         [](const std::string& key) {
                           return key == "GamesPromoFile" ? Address("/GamesPromo/GamesPromo.txt")
                                                          : std::string();
                         },
                         nullptr);
  Put("/GamesPromo/GamesPromo.txt",
      "ID=a\nTitle=Alpha Siege\nInfo_EN=Hold the line for 48 "
      "nights\nIcon=a.png\nGoogleLink=https://play.example/a\n"
      "ID=b\nTitle=Bravo Run\nInfo_EN=Run\nIcon=b.png\nDescr_EN=A long "
      "story\nOpenLink=https://b.example\n");
  Put("/GamesPromo/a.png", Png(32, 32, 40));
  Put("/GamesPromo/b.png", Png(32, 32, 250));
  GameObject* camObject = CreateGameObject("UICamera");
  camObject->transform()->localPosition = {0, 0, -10};
  auto* cam = camObject->AddComponent<Camera>();
  cam->orthographic = true;
  // Half the view height: 10 units fill 720 pixels, so one unit is 72 pixels.
  cam->orthographicSize = 5;
  camObject->AddComponent<MUI_Input>();
  Instantiate(*Template::LoadAsset("GamesPromoList"));
  Frames(2);
  ASSERT_TRUE(gwtest::FramesUntil(
      [] { return GameObject::Find("GamesPromoList/PromoList/Scroll") != nullptr; }));
  auto rows = GameObject::Find("GamesPromoList/PromoList/Scroll/Container")->transform();
  std::vector<unsigned> colours;
  for (Transform* row : rows->children())
    if (row->gameObject()->activeSelf() && row->Find("Icon"))
      colours.push_back(ColourAt(cam, row->Find("Icon")->gameObject()->transform()->position()));
  // An ASSERT, since the lines below index both colours. Shades 40 and 250 lie far apart, so
  // swapped rows would fail too.
  ASSERT_EQ(colours.size(), 2u);
  EXPECT_NEAR(static_cast<int>(colours[0] >> 16), 40, 3);
  EXPECT_NEAR(static_cast<int>(colours[1] >> 16), 250, 3);
}
