// The real window under Xvfb with Mesa's software renderer: what is drawn, read back
// from the frame at known pixels, and real SDL events reaching the input model.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "cloudsave/CloudSaveTypes.h"
#include "cloudsave/CloudSave_Controller.h"
#include "cloudsave/CloudSave_UserSession.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/GLRenderer.h"
#include "engine/window/Window.h"
#include "shell/menus/MenusTypes.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/support/GameTest.h"
#include "toolkit/MUI_setup_Anchor.h"

using namespace engine;

namespace {
struct Rgb {
  int r, g, b;
};

class WindowTest : public gwtest::GameTest {
 protected:
  static void SetUpTestSuite() {
    Window::Options o;
    o.vsync = false;
    ASSERT_TRUE(Window::Open(o)) << "no window: is there a display?";
  }
  // The window stays open until the process ends: closing it unloads the X and GL
  // libraries, and what they keep for the process would then show as leaks of unknown
  // origin under the sanitizers instead of being matched by their suppressions.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(Window::Open({}));  // after the world's reset: the frame end draws again
    if (Screen::width() != 1280 || Screen::height() != 720) Window::Resize(1280, 720);
    ASSERT_EQ(Screen::width(), 1280);
    ASSERT_EQ(Screen::height(), 720);
  }

  // Runs frames and reads the last one back.
  void Draw(int frames = 2) {
    Frames(frames);
    ASSERT_TRUE(Window::ReadFrame(frame));
    ASSERT_EQ(frame.width, Screen::width());
  }
  // A pixel by the input model's coordinates (origin at the bottom left).
  Rgb At(Vector2 p) const {
    unsigned v = frame.Pixel(static_cast<int>(p.x), frame.height - 1 - static_cast<int>(p.y));
    return {static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 255),
            static_cast<int>((v >> 8) & 255)};
  }
  // Where a world point shows through the camera that draws its layer.
  static Vector2 ScreenOf(const char* cameraName, Vector3 world) {
    GameObject* g = GameObject::Find(cameraName);
    EXPECT_NE(g, nullptr) << cameraName;
    Vector3 s = g->GetComponent<Camera>()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  // By name, inactive objects included.
  static GameObject* Any(const char* name) {
    for (GameObject* g : World::Objects())
      if (g && g->name == name) return g;
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  static Vector3 PointOn(const char* object, Vector3 local) {
    return GameObject::Find(object)->transform()->TransformPoint(local);
  }
  // Pixels inside a box (model coordinates) whose colour passes a test.
  template <class F>
  int Count(Vector2 lo, Vector2 hi, F pass) const {
    int n = 0;
    for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
      for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
        n += pass(At({static_cast<float>(x), static_cast<float>(y)}));
    return n;
  }
  static void ExpectColor(Rgb got, Rgb want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
  }
  // A real SDL event, as the window system would send it.
  static void PushMouse(Uint32 type, int x, int yFromTop) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = yFromTop;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x, e.button.y = yFromTop;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
  }

  Image frame;
};

constexpr Rgb kUiBackground{48, 56, 66};  // the camera's background colour
constexpr Rgb kButton{204, 204, 204};     // ui_button
constexpr Rgb kPressed{153, 153, 153};    // ui_button_pressed
}  // namespace

TEST_F(WindowTest, TheUiSceneShowsItsButtonTheLabelsInkAndTheBackground) {
  SceneManager::LoadScene("uitest");
  Draw();
  ExpectColor(At({10, 10}), kUiBackground, 2, "background");
  // A corner of the button, clear of its label.
  ExpectColor(At(ScreenOf("UICamera", PointOn("ButtonPanel", {-0.45f, 0.4f, 0}))), kButton, 2,
              "button");
  ExpectColor(At(ScreenOf("UICamera", PointOn("Checkbox", {0, 0, 0}))), (Rgb{51, 204, 51}), 2,
              "checkbox");
  // The label's glyphs: dark ink inside the box its text measures, none outside the button.
  Bounds b = GameObject::Find("Label")->GetComponent<Renderer>()->bounds();
  Vector2 lo = ScreenOf("UICamera", b.min()), hi = ScreenOf("UICamera", b.max());
  int ink = Count(lo, hi, [](Rgb c) { return c.r < 60 && c.g < 60 && c.b < 70; });
  int area = static_cast<int>((hi.x - lo.x) * (hi.y - lo.y));
  EXPECT_GT(ink, area / 10) << "the text is drawn";
  EXPECT_LT(ink, area * 3 / 4) << "as glyphs, not a block";
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(WindowTest, APressedButtonIsDrawnPressedAndRealEventsGiveItsClick) {
  SceneManager::LoadScene("uitest");
  Draw();
  Vector2 centre = ScreenOf("UICamera", PointOn("ButtonPanel", {-0.4f, -0.4f, 0}));
  EXPECT_FALSE(Any("Panel")->activeSelf());
  // The window's own coordinates: origin at the top left.
  int x = static_cast<int>(centre.x), y = Screen::height() - static_cast<int>(centre.y);
  PushMouse(SDL_MOUSEMOTION, x, y);
  PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
  Window::PollEvents();
  Draw(2);
  EXPECT_EQ(Input::mousePosition().x, static_cast<float>(x));
  ExpectColor(At(centre), kPressed, 2, "pressed");
  PushMouse(SDL_MOUSEBUTTONUP, x, y);
  Draw(3);
  ExpectColor(At(ScreenOf("UICamera", PointOn("ButtonPanel", {-0.45f, 0.4f, 0}))), kButton, 2,
              "released");
  EXPECT_TRUE(Any("Panel")->activeSelf()) << "the button's Click showed the panel";
}

TEST_F(WindowTest, KeysTypedTextAndTheCopyBufferComeThroughTheWindow) {
  SceneManager::LoadScene("uitest");
  Frames(1);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&e);
  e.key.keysym.sym = SDLK_F1;
  SDL_PushEvent(&e);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  SDL_strlcpy(t.text.text, "zé", sizeof t.text.text);
  SDL_PushEvent(&t);
  Window::PollEvents();
  Frames(1);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::F1));
  EXPECT_EQ(Input::inputString(), "zé");
  Input::SetCopyBuffer("copied text");
  EXPECT_EQ(Input::copyBuffer(), "copied text");
}

TEST_F(WindowTest, ABattleLayoutShowsTheSoldierOnItsSpotTheWalkerAndTheHud) {
  Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/battle");
  SceneManager::LoadScene("battletest");
  Draw();
  const char* cam = "Main Camera";
  Rgb soldier = At(ScreenOf(cam, PointOn("Soldier", {0, 0.8f, 0})));
  EXPECT_GT(soldier.b, soldier.r + 60) << "soldiers are blue";
  EXPECT_GT(soldier.b, soldier.g + 30);
  Rgb walker = At(ScreenOf(cam, PointOn("Walker", {0, 0.6f, 0})));
  EXPECT_LT(walker.b, walker.r + 10) << "walkers are not blue";
  EXPECT_LT(walker.r + walker.g + walker.b, soldier.r + soldier.g + soldier.b + 120);
  Rgb head = At(ScreenOf(cam, PointOn("Walker", {0, 1.38f, 0.2f})));
  EXPECT_GT(head.g, head.b + 15) << "grey-green skin";
  Rgb spot = At(ScreenOf(cam, {0.7f, 0.06f, -0.2f}));
  EXPECT_GT(spot.g, spot.r + 60) << "a level 0 spot glows green";
  Rgb ground = At(ScreenOf(cam, {-6, 0, 8}));
  EXPECT_GT(ground.g, ground.b + 10);
  EXPECT_GT(ground.r, 50);
  // The panel, 85 % opaque over the ground.
  ExpectColor(At(ScreenOf("UICamera", PointOn("HUD", {0.45f, 0.4f, 0}))), (Rgb{41, 47, 48}), 8,
              "HUD panel");
  // The HUD text reads light on the dark panel.
  Bounds b = GameObject::Find("CashText")->GetComponent<Renderer>()->bounds();
  Vector2 lo = ScreenOf("UICamera", b.min()), hi = ScreenOf("UICamera", b.max());
  EXPECT_GT(hi.y - lo.y, 16) << "readable at 1280 x 720";
  EXPECT_GT(Count(lo, hi, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 300);
  // Batched: a handful of draw calls for the whole layout.
  EXPECT_LE(Window::renderer()->stats().drawCalls, 16);
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(WindowTest, MirroredPartsAndSmallFarRoundOnesAreDrawnWhole) {
  Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/battle");
  SceneManager::LoadScene("battletest");
  auto model = [](const char* name, Vector3 at, Vector3 scale, const char* shape, Vector3 size,
                  Color color) {
    GameObject* g = CreateGameObject(name);
    g->transform()->localPosition = at;
    g->transform()->localScale = scale;
    auto* r = g->AddComponent<ShapeRenderer>();
    ShapePart part;
    part.shape = shape;
    part.size = size;
    part.offset = {0, 0.5f, 0};
    part.color = color;
    r->parts.push_back(part);
  };
  // Turned inside out by a mirroring scale, or by a part's negative size: both sides drawn.
  model("Mirrored", {-4, 0, -2}, {-1, 1, 1}, "box", {1, 1, 1}, {0.9f, 0.1f, 0.1f, 1});
  model("Flipped", {4, 0, -2}, {1, 1, 1}, "cylinder", {1, -1, 1}, {0.9f, 0.1f, 0.1f, 1});
  // Far off and a few pixels wide: drawn with the coarse sphere, still yellow.
  model("Far", {-3, 0, 8}, {1, 1, 1}, "sphere", {0.6f, 0.6f, 0.6f}, {0.95f, 0.85f, 0.1f, 1});
  Draw();
  const char* cam = "Main Camera";
  for (Vector3 p : {Vector3{-4, 0.5f, -2}, Vector3{4, 0.5f, -2}}) {
    Rgb c = At(ScreenOf(cam, p));
    EXPECT_GT(c.r, 2 * c.g + 20) << "red at " << p.x;
    EXPECT_GT(c.r, 2 * c.b + 20) << "red at " << p.x;
  }
  Rgb far = At(ScreenOf(cam, {-3, 0.3f, 8}));
  EXPECT_GT(far.r, far.b + 60) << "yellow";
  EXPECT_GT(far.g, far.b + 60) << "yellow";
}

namespace {
// A flat square of a colour, drawn with a blending shader, on the UI camera's layer.
GameObject* Square(const char* name, std::shared_ptr<Mesh> mesh, Vector3 at, Color color) {
  GameObject* g = CreateGameObject(name);
  g->transform()->localPosition = at;
  g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
  auto* r = g->AddComponent<MeshRenderer>();
  auto m = std::make_shared<Material>(name, "Unlit/Transparent");
  m->SetColor(color);
  r->SetSharedMaterial(m);
  return g;
}
}  // namespace

TEST_F(WindowTest, SeeThroughThingsShareADrawUnlessTheyOverlapSomethingBetween) {
  GameObject* cam = CreateGameObject("Cam");
  cam->transform()->localPosition = {0, 0, -10};
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;
  c->backgroundColor = Color(0, 0, 0, 1);
  // Two kinds (two meshes), alternating in depth along a row: none overlaps another, so
  // the row takes one draw of each kind.
  auto other = std::make_shared<Mesh>(*Mesh::LoadAsset("Quad"));
  for (int i = 0; i < 12; ++i)
    Square("Row", i % 2 ? other : Mesh::LoadAsset("Quad"),
           {-7.5f + 1.2f * static_cast<float>(i), 3, 5 - 0.1f * static_cast<float>(i)},
           Color(1, 1, 1, 0.5f));
  // A stack of half-transparent squares on one spot, back to front: red and blue of the
  // first kind round green of the second. Red may not wait for blue, nor blue go first.
  Square("Red", Mesh::LoadAsset("Quad"), {0, -2, 3}, Color(1, 0, 0, 0.5f));
  Square("Green", other, {0, -2, 2}, Color(0, 1, 0, 0.5f));
  Square("Blue", Mesh::LoadAsset("Quad"), {0, -2, 1}, Color(0, 0, 1, 0.5f));
  // Models whose shader blends but whose colours are opaque: drawn as opaque ones, a part
  // listed first but standing in front hides the one behind it.
  auto model = [](Vector3 at) {
    GameObject* g = CreateGameObject("Model");
    g->transform()->localPosition = at;
    auto* r = g->AddComponent<ShapeRenderer>();
    ShapePart front, back;
    front.size = {0.5f, 0.5f, 0.5f}, front.offset = {0, 0, -1}, front.color = {1, 1, 0, 1};
    back.size = {1, 1, 0.5f}, back.offset = {0, 0, 1}, back.color = {0, 1, 1, 1};
    r->parts = {front, back};
    r->SetSharedMaterial(std::make_shared<Material>("Blending"));  // "Unlit/Texture" blends
  };
  for (int i = 0; i < 8; ++i) model({-6 + 1.5f * static_cast<float>(i), -4, 0});
  // Off the screen, left out; across its edge, drawn.
  model({-12, 0, 0});
  Square("Off", other, {0, 7, 1}, Color(1, 1, 1, 0.5f));
  model({-8.9f, 0, 0});
  Draw();
  // Black, then each half over the last: red (128, 0, 0), green (64, 128, 0), blue.
  ExpectColor(At(ScreenOf("Cam", {0, -2, 0})), (Rgb{32, 64, 128}), 3, "the stack in order");
  for (int i = 0; i < 12; ++i)
    ExpectColor(At(ScreenOf("Cam", {-7.5f + 1.2f * static_cast<float>(i), 3, 0})),
                (Rgb{128, 128, 128}), 3, "half white");
  for (int i = 0; i < 8; ++i) {
    ExpectColor(At(ScreenOf("Cam", {-6 + 1.5f * static_cast<float>(i), -4, 0})), (Rgb{255, 255, 0}),
                3, "the front part");
    ExpectColor(At(ScreenOf("Cam", {-6 + 1.5f * static_cast<float>(i) + 0.4f, -4, 0})),
                (Rgb{0, 255, 255}), 3, "the back one round it");
  }
  ExpectColor(At({1, 360}), (Rgb{255, 255, 0}), 3, "the model across the edge");
  // Three draws for the row and the stack (red joins the row's first kind and green its
  // second, blue has to wait for green) and one for the models.
  EXPECT_EQ(Window::renderer()->stats().drawCalls, 3 + 1);
  EXPECT_EQ(Window::renderer()->stats().instances, 12 + 3 + 2 * 9);
}

TEST_F(WindowTest, AResizedWindowKeepsTheUiAnchored) {
  GameObject* cam = CreateGameObject("UICamera");
  cam->transform()->localPosition = {0, 0, -10};
  auto* c = cam->AddComponent<Camera>();
  c->orthographic = true;
  c->orthographicSize = 5;
  // A marker near the left edge of the 4:3 design frame.
  GameObject* marker = CreateGameObject("Marker");
  marker->transform()->SetParent(cam->transform(), false);
  marker->transform()->localPosition = {-6, 3, 10};
  marker->AddComponent<MeshFilter>()->mesh = Mesh::LoadAsset("Quad");
  auto* r = marker->AddComponent<MeshRenderer>();
  r->SetSharedMaterial(Material::LoadAsset("ui_checkbox_on"));
  marker->AddComponent<MUI_setup_Anchor>();
  r->SetEnabled(true);  // the anchor hides its renderer at creation
  Draw();
  Vector2 before = ScreenOf("UICamera", marker->transform()->position());
  EXPECT_NEAR(before.x / 1280, 0.05f, 0.01f);
  Window::Resize(960, 720);
  EXPECT_EQ(Screen::width(), 960);
  Draw(65);  // the anchor follows a new size once it has held for a check period
  Vector2 after = ScreenOf("UICamera", marker->transform()->position());
  EXPECT_NEAR(after.x / 960, before.x / 1280, 0.005f) << "the same place across the width";
  EXPECT_NEAR(after.y, before.y, 1);
  Rgb seen = At(after);
  EXPECT_GT(seen.g, 180) << "drawn where it now is";
  Window::Resize(1280, 720);
}

TEST_F(WindowTest, TheScreenshotCommandSavesTheLastDrawnFrame) {
  std::string file = dataDir + "/shot.png";
  std::ostringstream out;
  ScenarioRunner runner(out);
  ASSERT_TRUE(runner.RunText("scene uitest\nframes 2\nscreenshot " + file)) << runner.error();
  Image saved;
  ASSERT_TRUE(Image::Load(file, saved));
  EXPECT_EQ(saved.width, 1280);
  EXPECT_EQ(saved.height, 720);
  EXPECT_EQ(saved.Pixel(10, 10) >> 8, (48u << 16) | (56u << 8) | 66u);
}

namespace {
// A fade to black over one second of game time, drawn in the overlay pass as the game's
// fades and flashes are: a one-pixel picture stretched over the screen.
class OneSecondFade : public Component {
 public:
  std::shared_ptr<Texture> black = std::make_shared<Texture>("fade", 1, 1);
  void OnGUI() override {
    black->SetPixel(0, 0, Color(0, 0, 0, std::min(Time::time(), 1.0f)));
    black->Apply();
    Overlay::DrawFullScreen(black);
  }
};
}  // namespace

TEST_F(WindowTest, TheOverlayDrawsTheFadeAtItsAlphaOverEverything) {
  Register<OneSecondFade>("OneSecondFade");
  SceneManager::LoadScene("uitest");
  CreateGameObject("Fade")->AddComponent<OneSecondFade>();
  Draw(30);  // half a second
  Rgb half = At({10, 10});
  ExpectColor(half, (Rgb{kUiBackground.r / 2, kUiBackground.g / 2, kUiBackground.b / 2}), 2,
              "half way");
  Rgb button = At(ScreenOf("UICamera", PointOn("ButtonPanel", {-0.45f, 0.4f, 0})));
  ExpectColor(button, (Rgb{kButton.r / 2, kButton.g / 2, kButton.b / 2}), 2, "over the UI too");
  Draw(40);
  ExpectColor(At({10, 10}), (Rgb{0, 0, 0}), 1, "faded out");
}

TEST_F(WindowTest, AudioSourcesPlayThroughTheSoundDevice) {
  ASSERT_TRUE(AudioMixer::isOpen()) << "the silent sound device opens under Xvfb";
  GameObject* g = CreateGameObject("Speaker");
  auto* src = g->AddComponent<AudioSource>();
  src->clip = AudioClip::LoadAsset("click");
  src->loop = true;
  src->Play();
  EXPECT_EQ(AudioMixer::voiceCount(), 1);
  src->volume = 0.25f;
  Frames(1);  // the frame end hands the new volume over
  std::vector<float> buf(512);
  AudioMixer::Mix(buf.data(), 256);
  float peak = 0;
  for (float f : buf) peak = std::max(peak, std::fabs(f));
  EXPECT_GT(peak, 0.0f);
  EXPECT_LE(peak, 0.25f + 1e-4f);
  src->Stop();
  EXPECT_EQ(AudioMixer::voiceCount(), 0);
  EXPECT_EQ(AudioSource::played().size(), 1u) << "plays are still recorded";
}

namespace {
// The cloud scene as the main menu opens it, with the player logged in or not.
void OpenCloudScreens(bool loggedIn) {
  RegisterCloudSaveTypes();
  PlayerPrefs::SetString("CloudSave_FirstTime", "2020-01-01T00:00:00");
  PlayerPrefs::SetString("Language", "EN");
  CloudSave_Controller::firstRun = false;
  if (loggedIn) {
    using S = CloudSave_UserSession;
    S::logged_email = "player@example.com";
    S::logged_password = "secret";
    S::logged_account_id = 1001;
    S::cloudSaveReceived = true;  // a known copy, behind the progress here: no request
    S::cloudSave = "Cash&100&Upg&End&Mis&End&Shield&0&AnyUnit&0&OtherSaveChanges&0&";
    SaveWrapper::SetInt("Cash", 25000);
    SaveWrapper::SetInt("Upgrade1", 1);
  }
  SceneManager::LoadScene("CloudSave");
}
// Saves the frame in the test's folder, and also in GW_SCREENSHOT_DIR when that is set (to
// look at the screens).
void Shot(const std::string& dataDir, const std::string& name) {
  ASSERT_TRUE(Window::SaveScreenshot(dataDir + "/" + name));
  if (const char* dir = std::getenv("GW_SCREENSHOT_DIR")) {
    ASSERT_TRUE(Window::SaveScreenshot(std::string(dir) + "/" + name));
  }
}
constexpr Rgb kMainButton{63, 111, 181};  // cloud_button_main
constexpr Rgb kDisabled{42, 46, 53};      // cloud_button_disabled
constexpr Rgb kField{21, 24, 29};         // cloud_field
}  // namespace

TEST_F(WindowTest, TheLoginScreenShowsItsFieldsAndTheTypedAddress) {
  OpenCloudScreens(false);
  Draw(3);
  ASSERT_TRUE(GameObject::Find("Screens/Login"));
  ExpectColor(At(ScreenOf("UICamera", PointOn("Screens/Login/LoginButton", {-0.45f, 0.4f, 0}))),
              kMainButton, 3, "the main button");
  ExpectColor(At(ScreenOf("UICamera", PointOn("Screens/Login/EmailField", {3.9f, 0.3f, 0}))),
              kField, 3, "the field");
  Input::AddTyped("player@example.com");
  Draw(3);
  Bounds b = GameObject::Find("Screens/Login/EmailField/Text")->GetComponent<Renderer>()->bounds();
  Vector2 lo = ScreenOf("UICamera", b.min()), hi = ScreenOf("UICamera", b.max());
  EXPECT_GT(hi.x - lo.x, 150) << "the address is drawn at its length";
  int ink = Count(lo, hi, [](Rgb c) { return c.r > 180 && c.g > 180 && c.b > 180; });
  EXPECT_GT(ink, 100) << "light glyphs on the dark field";
  Shot(dataDir, "cloud_login.png");
  EXPECT_FALSE(Log::Contains("rror"));
}

TEST_F(WindowTest, TheCloudMenuShowsTheAccountAndBothPreviews) {
  OpenCloudScreens(true);
  Draw(4);
  ASSERT_TRUE(GameObject::Find("Screens/Menu"));
  ExpectColor(At(ScreenOf("UICamera", PointOn("Screens/Menu/Export", {-0.45f, 0.4f, 0}))),
              kMainButton, 3, "export: the progress here is ahead");
  ExpectColor(At(ScreenOf("UICamera", PointOn("Screens/Menu/ImportDisabled", {-0.45f, 0.4f, 0}))),
              kDisabled, 3, "import: disabled");
  for (const char* preview : {"Screens/Menu/LocalPreview", "Screens/Menu/CloudPreview"}) {
    Bounds b = GameObject::Find(preview)->GetComponent<Renderer>()->bounds();
    EXPECT_GT(b.size().y, 2) << preview << ": five lines";
  }
  Shot(dataDir, "cloud_menu.png");
}

TEST_F(WindowTest, TheMissionMapAndAnUpgradeScreenDrawWhatTheyOffer) {
  RegisterMenusTypes();
  SceneManager::LoadScene("missions");
  Draw(30);  // past the fade-in
  auto on = [&](const char* object, Vector3 local) {
    return At(ScreenOf("Map", PointOn(object, local)));
  };
  // The open mission's highlight around its button, a locked one's grey, the ground.
  Rgb glow = on("Mission1", {1.2f, 0, 0});
  EXPECT_GT(glow.r, 150);
  EXPECT_GT(glow.g, 150);
  EXPECT_LT(glow.b, glow.r - 40) << "a warm highlight";
  ExpectColor(on("Mission2", {0.6f, 0.2f, 0}), (Rgb{58, 61, 66}), 3, "a locked mission");
  ExpectColor(on("Mapa/Mis1", {0, 2.0f, 0.4f}), (Rgb{79, 94, 66}), 3, "the map");

  SceneManager::LoadScene("menu");
  Draw(30);
  // The first start-cash upgrade on sale in its family's gold, the next one locked in grey.
  ExpectColor(At(ScreenOf("Upgrades/Rig", PointOn("Upgrades/Upgrade1", {0.55f, 0.3f, 0}))),
              (Rgb{191, 150, 40}), 4, "an upgrade on sale");
  ExpectColor(At(ScreenOf("Upgrades/Rig", PointOn("Upgrades/Upgrade2", {-0.55f, 0.3f, 0}))),
              (Rgb{67, 69, 74}), 4, "a locked upgrade");
  EXPECT_FALSE(Log::Contains("rror"));
}
