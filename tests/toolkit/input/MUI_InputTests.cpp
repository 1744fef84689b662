/*
 * Drives the input hub frame by frame with simulated mouse, touch and wheel input, and checks the
 * messages the boxes receive and the static state of MUI_Input. A press sends Down to the object
 * under the pointer; the release sends Up and, if the pointer is back over that object, Click.
 * Movement past a threshold turns the press into a drag, and a second finger cancels it in favour
 * of a zoom. The mouse helpers step a frame themselves, while raw Input calls need an explicit
 * Frame to take effect.
 */
#include <gtest/gtest.h>

#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "tests/toolkit/UiTestSupport.h"
#include "toolkit/MUI_Slider.h"

using namespace engine;
using gwtest::UiTest;

namespace {
using Msgs = std::vector<std::string>;
class MUI_InputTest : public UiTest {};

// A per-frame step of ordinary priority, as the battle controller's.
class PressWatcher : public Component {
 public:
  // Static, so the test reads it without holding the component; it outlives the world and has to
  // be cleared before use.
  static inline std::vector<bool> sawUIClick;
  void Update() override { sawUIClick.push_back(MUI_Input::WasClickUIInCurrentFrame()); }
};
}  // namespace

TEST_F(MUI_InputTest, MouseTapGivesDownUpClickInOrderAndMarksTheFrame) {
  MakeHub();
  GameObject* b = MakeBox("B", {0, 0, 0});
  MouseDown(Px(0.2f, 0.1f));
  EXPECT_EQ(Got(), (Msgs{"B:Down"}));
  EXPECT_TRUE(MUI_Input::WasClickUIInCurrentFrame());
  EXPECT_TRUE(MUI_Input::WasNowClickDown());
  EXPECT_EQ(MUI_Input::MUIObject.Get(), b);
  EXPECT_NEAR(MUI_Input::hitPointMUI.x, 0.2f, 1e-4);
  MouseUp();
  EXPECT_EQ(Got(), (Msgs{"B:Down", "B:Up", "B:Click"}));
  // The mark belongs to the frame of the press. The frame that delivers Up and Click no longer
  // carries it, and the pressed object is forgotten there too.
  EXPECT_FALSE(MUI_Input::WasClickUIInCurrentFrame());
  EXPECT_FALSE(MUI_Input::MUIObject);
}

TEST_F(MUI_InputTest, TouchTapReleasesInTheFrameAfterTheFingerLifts) {
  MakeHub();
  MakeBox("B", {0, 0, 0});
  Input::TouchDown(0, Px(0, 0));
  Frame();
  // The mouse position follows the first finger.
  EXPECT_FLOAT_EQ(Input::mousePosition().x, Px(0, 0).x);
  EXPECT_EQ(Got(), (Msgs{"B:Down"}));
  Input::TouchUp(0);
  Frame();
  EXPECT_EQ(Got(), (Msgs{"B:Down"}));  // the lifting frame changes nothing
  Frame();
  EXPECT_EQ(Got(), (Msgs{"B:Down", "B:Up", "B:Click"}));
}

TEST_F(MUI_InputTest, PressThatSlidesOffGivesNoClick) {
  MakeHub();
  MakeBox("A", {-3, 0, 0});
  MakeBox("B", {3, 0, 0});
  struct Case {
    const char* what;
    Vector2 releaseAt;
  };
  for (Case c : {Case{"onto empty space", Px(0, 3)}, Case{"onto another button", Px(3, 0)}}) {
    Got().clear();
    MouseDown(Px(-3, 0));
    MouseMove(c.releaseAt);
    EXPECT_TRUE(MUI_Input::drag) << c.what;
    MouseUp();
    Frame();
    // The pressed object still gets its Up, so it can drop its pressed look, and the object under
    // the release point gets nothing at all.
    EXPECT_EQ(Got(), (Msgs{"A:Down", "A:Up"})) << c.what;
    EXPECT_FALSE(MUI_Input::drag);
  }
}

TEST_F(MUI_InputTest, DragThatEndsBackOnThePressedObjectStillClicks) {
  MakeHub();
  MakeBox("A", {0, 0, 0});
  MouseDown(Px(0, 0));
  MouseMove(Px(0, 3));
  EXPECT_TRUE(MUI_Input::drag);
  MouseMove(Px(0.5f, 0));
  EXPECT_EQ(MUI_Input::vDrag.y, Px(0, 0).y - Px(0, 3).y);  // movement since the last frame
  MouseUp();
  EXPECT_EQ(Got(), (Msgs{"A:Down", "A:Up", "A:Click"}));
}

TEST_F(MUI_InputTest, SecondFingerCancelsThePressAndStartsAZoom) {
  Screen::SetSize(1600, 1000);
  MakeHub();
  MakeBox("B", {0, 0, 0});
  Input::TouchDown(0, {800, 500});
  Frame();
  EXPECT_EQ(Got(), (Msgs{"B:Down"}));
  Input::TouchDown(1, {900, 500});
  Frame();
  EXPECT_EQ(Got(), (Msgs{"B:Down", "B:Up"}));
  EXPECT_FALSE(MUI_Input::MUIObject);
  EXPECT_TRUE(MUI_Input::zoom);
  // Apart by 10 pixels in total on a 1000-pixel-high screen.
  Input::TouchMove(0, {795, 500});
  Input::TouchMove(1, {905, 500});
  Frame();
  // The fingers were 100 pixels apart and are now 110. Those 10 pixels are 1% of the height, which
  // gives 0.5, the same as one notch of the wheel.
  EXPECT_NEAR(MUI_Input::zoomVal, 0.5f, 1e-5);
  Frame();  // both resting: the value is the wheel's, none
  EXPECT_EQ(MUI_Input::zoomVal, 0.0f);
  EXPECT_TRUE(MUI_Input::zoom);
  // One finger lifts: the zoom ends and the other finger carries on from where it is.
  Input::TouchUp(1);
  Frame();
  Frame();
  EXPECT_FALSE(MUI_Input::zoom);
  EXPECT_EQ(MUI_Input::dragStart.x, 795);
  Input::TouchUp(0);
  // The press was cancelled by the second finger, so lifting the last one must add neither a
  // second Up nor a Click.
  Frames(3);
  EXPECT_EQ(Got(), (Msgs{"B:Down", "B:Up"}));
}

TEST_F(MUI_InputTest, DragThresholdIsATwentiethOfTheScreenHeightSquared) {
  struct Case {
    int height, threshold;
  };
  // 1080 / 20 = 54 and 54 squared is 2916; 40 / 20 = 2 gives 4. At a height of 20 the twentieth
  // would be 1 pixel, yet the result is still 4, so the distance has a floor of 2 pixels. The hub
  // is made after the size is set because it derives the threshold from it.
  for (Case c : {Case{1080, 2916}, Case{40, 4}, Case{20, 4}}) {
    Screen::SetSize(1920, c.height);
    EXPECT_EQ(MakeHub()->dragTreshold, c.threshold) << c.height;
  }
}

TEST_F(MUI_InputTest, TouchDragStartsAtTheThresholdMouseOnlyBeyondIt) {
  MakeHub();
  // 54 pixels squared is exactly the threshold: enough for a finger, not for a mouse.
  Input::TouchDown(0, {100, 100});
  Frame();
  Input::TouchMove(0, {154, 100});
  Frame();
  EXPECT_TRUE(MUI_Input::drag);
  EXPECT_EQ(MUI_Input::vDrag.x, 0);  // the first frame of a drag moves nothing
  Input::TouchUp(0);
  // A touch release is handled one frame after the finger lifts, so one frame is not enough to end
  // the drag.
  Frames(2);
  EXPECT_FALSE(MUI_Input::drag);

  MouseDown({100, 100});
  MouseMove({154, 100});
  EXPECT_FALSE(MUI_Input::drag);
  // 55 squared is 3025, the first whole pixel beyond 2916.
  MouseMove({155, 100});
  EXPECT_TRUE(MUI_Input::drag);
  MouseUp();
}

TEST_F(MUI_InputTest, HeldSliderStartsDraggingAtOnePixelOfTouchMovement) {
  MUI_data::SetFloat(1, 0.5f);
  MakeHub();
  GameObject* s = MakeBox("Slider", {0, 0, 0}, {1, 1, 0.1f});
  // Four units wide, the slider reaches from -2 to 2. The drag below stops at 1.9, short of the
  // end, and still stores exactly 1.
  s->transform()->localScale = {4, 1, 1};
  auto* slider = s->AddComponent<MUI_Slider>();
  slider->val = 1;
  Vector2 p = Px(0, 0);
  Input::TouchDown(0, p);
  Frame();
  EXPECT_TRUE(MUI_Input::moveSlider);
  Input::TouchMove(0, {p.x + 1, p.y});
  Frame();
  EXPECT_TRUE(MUI_Input::drag);
  EXPECT_EQ(Got().back(), "Slider:MoveSlider");
  // Dragging on to the right end stores the full level.
  Input::TouchMove(0, Px(1.9f, 0));
  Frame();
  EXPECT_FLOAT_EQ(MUI_data::GetFloat(1), 1.0f);
  Input::TouchUp(0);
  Frames(3);
  EXPECT_FALSE(MUI_Input::moveSlider);
  EXPECT_FALSE(MUI_Input::drag);

  // A mouse needs more than one pixel even on a slider.
  MouseDown(p);
  MouseMove({p.x + 1, p.y});
  EXPECT_FALSE(MUI_Input::drag);
  MouseMove({p.x + 2, p.y});
  EXPECT_TRUE(MUI_Input::drag);
  MouseUp();
}

TEST_F(MUI_InputTest, WheelZoomsExceptOverAClippedArea) {
  MakeHub();
  Input::AddScroll(1);
  Frame();
  EXPECT_TRUE(MUI_Input::zoom);
  EXPECT_FLOAT_EQ(MUI_Input::zoomVal, 0.5f);
  Frame();
  EXPECT_FALSE(MUI_Input::zoom);

  Vector2 asked{-1, -1};
  // The hub asks this hook whether a scrolling area lies under the pointer. Answering true keeps
  // the wheel from zooming, and the recorded point shows that the current mouse position is
  // passed.
  MUI_Input::activeScrollAt = [&](Vector2 p) {
    asked = p;
    return true;
  };
  Input::SetMousePosition({300, 200});
  Input::AddScroll(-2);
  Frame();
  EXPECT_FALSE(MUI_Input::zoom);
  EXPECT_EQ(MUI_Input::zoomVal, 0.0f);
  EXPECT_EQ(asked.x, 300);
  EXPECT_EQ(asked.y, 200);
}

TEST_F(MUI_InputTest, IsDraggingItemCountsADragInsideAnActiveScroll) {
  MakeHub();
  MUI_Input::activeScrollAt = [](Vector2 p) { return p.x < 500; };
  MouseDown({100, 100});
  MouseMove({100, 300});
  EXPECT_TRUE(MUI_Input::drag);
  EXPECT_TRUE(MUI_Input::IsDraggingItem());
  MouseUp();
  // Both drags go 200 pixels, well past the threshold; what differs is x, 100 inside the area the
  // hook reports and 900 outside it.
  MouseDown({900, 100});
  MouseMove({900, 300});
  EXPECT_FALSE(MUI_Input::IsDraggingItem());
  MouseUp();
}

TEST_F(MUI_InputTest, PressTakenByTheWaveLoopIsIgnored) {
  MakeHub();
  MakeBox("B", {0, 0, 0});
  Input::SetMousePosition(Px(0, 0));
  Input::SetMouseButton(0, true);
  // A per-frame step that runs before the hub takes this frame's press.
  World::AddFrameStartHook([] {
    if (Input::GetMouseButtonDown(0)) MUI_Input::SetClickUIInCurrentFrame();
  });
  Frame();
  EXPECT_TRUE(Got().empty());
  EXPECT_FALSE(MUI_Input::WasNowClickDown());
}

TEST_F(MUI_InputTest, WorldPickingUsesTheExtraLayersAndTheUiCameraByDefault) {
  MUI_Input* hub = MakeHub();
  GameObject* ground = CreateGameObject("Ground");
  ground->layer = 3;
  // The ground lies on layer 3, which is not yet in the hub's mask, so the first press passes
  // through it. AddLayer takes the name, hence Define comes first.
  ground->AddComponent<BoxCollider>()->size = {20, 20, 0.1f};
  MouseDown(Px(1, 1));
  MouseUp();
  EXPECT_FALSE(MUI_Input::hitObject);

  Layers::Define(3, "Ground");
  MUI_Input::AddLayer("Ground");
  MUI_Input::SetCamera(nullptr);
  EXPECT_EQ(MUI_Input::pCamera2.Get(), hub->GetComponent<Camera>());
  MouseDown(Px(1, 1));
  EXPECT_EQ(MUI_Input::hitObject.Get(), ground);
  EXPECT_NEAR(MUI_Input::hitPoint.x, 1, 1e-4);
  EXPECT_FALSE(MUI_Input::MUIObject);
  MouseUp();
  EXPECT_FALSE(MUI_Input::hitObject);  // cleared every frame
  MUI_Input::RemoveLayer("Ground");
  EXPECT_EQ(MUI_Input::layerMask, 0);
}

TEST_F(MUI_InputTest, HubStepsBeforeEveryOtherPerFrameStep) {
  Register<PressWatcher>("PressWatcher");
  PressWatcher::sawUIClick.clear();
  CreateGameObject("Watcher")->AddComponent<PressWatcher>();  // created before the hub
  MakeHub();
  MakeBox("B", {0, 0, 0});
  Frame();
  MouseDown(Px(0, 0));
  MouseUp();
  // One entry for each frame: idle, press, release. The watcher was created first, so seeing the
  // mark in the press frame itself proves that the hub runs earlier by priority and not by order
  // of creation.
  EXPECT_EQ(PressWatcher::sawUIClick, (std::vector<bool>{false, true, false}));
}
