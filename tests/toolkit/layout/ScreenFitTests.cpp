/*
 * Checks how the toolkit fits its UI to the display: uniform scaling, edge anchoring, screen
 * rotation, sliced meshes and atlas offsets. The tests set up objects below the inactive root, set
 * the simulated screen or device where it matters, and call Activate so that components start with
 * their final field values. Frames then drives the work done per frame, while SendMessage triggers
 * a recalculation at once. Screen, Platform::android and MUI_data::scale are global state, so a
 * test sets the values it depends on before activation.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/io/Device.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "tests/toolkit/layout/LayoutFixture.h"
#include "toolkit/MUI_AutoRotation.h"
#include "toolkit/MUI_setup_Anchor.h"
#include "toolkit/MUI_setup_Scaler.h"
#include "toolkit/MUI_setup_SliceCorners.h"
#include "toolkit/MUI_setup_SliceSides.h"
#include "toolkit/MaterialOffset.h"

using namespace engine;

namespace {
// Counts the "ContentsChanged" broadcasts that reach its object.
class ContentsProbe : public Component {
 public:
  int count = 0;
  void ContentsChanged() { ++count; }
  // Binds the message name to the method. SetUp registers the type under its own name so that a
  // broadcast can be delivered to the counter.
  static void Describe(TypeBuilder<ContentsProbe>& t) {
    t.Message("ContentsChanged", &ContentsProbe::ContentsChanged);
  }
};

class ScreenFitTest : public gwtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    Register<ContentsProbe>("ContentsProbe");
  }
  // Sets size and density together. A density of 0 stands for a device that reports none.
  void SetScreen(int w, int h, float dpi) {
    Screen::SetSize(w, h);
    Screen::SetDpi(dpi);
  }
};
}  // namespace

// The expected factors follow 90 / height, capped at 1 and multiplied by 0.75 when the width is
// below the height. For 1080 x 2400 at 440 dpi the height is 2400 / 440 * 25.4 = 138.5 mm, giving
// 0.65 * 0.75 = 0.487. At 62 mm the quotient exceeds 1, so the cap applies.
TEST_F(ScreenFitTest, ScalerFactorsOnHandheldsAndDesktops) {
  struct Case {
    bool handheld;
    int w, h;
    float dpi, factor;
  };
  // For the other builds the divisor is the pixel height times a step value: 0.1875 at 720 and
  // 950, 0.15 at 1000 and 1080, 0.13125 at 1200. The factor therefore does not fall steadily with
  // height: 950 gives 90 / 178.125 = 0.505, but 1000 gives 90 / 150 = 0.6.
  const Case cases[] = {
      // Handheld builds: the screen height in millimetres, limited to 40..150.
      {true, 2400, 1080, 440, 1},      // 62 mm, landscape
      {true, 1000, 1080, 440, 0.75f},  // the same height held in portrait
      {true, 2400, 1080, 0, 0.6f},     // no density reported: 150 mm
      {true, 1080, 2400, 0, 0.45f},    // ... and in portrait
      {true, 2250, 1500, 254, 0.6f},   // a 150 mm tablet in landscape
      {true, 1080, 2400, 440, 90 / 138.5454f * 0.75f},
      {true, 3000, 2000, 100, 0.6f},  // 508 mm counts as 150
      // Other builds: the pixel height with steps for big windows.
      {false, 1920, 1080, 96, 90 / 162.0f},  // 0.5556
      {false, 1280, 720, 96, 90 / 135.0f},   // 0.6667
      {false, 1920, 1200, 96, 90 / 157.5f},
      {false, 2560, 1600, 0, 0.6f},
      {false, 1600, 1000, 96, 0.6f},
      {false, 1700, 950, 96, 90 / 178.125f},
      {false, 800, 400, 96, 1},
  };
  for (const Case& c : cases) {
    Platform::android = c.handheld;
    SetScreen(c.w, c.h, c.dpi);
    // A design scale of 2 rather than 1 shows that the factor multiplies the authored scale
    // instead of replacing it.
    GameObject* ui = Make("UI", nullptr, {}, {2, 2, 1});
    auto* scaler = ui->AddComponent<MUI_setup_Scaler>();
    Activate();
    EXPECT_NEAR(MUI_data::scale, c.factor, 1e-4) << c.w << "x" << c.h << " @" << c.dpi;
    EXPECT_NEAR(ui->transform()->localScale.x, 2 * c.factor, 1e-4);
    EXPECT_EQ(scaler->oldW, c.w);
    EXPECT_EQ(scaler->oldH, c.h);
    // Switching the root off lets the next case build its object inactive again; otherwise the
    // scaler would start before the case is fully configured.
    root->SetActive(false);
    DestroyImmediate(ui);
  }
}

TEST_F(ScreenFitTest, ScalerFollowsTheWindowAndKeepsItsDesignScale) {
  Platform::android = false;
  SetScreen(1920, 1080, 96);
  GameObject* ui = Make("UI", nullptr, {}, {3, 3, 1});
  auto* scaler = ui->AddComponent<MUI_setup_Scaler>();
  // With this flag off, activation leaves the scale alone and the first frame applies it.
  scaler->updateOnAwake = false;
  Activate();
  EXPECT_FLOAT_EQ(ui->transform()->localScale.x, 3) << "applied at start";
  Frames(1);
  EXPECT_NEAR(ui->transform()->localScale.x, 3 * 90 / 162.0f, 1e-4);
  Screen::SetSize(1280, 720);
  Frames(1);
  // Each result is derived from the design scale 3, not from the current one: 3 * 0.6667 = 2.
  // Scaling the previous 1.667 again would give 1.11.
  EXPECT_NEAR(ui->transform()->localScale.x, 3 * 90 / 135.0f, 1e-4);
  Screen::SetSize(800, 400);
  // The message applies the new size without waiting for a frame. A height of 400 counts as 75, so
  // the capped factor of 1 restores the design scale.
  ui->SendMessage("UpdateScale");
  EXPECT_FLOAT_EQ(ui->transform()->localScale.x, 3);
  EXPECT_FLOAT_EQ(MUI_data::scale, 1);

  ASSERT_EQ(MUI_setup_Scaler::testResolutions.size(), 8u);
  EXPECT_EQ(MUI_setup_Scaler::testResolutions[0].dpi, 577);
  EXPECT_EQ(MUI_setup_Scaler::testResolutions[6].screenshotName, "Screen_PC_16_9_1920_x_1080");
  EXPECT_TRUE(MUI_setup_Scaler::testResolutions[7].PC);
  EXPECT_EQ(MUI_setup_Scaler::currTestResolutionsIndex, -1);
}

TEST_F(ScreenFitTest, AnchorsStretchToTheAspectAndTheSafeArea) {
  // 1920 x 1080 with the safe area starting at 5 % and ending at 95 % of the width.
  Screen::SetSafeArea({96, 0, 1728, 1080});
  Camera* cam = UICamera();
  // Half the width of a 4:3 view at orthographic size 5, about 6.667. Positions are authored
  // against this view and stretched to the real aspect.
  const float edge = 4.0f / 3.0f * 5;
  GameObject* left = Quad("Left", cam->gameObject(), {-edge, 1, 10}, {1, 1, 1});
  GameObject* right = Make("Right", cam->gameObject(), {edge + 0.2f, 0, 10});
  GameObject* middle = Make("Middle", cam->gameObject(), {2, 0, 10});
  for (GameObject* g : {left, right, middle}) g->AddComponent<MUI_setup_Anchor>();
  GameObject* child = Make("Child", left);
  // The probe sits on a child of an anchored object, so it counts broadcasts that travel down from
  // the anchor.
  auto* probe = child->AddComponent<ContentsProbe>();
  Activate();

  // Actual aspect relative to 4:3, here 1.333. The side anchors also shrink by 0.9, because the
  // safe area takes 96 of the 960 pixels in each half: the left one lands at -6.667 * 0.9 * 1.333
  // = -8. The middle one ignores the safe area and moves from 2 to 2.667.
  const float ratio = 1920 * 0.75f / 1080;
  auto* la = left->GetComponent<MUI_setup_Anchor>();
  EXPECT_EQ(la->anchorX, -1);
  EXPECT_EQ(right->GetComponent<MUI_setup_Anchor>()->anchorX, 1);
  EXPECT_EQ(middle->GetComponent<MUI_setup_Anchor>()->anchorX, 0);
  EXPECT_FALSE(left->GetComponent<Renderer>()->enabled()) << "hidden on start";
  EXPECT_NEAR(left->transform()->localPosition.x, -edge * 0.9f * ratio, 1e-4);
  EXPECT_FLOAT_EQ(left->transform()->localPosition.y, 1);
  EXPECT_NEAR(right->transform()->localPosition.x, (edge + 0.2f) * 0.9f * ratio, 1e-4);
  EXPECT_NEAR(middle->transform()->localPosition.x, 2 * ratio, 1e-4);
  // Initial placement sends no broadcast; only a later move does.
  EXPECT_EQ(probe->count, 0);
  EXPECT_EQ(MUI_setup_Anchor::FullObjectPath(child), "Root/MUI_Camera/Left/Child");

  // A new window is applied at the first 30-frame check after it has held for a period.
  Frames(30);
  Screen::SetSize(1440, 1080);  // 4:3, safe area the whole screen
  Frames(30);
  EXPECT_NEAR(left->transform()->localPosition.x, -edge * 0.9f * ratio, 1e-4);
  // The first check that sees the new size only marks the update as pending, so the position still
  // belongs to the old window.
  EXPECT_EQ(la->delayUpdatePos, 1);
  Frames(29);
  EXPECT_EQ(probe->count, 0);
  Frames(1);
  EXPECT_NEAR(left->transform()->localPosition.x, -edge, 1e-4);
  EXPECT_NEAR(middle->transform()->localPosition.x, 2, 1e-4);
  EXPECT_EQ(probe->count, 1);
  // Two more check periods with an unchanged window must not broadcast again.
  Frames(60);
  EXPECT_EQ(probe->count, 1);
}

TEST_F(ScreenFitTest, AutoRotationFollowsTheDeviceAmongAllowedOrientations) {
  Device::UseProfile("phone");
  GameObject* g = Make("Rotation");
  auto* rot = g->AddComponent<MUI_AutoRotation>();
  Screen::SetDeviceOrientation(DeviceOrientation::LandscapeRight);
  Activate();
  Frames(1);
  // The component sits on a child, yet it is the root that is kept across loads.
  EXPECT_TRUE(root->keptAcrossLoads());
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
  EXPECT_EQ(Screen::width(), 2400);

  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);  // not allowed
  Frames(1);
  // The reading is recorded even when the orientation is not allowed; only the screen stays as it
  // was.
  EXPECT_EQ(rot->orientation, DeviceOrientation::Portrait);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);

  rot->portrait = true;
  Screen::SetDeviceOrientation(DeviceOrientation::FaceUp);
  Frames(1);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight) << "face up changes nothing";
  Screen::SetDeviceOrientation(DeviceOrientation::Portrait);
  Frames(1);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::width(), 1080);
  EXPECT_EQ(Screen::height(), 2400);
}

TEST_F(ScreenFitTest, NineSlicePanelKeepsItsBorders) {
  GameObject* panel = Make("Panel", nullptr, {}, {2, 1, 1});
  panel->AddComponent<MeshFilter>();
  panel->AddComponent<MeshRenderer>();
  auto* slice = panel->AddComponent<MUI_setup_SliceCorners>();
  GameObject* open = Make("Frame", nullptr, {}, {1, 4, 1});
  open->AddComponent<MeshFilter>();
  open->AddComponent<MUI_setup_SliceCorners>()->emptyCenter = true;
  GameObject* bare = Make("Bare");
  bare->AddComponent<MUI_setup_SliceCorners>();
  Activate();
  Frames(1);

  const Mesh& m = *panel->GetComponent<MeshFilter>()->mesh;
  ASSERT_EQ(m.vertices.size(), 16u);
  // Borders are 0.2 in the parent's units, so they are divided by the local scale: 0.2 / 2 = 0.1
  // across and 0.2 / 1 = 0.2 down. The texture coordinates stay cut at 0.2 and 0.8 whatever the
  // scale.
  const float xs[4] = {-0.5f, -0.4f, 0.4f, 0.5f}, ys[4] = {0.5f, 0.3f, -0.3f, -0.5f};
  const float us[4] = {0, 0.2f, 0.8f, 1}, vs[4] = {1, 0.8f, 0.2f, 0};
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      // Vertices run row by row from the top left, four to a row.
      size_t k = static_cast<size_t>(4 * row + col);
      EXPECT_NEAR(m.vertices[k].x, xs[col], 1e-6) << k;
      EXPECT_NEAR(m.vertices[k].y, ys[row], 1e-6) << k;
      EXPECT_NEAR(m.uv[k].x, us[col], 1e-6) << k;
      EXPECT_NEAR(m.uv[k].y, vs[row], 1e-6) << k;
    }
  // Nine cells of two triangles make 54 indices; leaving out the centre makes 48.
  ASSERT_EQ(m.triangles.size(), 54u);
  EXPECT_EQ(std::vector<int>(m.triangles.begin(), m.triangles.begin() + 6),
            (std::vector<int>{0, 1, 4, 1, 5, 4}));
  EXPECT_EQ(m.bounds.size(), Vector3(1, 1, 0));
  // The left border is 0.1 local units: 0.2 in the parent's units.
  EXPECT_NEAR((m.vertices[1].x - m.vertices[0].x) * panel->transform()->localScale.x, 0.2f, 1e-6);

  const Mesh& f = *open->GetComponent<MeshFilter>()->mesh;
  EXPECT_EQ(f.triangles.size(), 48u);
  // Vertex 4 starts the second row. At a height scale of 4 the border is 0.2 / 4 = 0.05, hence 0.5
  // - 0.05.
  EXPECT_NEAR(f.vertices[4].y, 0.45f, 1e-6);
  // A cell's six indices begin with its top left vertex, and for the centre cell that is vertex 5.
  for (size_t i = 0; i < f.triangles.size(); i += 6)
    EXPECT_NE(f.triangles[i], 5) << "no centre cell";
  EXPECT_TRUE(Log::Contains("MUI_setup_SliceCorners: MeshFilter component missing on Bare"));

  // Rebuilt on "Calculate" after a resize.
  panel->transform()->localScale = {4, 1, 1};
  panel->SendMessage("Calculate");
  EXPECT_NEAR(panel->GetComponent<MeshFilter>()->mesh->vertices[1].x, -0.45f, 1e-6);
  (void)slice;
}

TEST_F(ScreenFitTest, ThreeSliceBarKeepsTheCapProportions) {
  auto mat = std::make_shared<Material>("Bar");
  mat->SetTexture("_MainTex", std::make_shared<Texture>("bar", 200, 50));
  // The parent's scale matters here: the bar's width is 2 * 2 = 4 in world units, so using the
  // local scale alone would give the caps the wrong proportion.
  GameObject* parent = Make("Holder", nullptr, {}, {2, 1, 1});
  GameObject* bar = Make("Bar", parent, {}, {2, 0.5f, 1});
  bar->AddComponent<MeshFilter>();
  bar->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
  bar->AddComponent<MUI_setup_SliceSides>();
  Activate();
  Frames(1);
  const Mesh& m = *bar->GetComponent<MeshFilter>()->mesh;
  // Two rows of four vertices, top row first, form three quads. Only the width is sliced, so the
  // rows lie at the full height of 0.5 and -0.5.
  ASSERT_EQ(m.vertices.size(), 8u);
  ASSERT_EQ(m.triangles.size(), 18u);
  // World size 4 x 0.5; texture 4:1, so a cap of 0.2 of the texture is 0.4 world units
  // wide: 0.1 of the bar.
  EXPECT_NEAR(m.vertices[1].x, -0.4f, 1e-6);
  EXPECT_NEAR(m.vertices[6].x, 0.4f, 1e-6);
  EXPECT_FLOAT_EQ(m.vertices[5].y, -0.5f);
  EXPECT_FLOAT_EQ(m.uv[2].x, 0.8f);
  EXPECT_FLOAT_EQ(m.uv[2].y, 1);
  EXPECT_FLOAT_EQ(m.uv[6].y, 0);
}

TEST_F(ScreenFitTest, MaterialOffsetSelectsAtlasCells) {
  auto shared = std::make_shared<Material>("Atlas");
  GameObject* a = Quad("A", nullptr, {}, {1, 1, 1});
  a->GetComponent<Renderer>()->SetSharedMaterial(shared);
  GameObject* b = Quad("B", nullptr, {}, {1, 1, 1});
  b->GetComponent<Renderer>()->SetSharedMaterial(shared);
  auto* off = a->AddComponent<MaterialOffset>();
  // The fields are columns, rows and a cell index counted from 0 at the top left. Index 3 in a 2 x
  // 2 atlas is column 1 of the bottom row, so the offset is (0.5, 0).
  off->tile = {2, 2, 3};
  // The fraction of the index is dropped: 5.7 selects cell 5, column 1 of the lower row, at x =
  // 0.25. Rounding up to 6 would give 0.5.
  off->aTile = {4, 2, 5.7f};
  Activate();
  Frames(1);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0.5f, 0));
  EXPECT_EQ(shared->GetTextureScale("_MainTex"), Vector2(0.5f, 0.5f));
  EXPECT_EQ(shared->GetTextureOffset("_AlphaTex"), Vector2(0.25f, 0));
  EXPECT_EQ(shared->GetTextureScale("_AlphaTex"), Vector2(0.25f, 0.5f));
  // The offset is written to the shared material itself, so the second quad shows the same cell.
  EXPECT_EQ(b->GetComponent<Renderer>()->sharedMaterial()->GetTextureOffset("_MainTex"),
            Vector2(0.5f, 0));
  // Texture offsets count from the bottom, so cell 0 in the top row has y = 0.5, while cell 2, the
  // first of the bottom row, has y = 0.
  off->tile.z = 0;
  a->SendMessage("Calculate");
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0.5f));
  off->tile.z = 2;
  a->SendMessage("Calculate");
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), Vector2(0, 0));
}
