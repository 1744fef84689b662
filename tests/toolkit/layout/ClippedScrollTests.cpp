/*
 * Checks a scrolling window that clips its contents: its range, thumbs, clip rectangles, cut
 * colliders and fitting to size. List builds the hierarchy and hands the container and bars to the
 * view, the test sets further options, and Activate followed by a frame lets the view measure the
 * contents. After that, Scroll, drags, the wheel and the thumb move the container within
 * scrollMargin, and the thumb, materials and colliders are brought into line. Content that changes
 * later counts once ContentsChanged has been sent and a frame has passed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/toolkit/layout/LayoutFixture.h"
#include "toolkit/MUI_ClippedScroll_Bar.h"
#include "toolkit/MUI_Scroll.h"
#include "toolkit/MUI_click_Effect.h"
#include "toolkit/MUI_setup_LineBreak.h"

using namespace engine;

namespace {
// A collider kind the view cannot cut.
class OddCollider : public Component {};

// A window of 5 x 5 at the origin under a UI camera whose half height is 5 units
// (1080 pixels: 108 pixels a unit). Rows are 4 x 1 buttons stacked from the window's top.
class ClippedScrollTest : public gwtest::LayoutTest {
 protected:
  void SetUp() override {
    LayoutTest::SetUp();
    cam = UICamera();
  }
  // The fixture's pointers are overwritten by each call, so a test with two lists has to keep
  // those of the first itself. The view is added last, when its rows and bars already exist.
  MUI_ClippedScroll* List(int rows, bool vertBar = true, bool horzBar = false, float rowWidth = 4) {
    viewObj = Make("List");
    content = Make("Content", viewObj);
    for (int i = 0; i < rows; ++i) AddRow(i, rowWidth);
    if (vertBar) {
      vbar = Quad("VBar", viewObj, {2.6f, 0, 0}, {0.2f, 5, 1});
      vbar->AddComponent<BoxCollider>();
      vbar->AddComponent<MUI_ClippedScroll_Bar>();
      // The thumb needs both the collider and layer 8 to take presses. The horizontal bar below
      // has neither and serves for checks of size and place.
      vbar->layer = 8;
    }
    if (horzBar) {
      hbar = Quad("HBar", viewObj, {0, -2.6f, 0}, {5, 0.2f, 1});
      hbar->AddComponent<MUI_ClippedScroll_Bar>();
    }
    view = viewObj->AddComponent<MUI_ClippedScroll>();
    view->container = content;
    view->scrollbarVert = vbar;
    view->scrollbarHorz = hbar;
    return view;
  }
  GameObject* AddRow(int i, float width = 4) {
    // Row i is centred at 2 - i in the container, so row 0 spans 1.5 to 2.5 and touches the
    // window's top, and row 4 ends at its bottom, -2.5.
    GameObject* row = Quad("Row" + std::to_string(i), content, {0, 2.0f - static_cast<float>(i), 0},
                           {width, 1, 1});
    row->AddComponent<BoxCollider>();
    row->layer = 8;
    return row;
  }
  // Goes by child index, which matches the row number as long as rows are added in order and
  // before other children.
  GameObject* Row(int i) { return content->transform()->GetChild(i)->gameObject(); }
  float ContainerY() const { return content->transform()->localPosition.y; }
  Vector2 ScreenOf(Vector3 world) const {
    Vector3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  GameObject* HitAt(Vector3 world) {
    Vector2 s = ScreenOf(world);
    RaycastHit hit;
    // The mask holds layer 8 alone, the one the rows are on. A hit therefore tells whether the cut
    // collider still covers the point.
    if (!Physics::Raycast(cam->ScreenPointToRay({s.x, s.y, 0}), hit, 100, 1 << 8)) return nullptr;
    return hit.gameObject();
  }
  // A mouse drag in world units, as a player would do it: press, pass the drag
  // threshold, then move.
  void Drag(Vector3 fromWorld, Vector3 byWorld) {
    Vector2 p = ScreenOf(fromWorld);
    Input::SetMousePosition(p);
    Input::SetMouseButton(0, true);
    Frames(1);
    // 60 pixels on each axis square to 7200, past the 2916 of a screen 1080 high. The first frame
    // of a drag moves nothing, so this step does not add to the distance and byWorld is what the
    // contents travel.
    p.y += 60;
    p.x += 60;
    Input::SetMousePosition(p);
    Frames(1);
    // A failed assertion leaves this helper but not the test that called it, and the button then
    // stays down.
    ASSERT_TRUE(MUI_Input::drag);
    p.x += byWorld.x * 108;
    p.y += byWorld.y * 108;
    Input::SetMousePosition(p);
    Frames(1);
    Input::SetMouseButton(0, false);
    Frames(1);
  }

  Camera* cam = nullptr;
  GameObject* viewObj = nullptr;
  GameObject* content = nullptr;
  GameObject* vbar = nullptr;
  GameObject* hbar = nullptr;
  MUI_ClippedScroll* view = nullptr;
};
}  // namespace

TEST_F(ClippedScrollTest, RangeAndThumbOfATwelveUnitList) {
  List(12);
  Activate();
  Frames(1);
  // The content box's bottom is lowered by 0.1 under a window 5 high.
  EXPECT_NEAR(view->scrollMargin.y, 0, 1e-5);
  // Twelve rows reach from 2.5 down to -9.5; lowered by 0.1 the content is 12.1 high, and the 5
  // units the window shows leave 7.1 to scroll.
  EXPECT_NEAR(view->scrollMargin.yMax(), 7.1f, 1e-5);
  EXPECT_FLOAT_EQ(view->scrollMargin.width, 0);
  EXPECT_TRUE(view->HaveClippedContents());
  EXPECT_TRUE(vbar->activeSelf());
  // The thumb takes the visible share of the track: 5 / 12.1 of 5 units, about 2.07.
  EXPECT_NEAR(vbar->transform()->localScale.y, 5 * 5 / 12.1f, 1e-5);
  // The top of the list shows, so the thumb sits at the top of its travel.
  const float travel = 5 * (1 - 5 / 12.1f);
  EXPECT_NEAR(vbar->transform()->localPosition.y, travel / 2, 1e-5);
  // Every renderer below the container is clipped to the window.
  auto m = Row(3)->GetComponent<Renderer>()->sharedMaterial();
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMinX"), -2.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMaxX"), 2.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMinY"), -2.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMaxY"), 2.5f);

  // Scrolling is clamped to the range and moves the thumb along.
  view->Scroll(0, 100);
  EXPECT_NEAR(ContainerY(), 7.1f, 1e-5);
  EXPECT_NEAR(vbar->transform()->localPosition.y, -travel / 2, 1e-5);
  // Scroll is relative: from 7.1 this goes back by half the range, which puts the thumb in the
  // middle of its travel.
  view->Scroll(0, -3.55f);
  EXPECT_NEAR(vbar->transform()->localPosition.y, 0, 1e-5);
  view->ResetPosition();
  EXPECT_NEAR(ContainerY(), 0, 1e-5);
}

TEST_F(ClippedScrollTest, ThumbOfAThirtyUnitListKeepsTheMinimumSize) {
  List(30);
  Activate();
  Frames(1);
  EXPECT_NEAR(view->scrollMargin.yMax(), 25.1f, 1e-4);
  // The visible share would be 5 / 30.1, about 0.17, which is below the minimum of 0.2 of the
  // track.
  EXPECT_NEAR(vbar->transform()->localScale.y, 5 * 0.2f, 1e-5);
}

TEST_F(ClippedScrollTest, ContentsThatFitOrLackAScrollbarNeverMove) {
  List(3, true, false, 8);  // rows wider than the window, but no horizontal scrollbar
  Activate();
  Frames(1);
  EXPECT_FALSE(vbar->activeSelf()) << "contents that fit hide the thumb";
  EXPECT_FALSE(view->HaveClippedContents());
  // Neither axis may move: the three rows fit in height, and the excess in width does not count
  // without a horizontal scrollbar.
  view->Scroll(2, -2);
  EXPECT_EQ(content->transform()->localPosition, Vector3(0, 0, 0));
  Drag({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(content->transform()->localPosition, Vector3(0, 0, 0));
  // A list that cannot scroll is not reported as active, so it does not hold the wheel back from
  // zooming.
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(ScreenOf({0, 0, 0})), nullptr);
}

TEST_F(ClippedScrollTest, HorizontalRangeWithItsScrollbar) {
  List(2, false, true, 12);
  Activate();
  Frames(1);
  // 12 wide, centred: 3.5 units beyond each edge. Wider content raises the box's bottom.
  EXPECT_NEAR(view->scrollMargin.x, -3.5f, 1e-5);
  EXPECT_NEAR(view->scrollMargin.xMax(), 3.5f, 1e-5);
  EXPECT_NEAR(hbar->transform()->localScale.x, 5 * 5 / 12.0f, 1e-5);
  EXPECT_FLOAT_EQ(view->scrollMargin.height, 0);
  // With no vertical range the wheel scrolls sideways.
  Input::SetMousePosition(ScreenOf({0, 0, 0}));
  Input::AddScroll(2);
  Frames(1);
  // Two notches are 0.2, and 0.2 of the window's 5 units is 1.
  EXPECT_NEAR(content->transform()->localPosition.x, 1, 1e-5);
  // With the contents 1 to the right, 4.5 of the 7 units of range are used, and the thumb goes to
  // about -0.42. It moves against the contents, as the vertical one does.
  EXPECT_NEAR(hbar->transform()->localPosition.x, 5 * (0.5f - (1 + 3.5f) / 7) * (1 - 5 / 12.0f),
              1e-5);
}

TEST_F(ClippedScrollTest, DragAndWheelMoveTheContents) {
  List(12);
  Activate();
  Frames(1);
  Drag({0, 0, 0}, {0, 2, 0});
  EXPECT_NEAR(ContainerY(), 2, 1e-3) << "contents follow the finger";
  EXPECT_FALSE(view->dragging);

  // One notch of the wheel is 0.1: half a unit; the input hub does not zoom over the list.
  Input::SetMousePosition(ScreenOf({0, 0, 0}));
  Input::AddScroll(1);
  Frames(1);
  // A positive notch brings the contents down, towards the top of the list: 2 becomes 1.5.
  EXPECT_NEAR(ContainerY(), 1.5f, 1e-3);
  EXPECT_FALSE(MUI_Input::zoom);
  EXPECT_EQ(MUI_Input::zoomVal, 0);

  view->FreezeScroll(true);
  // Unfrozen, this would move the contents by 2 units. The later checks still find 1.5, so the
  // input is dropped and not saved up for the thaw.
  Input::AddScroll(-4);
  Frames(1);
  Drag({0, 0, 0}, {0, 2, 0});
  EXPECT_NEAR(ContainerY(), 1.5f, 1e-3) << "frozen";
  view->FreezeScroll(false);
  Input::AddScroll(0.5f);  // below the wheel's dead zone
  Frames(1);
  EXPECT_NEAR(ContainerY(), 1.5f, 1e-3);
}

TEST_F(ClippedScrollTest, BoundaryViewsScrollOnlyUnderThePointer) {
  List(12)->useBoundary = true;
  Activate();
  Frames(1);
  // The drag begins at x = 3.5, a unit beyond the window's edge at 2.5, and does not come back
  // over it.
  Drag({3.5f, 0, 0}, {0, 2, 0});
  EXPECT_NEAR(ContainerY(), 0, 1e-5) << "dragged beside the window";
  Input::SetMousePosition(ScreenOf({4, 0, 0}));
  Input::AddScroll(-2);
  Frames(1);
  EXPECT_NEAR(ContainerY(), 0, 1e-5);
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(ScreenOf({4, 0, 0})), nullptr);
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(ScreenOf({1, 1, 0})), view);
  // The pointer goes from (-1, -1) to about (-0.4, 1.6), inside the window all the way.
  Drag({-1, -1, 0}, {0, 2, 0});
  EXPECT_NEAR(ContainerY(), 2, 1e-3);
}

TEST_F(ClippedScrollTest, ThumbDragMovesTheContentsAlongTheRange) {
  List(12);
  Activate();
  Frames(1);
  const float travel = 5 * (1 - 5 / 12.1f);
  Vector3 thumb = vbar->transform()->position();
  // Press the thumb, drag it down by a quarter of its travel.
  Vector2 p = ScreenOf(thumb);
  Input::SetMousePosition(p);
  Input::SetMouseButton(0, true);
  Frames(1);
  EXPECT_TRUE(view->scrollbarVertDown);
  EXPECT_TRUE(MUI_Input::moveScrollbar);
  // Two pixels are enough to start dragging a held thumb, far fewer than for the contents. They
  // are used up by the start and do not count towards the movement.
  p.y -= 2;
  Input::SetMousePosition(p);
  Frames(1);
  EXPECT_TRUE(view->dragScrollbarVert);
  p.y -= travel / 4 * 108;
  Input::SetMousePosition(p);
  Frames(1);
  // The thumb starts at half its travel above the middle and goes down by a quarter. A quarter of
  // the travel stands for a quarter of the 7.1 units of range.
  EXPECT_NEAR(vbar->transform()->localPosition.y, travel / 4, 1e-3);
  EXPECT_NEAR(ContainerY(), 7.1f * 0.25f, 1e-3);
  Input::SetMouseButton(0, false);
  Frames(1);
  EXPECT_FALSE(view->dragScrollbarVert);
  EXPECT_FALSE(view->scrollbarVertDown);
}

TEST_F(ClippedScrollTest, CollidersAreCutToTheVisiblePart) {
  List(12);
  GameObject* hidden = nullptr;
  Activate();
  Frames(1);
  hidden = Row(9);
  // Rows 8 and 9 are prepared here while out of view; what their hidden renderer and disabled
  // effect do shows once they are scrolled in.
  hidden->GetComponent<Renderer>()->SetEnabled(false);
  auto* fx = Row(8)->AddComponent<MUI_click_Effect>();
  EXPECT_TRUE(Row(4)->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(Row(5)->GetComponent<BoxCollider>()->enabled()) << "wholly below the window";

  view->Scroll(0, 0.5f);
  // Row 0 spans 2.5..3.5 minus 0.5 up: half above the window's top.
  auto* top = Row(0)->GetComponent<BoxCollider>();
  EXPECT_TRUE(top->enabled());
  // Moved up by 0.5, row 0 reaches from 2 to 3, and the window ends at 2.5. What remains is the
  // lower half: a box 0.5 high, centred 0.25 below the middle. The size is in the row's own scale,
  // so the uncut width reads 1 and not 4.
  EXPECT_NEAR(top->center.y, -0.25f, 1e-5);
  EXPECT_NEAR(top->size.y, 0.5f, 1e-5);
  EXPECT_NEAR(top->size.x, 1, 1e-5);
  auto* bottom = Row(5)->GetComponent<BoxCollider>();
  EXPECT_TRUE(bottom->enabled());
  // Row 5 now spans -3 to -2 and shows its upper half, so its centre moves up.
  EXPECT_NEAR(bottom->center.y, 0.25f, 1e-5);
  EXPECT_EQ(HitAt({0, 2.25f, 0}), Row(0)) << "the visible half takes presses";
  EXPECT_EQ(HitAt({0, 2.75f, 0}), nullptr) << "the hidden half does not";
  auto* middle = Row(2)->GetComponent<BoxCollider>();
  EXPECT_EQ(middle->center, Vector3(0, 0, 0));
  EXPECT_EQ(middle->size, Vector3(1, 1, 1));

  // Scrolled back, the top row is whole again; a disabled button or a hidden one
  // keeps its collider off when it comes into view.
  fx->disabled = true;
  // The total is now 7: row 7 is at the top edge, and rows 8 and 9 lie fully inside the window.
  view->Scroll(0, 6.5f);
  EXPECT_FALSE(top->enabled());
  EXPECT_FALSE(Row(8)->GetComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(hidden->GetComponent<BoxCollider>()->enabled());
  EXPECT_TRUE(Row(7)->GetComponent<BoxCollider>()->enabled());
  fx->disabled = false;
  // A scroll by nothing still goes over the colliders again, which is how the changed flag takes
  // effect.
  view->Scroll(0, 0);
  EXPECT_TRUE(Row(8)->GetComponent<BoxCollider>()->enabled());
  view->ResetPosition();
  EXPECT_TRUE(top->enabled());
  // The cut starts from the collider's first size each time, so going out of view and back leaves
  // no trace.
  EXPECT_EQ(top->size, Vector3(1, 1, 1));
}

TEST_F(ClippedScrollTest, OnlyBoxCollidersCanBeCut) {
  // Registered under the name SphereCollider, this plain component is taken for a collider of a
  // kind the view cannot cut. The view logs the path of the object and goes on with its box
  // collider.
  Register<OddCollider>("SphereCollider");
  List(12);
  Row(1)->AddComponent<OddCollider>();
  Activate();
  Frames(1);
  EXPECT_TRUE(Log::Contains(
      "Root/List/Content/Row1: colliders inside a clipped scroll view must be box colliders"));
  EXPECT_TRUE(Row(1)->GetComponent<BoxCollider>()->enabled());
}

TEST_F(ClippedScrollTest, NewContentsKeepTheScrollPosition) {
  List(12);
  Activate();
  Frames(1);
  view->Scroll(0, 3);
  GameObject* added = AddRow(12);
  // Activate has already run, so a row added now has to be switched on by hand.
  added->SetActive(true);
  viewObj->BroadcastMessage("ContentsChanged");
  Frames(1);
  // Thirteen rows and 0.1 less the window's 5 give 8.1. The position of 3 still lies in the range
  // and is kept.
  EXPECT_NEAR(view->scrollMargin.yMax(), 8.1f, 1e-4);
  EXPECT_NEAR(ContainerY(), 3, 1e-5);
  EXPECT_NEAR(vbar->transform()->localScale.y, 5 * 5 / 13.1f, 1e-5);

  // A wrapped text inside the view reports its change too; a hidden row still gets
  // the clip rectangle but no longer counts.
  TextMesh* tm = Text("Note", content, "aa bb cc");
  tm->gameObject()->transform()->localPosition = {-2, -11, 0};
  tm->gameObject()->AddComponent<MUI_setup_LineBreak>()->wantedWidth = 6;
  Row(12)->SetActive(false);
  Frames(1);
  EXPECT_EQ(tm->text, "aa bb\ncc");
  EXPECT_FLOAT_EQ(tm->GetComponent<Renderer>()->sharedMaterial()->GetFloat("_ClipMaxX"), 2.5f);
  EXPECT_FLOAT_EQ(Row(12)->GetComponent<Renderer>()->sharedMaterial()->GetFloat("_ClipMinY"),
                  -2.5f);
  // Only the wrapper told the view: its two lines end 15.5 units below the top.
  EXPECT_NEAR(view->scrollMargin.yMax(), 10.6f, 1e-4);
  EXPECT_NEAR(ContainerY(), 3, 1e-5);
}

TEST_F(ClippedScrollTest, ResetOnEnableAndTheMostRecentViewWins) {
  MUI_ClippedScroll* first = List(12);
  first->resetScrollPositionOnEnable = true;
  GameObject* firstContent = content;
  MUI_ClippedScroll* second = List(12);
  second->useBoundary = true;
  Activate();
  Frames(1);
  ASSERT_NE(first, second);
  Vector2 inside = ScreenOf({0, 0, 0});
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(inside), second);
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(ScreenOf({4, 0, 0})), first)
      << "outside the boundary view";
  // The hub learns about scrolling areas through this hook, which the views have set by now.
  EXPECT_TRUE(MUI_Input::activeScrollAt && MUI_Input::activeScrollAt(inside));

  first->Scroll(0, 3);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(ScreenOf({4, 0, 0})), nullptr);
  first->gameObject()->SetActive(true);
  // Inside the window both views qualify, as the first has no boundary. Being enabled again makes
  // it the most recent, and it wins over the second.
  EXPECT_EQ(MUI_ClippedScroll::GetActiveScroll(inside), first) << "enabled last";
  Frames(1);
  // The first view was left at 3; its option to reset when enabled brings it back to the top.
  EXPECT_NEAR(firstContent->transform()->localPosition.y, 0, 1e-5);
}

TEST_F(ClippedScrollTest, SetUpMistakesAreLogged) {
  GameObject* a = Make("NoContainer");
  a->AddComponent<MUI_ClippedScroll>();
  GameObject* b = Make("Scaled", nullptr, {}, {2, 2, 1});
  GameObject* off = Make("Content", b, {1, 0, 0});
  // This view breaks two rules at once: its own scale is 2 and its container is off by 1 in x.
  // Each gets a message of its own.
  b->AddComponent<MUI_ClippedScroll>()->container = off;
  Activate();
  Frames(2);
  EXPECT_TRUE(Log::Contains("container is null"));
  EXPECT_TRUE(Log::Contains("container x,y must be 0 and scale must be 1"));
  EXPECT_TRUE(Log::Contains("scroll main object scale must be 1"));
}

TEST_F(ClippedScrollTest, BackgroundEndsAboveTheScreenBottom) {
  List(12);
  view->scrollSize = {5, 8};
  // From 4.5 down to -5.5: below the screen's bottom at -5.
  GameObject* bkg = Quad("Bkg", nullptr, {0, -0.5f, 0}, {6, 10, 1});
  view->clipBkgToScreen = bkg;
  Activate();
  Frames(1);
  Bounds b = bkg->GetComponent<Renderer>()->bounds();
  // The background's bottom is raised to 0.2 above the screen's bottom at -5, from -5.5 to -4.8.
  EXPECT_NEAR(b.min().y, -4.8f, 1e-4);
  EXPECT_NEAR(b.max().y, 4.5f, 1e-4);
  // The window keeps its top at 4 and loses the same 0.7 at its bottom; rows stay put.
  EXPECT_NEAR(view->scrollSize.y, 7.3f, 1e-4);
  EXPECT_NEAR(viewObj->transform()->position().y + view->scrollSize.y / 2, 4, 1e-4);
  EXPECT_NEAR(Row(0)->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(view->clipArea.min().y, -3.3f, 1e-4);
  // The track shrinks with the window, from 5 to 5 * 7.3 / 8, about 4.56. The thumb then takes 7.3
  // / 12.1 of it, about 2.75.
  EXPECT_NEAR(vbar->transform()->localScale.y, 5 * 7.3f / 8 * 7.3f / 12.1f, 1e-3);

  // A taller window later gives the background back, never beyond its design height.
  Screen::SetSize(1920, 1200);
  // The screen's bottom is now at -6, below the design bottom of -5.5, so the full height fits
  // again and is not exceeded.
  cam->orthographicSize = 6;
  Frames(1);
  b = bkg->GetComponent<Renderer>()->bounds();
  EXPECT_NEAR(b.min().y, -5.5f, 1e-4);
  EXPECT_NEAR(view->scrollSize.y, 8, 1e-4);
}

TEST_F(ClippedScrollTest, HeightFitsTheContents) {
  List(3);
  GameObject* bkg = Quad("Bkg", nullptr, {0, 0, 0}, {6, 5, 1});
  view->clipBkgToScreen = bkg;
  view->AutoAdjustToContents(true);
  Activate();
  Frames(1);
  // 3 rows + 0.1: the top edge stays at 2.5, contents stay in place.
  EXPECT_NEAR(view->scrollSize.y, 3.1f, 1e-4);
  // The top stays at 2.5, so the centre of a window 3.1 high lies at 2.5 - 1.55 = 0.95. The
  // background shrinks the same way, down to -0.6.
  EXPECT_NEAR(viewObj->transform()->localPosition.y, 0.95f, 1e-4);
  EXPECT_NEAR(Row(0)->transform()->position().y, 2, 1e-4);
  Bounds b = bkg->GetComponent<Renderer>()->bounds();
  EXPECT_NEAR(b.max().y, 2.5f, 1e-4);
  EXPECT_NEAR(b.min().y, -0.6f, 1e-4);
  EXPECT_FALSE(view->HaveClippedContents());

  // Adjusting after changes: a fourth row grows the window by one unit.
  GameObject* row = AddRow(3);
  // The container moved up with the view by 0.95, and the rows in it were shifted down by as much
  // to stay in place. A row placed later needs the same shift, or it would sit 0.95 too high.
  row->transform()->localPosition.y -= 0.95f;
  row->SetActive(true);
  view->ContentsChanged();
  Frames(1);
  EXPECT_NEAR(view->scrollSize.y, 4.1f, 1e-4);
  EXPECT_NEAR(viewObj->transform()->position().y + view->scrollSize.y / 2, 2.5f, 1e-4);

  // Never below the design height when asked.
  view->SetKeepMinOrgScrollSize(true);
  // Four rows alone would give 4.1; the kept minimum brings the window back to 5.
  view->AutoAdjustToContents(false);
  Frames(1);
  EXPECT_NEAR(view->scrollSize.y, 5, 1e-4);
}

TEST_F(ClippedScrollTest, ObjectsOutsideViewsGetAWideClipRectangle) {
  auto clipping = std::make_shared<Material>("Clipped");
  clipping->SetFloat("_ClipMinX", 0);
  GameObject* panel = Make("Panel", nullptr, {1, 2, 0});
  GameObject* icon = Quad("Icon", panel, {0, 0, 0}, {1, 1, 1});
  icon->GetComponent<Renderer>()->SetSharedMaterial(clipping);
  GameObject* plain = Quad("Plain", panel, {0, 0, 0}, {1, 1, 1});
  plain->GetComponent<Renderer>()->SetSharedMaterial(std::make_shared<Material>("Plain"));
  List(12);
  viewObj->transform()->SetParent(panel->transform(), false);
  Row(0)->GetComponent<Renderer>()->SetSharedMaterial(clipping);
  Activate();
  MUI_ClippedScroll::UpdateMaterialsForObjectsWithoutClippedScroll(panel);
  auto m = icon->GetComponent<Renderer>()->sharedMaterial();
  // The rectangle reaches 100 units each way from the panel's place at (1, 2): 1 - 100 = -99 and 2
  // + 100 = 102.
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMinX"), -99);
  EXPECT_FLOAT_EQ(m->GetFloat("_ClipMaxY"), 102);
  EXPECT_FALSE(plain->GetComponent<Renderer>()->sharedMaterial()->HasProperty("_ClipMinX"));
  // No frame has passed since activation, so the row still carries the material set above.
  // Comparing the pointers shows that the call left it alone, and the second call, made for the
  // row directly, must do so too.
  EXPECT_EQ(Row(0)->GetComponent<Renderer>()->sharedMaterial(), clipping) << "views clip their own";
  MUI_ClippedScroll::UpdateMaterialForObjectWithoutClippedScroll(Row(0));
  EXPECT_EQ(Row(0)->GetComponent<Renderer>()->sharedMaterial(), clipping);
}

TEST_F(ClippedScrollTest, DragScrolledBoxStaysInItsArea) {
  GameObject* map = Make("Map", nullptr, {1, 1, 0});
  auto* scroll = map->AddComponent<MUI_Scroll>();
  scroll->size = {4, 2};
  scroll->startOffset = {0, 0};
  scroll->speed = 1080;  // a unit per pixel of drag
  Activate();
  Frames(1);
  EXPECT_EQ(scroll->center, Vector3(1, 1, 0));
  Vector2 p{960, 540};
  Input::SetMousePosition(p);
  Input::SetMouseButton(0, true);
  Frames(1);
  Input::SetMousePosition({p.x + 60, p.y + 60});
  Frames(1);
  // The 60 pixels before this only passed the threshold. From here 1 and 0.5 pixels move the box
  // by 1 and 0.5 units.
  Input::SetMousePosition({p.x + 61, p.y + 60.5f});
  Frames(1);
  EXPECT_NEAR(map->transform()->localPosition.x, 2, 1e-4);
  EXPECT_NEAR(map->transform()->localPosition.y, 1.5f, 1e-4);
  Input::SetMousePosition({p.x + 100, p.y + 100});
  Frames(1);
  // The area of 4 x 2 around (1, 1) ends at x = 3 and y = 2, where the box is held although the
  // pointer went much further.
  EXPECT_EQ(map->transform()->localPosition, Vector3(3, 2, 0));
  Input::SetMouseButton(0, false);
  Frames(1);
  map->SendMessage("ScrollToMaxY");
  EXPECT_FLOAT_EQ(map->transform()->localPosition.y, 2);
  Frames(1);
  // The message is carried out in the next frame, which is why y is unchanged right after it. The
  // box then goes to the lower limit, 1 - 1 = 0. ResetScroll, in contrast, acts at once.
  EXPECT_FLOAT_EQ(map->transform()->localPosition.y, 0);
  map->SendMessage("ResetScroll");
  EXPECT_EQ(map->transform()->localPosition, Vector3(1, 1, 0));
}

TEST_F(ClippedScrollTest, ASceneListWrapsItsTextThenScrollsToTheRows) {
  // The reset drops the world the fixture set up, so its camera and list pointers are not used
  // below; the objects are looked up by name in the loaded scene.
  World::Reset();
  Resources::SetDataPath((std::filesystem::path(__FILE__).parent_path() / "data").string());
  SceneManager::LoadScene("layout_list");
  Frames(1);
  ASSERT_FALSE(Log::Contains("layout_list")) << "the scene loads cleanly";
  GameObject* list = GameObject::Find("List");
  ASSERT_NE(list, nullptr);
  auto* v = list->GetComponent<MUI_ClippedScroll>();
  // The notice wraps to one word a line in its first frame, and the view counts it.
  EXPECT_EQ(GameObject::Find("List/Content/Notice")->GetComponent<TextMesh>()->text,
            "aa\nbb\ncc\ndd\nee\nff\ngg");
  EXPECT_NEAR(v->scrollMargin.yMax(), 5.1f, 1e-4);
  GameObject* row0 = GameObject::Find("List/Content/Row0");
  // The notice above pushes the rows out of the window, so their colliders start switched off.
  EXPECT_FALSE(row0->GetComponent<BoxCollider>()->enabled());

  // Wheeled to its end, the list shows the rows, which take presses again.
  Camera* c = GameObject::Find("MUI_Camera")->GetComponent<Camera>();
  Vector3 mid = c->WorldToScreenPoint({0, 0, 0});
  Input::SetMousePosition({mid.x, mid.y});
  // Twenty notches ask for 10 units; the movement stops at the end of the range, 5.1.
  Input::AddScroll(-20);
  Frames(1);
  EXPECT_NEAR(GameObject::Find("List/Content")->transform()->localPosition.y, 5.1f, 1e-4);
  EXPECT_TRUE(row0->GetComponent<BoxCollider>()->enabled());
  RaycastHit hit;
  Vector3 rowOnScreen = c->WorldToScreenPoint(row0->transform()->position());
  // The ray goes through the centre of the row as it now shows on the screen, so a hit proves that
  // the collider is on and has moved with the contents.
  ASSERT_TRUE(Physics::Raycast(c->ScreenPointToRay(rowOnScreen), hit, 100, 1 << 8));
  EXPECT_EQ(hit.gameObject(), row0);
}
