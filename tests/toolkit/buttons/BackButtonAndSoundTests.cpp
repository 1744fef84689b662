/*
 * Drives the back buttons and the UI sound player by setting key states or calling Play directly,
 * then stepping frames in a world made fresh for each test. A back button's reaction is read from
 * the message recorder on the same object, a sound from AudioSource::played(). Both lists grow
 * through a test, so the expected sizes are running totals. Slot 0 of MUI_data must hold true and
 * a volume before a sound can be expected.
 */
#include <gtest/gtest.h>

#include "engine/input/KeyCode.h"
#include "engine/scene/SceneManager.h"
#include "tests/toolkit/UiTestSupport.h"
#include "toolkit/MUI_Sound.h"

using namespace engine;
using gwtest::UiTest;

namespace {
class BackButtonTest : public UiTest {
 protected:
  // Depth is the only thing that sets these buttons apart, as x and y stay 0. The recorder sits on
  // the same object, so a chosen button shows up as "name:Click".
  static GameObject* MakeBack(const std::string& name, float z, int soundNum = -1) {
    GameObject* g = CreateGameObject(name);
    g->transform()->localPosition = {0, 0, z};
    g->AddComponent<gwtest::MessageRecorder>();
    g->AddComponent<MUI_backButton>()->soundNum = soundNum;
    return g;
  }
  // The second frame, with the key up, makes the next call count as a new press and not as a held
  // key.
  static void PressBack() {
    Input::SetKey(KeyCode::Escape, true);
    Frame();
    Input::SetKey(KeyCode::Escape, false);
    Frame();
  }
};
}  // namespace

// A smaller z is nearer: 2 beats 5. Beyond gets its final z of 10000 before any frame runs, so the
// -20000 plays no part in the choice.
TEST_F(BackButtonTest, OneEscapeReachesExactlyTheNearestBackButton) {
  MakeBack("Far", 5);
  GameObject* near = MakeBack("Near", 2);
  MakeBack("Beyond", -20000)->transform()->localPosition = {0, 0, 10000};  // never chosen
  PressBack();
  EXPECT_EQ(Got(), (std::vector<std::string>{"Near:Click"}));
  // With the nearest one gone the next press goes to the other.
  near->SetActive(false);
  PressBack();
  EXPECT_EQ(Got(), (std::vector<std::string>{"Near:Click", "Far:Click"}));
  // Held down, the key does not repeat; a rebound Back key is the one that counts.
  Input::SetKey(KeyCode::Escape, true);
  // Three held frames add one click in all, from 2 to 3.
  Frames(3);
  EXPECT_EQ(Got().size(), 3u);
  Input::SetKey(KeyCode::Escape, false);
  MUI_Input::backKeyCode = KeyCode::B;
  PressBack();
  EXPECT_EQ(Got().size(), 3u);
  Input::SetKey(KeyCode::B, true);
  Frame();
  EXPECT_EQ(Got().size(), 4u);
  // With None as the back key nothing may act. B is released for a frame first, because a key
  // still held would give no click anyway and prove nothing.
  MUI_Input::backKeyCode = KeyCode::None;
  Input::SetKey(KeyCode::B, false);
  Frame();
  Input::SetKey(KeyCode::B, true);
  Frame();
  EXPECT_EQ(Got().size(), 4u);
}

// A once-a-frame guard that compared clock values would swallow the second press, since both
// presses happen at the same time value.
TEST_F(BackButtonTest, ActsOnceAFrameEvenWhenTheClockStandsStill) {
  MakeBack("A", 1);
  MakeBack("B", 1);
  Input::SetKey(KeyCode::Escape, true);
  Frames(1, 0.0f);  // a zero-length frame: the real time equals the last frame's
  Input::SetKey(KeyCode::Escape, false);
  Frames(1, 0.0f);
  Input::SetKey(KeyCode::Escape, true);
  Frames(1, 0.0f);
  // Equal z: the first found wins, once per Back press.
  EXPECT_EQ(Got(), (std::vector<std::string>{"A:Click", "A:Click"}));
}

TEST_F(BackButtonTest, PlaysTheActingButtonsSound) {
  GameObject* player = CreateGameObject("UISound");
  player->AddComponent<AudioSource>();
  auto* sound = player->AddComponent<MUI_Sound>();
  // The two entries differ in volume and pitch, so playing entry 0 instead of entry 1 would show.
  sound->soundParam = {{AudioClip::LoadAsset("click"), 1, 1},
                       {AudioClip::LoadAsset("click"), 0.5f, 2}};
  MUI_data::Set(0, true);
  MUI_data::SetFloat(0, 1);
  MakeBack("OnlyOne", 0, 1);
  PressBack();
  ASSERT_EQ(AudioSource::played().size(), 1u);
  EXPECT_FLOAT_EQ(AudioSource::played()[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(AudioSource::played()[0].pitch, 2.0f);
}

namespace {
class SoundTest : public UiTest {
 protected:
  // The list has one entry, so 0 is the only valid sound number in these tests.
  MUI_Sound* MakePlayer(const std::string& name = "UISound") {
    GameObject* g = CreateGameObject(name);
    g->AddComponent<AudioSource>();
    auto* s = g->AddComponent<MUI_Sound>();
    s->soundParam = {{AudioClip::LoadAsset("click"), 0.5f, 1.25f}};
    return s;
  }
};
}  // namespace

// The played volume is a product: 0.5 from the entry times 0.6 from float slot 0 gives 0.3. The
// pitch is passed on unscaled.
TEST_F(SoundTest, VolumeIsTheEntryVolumeTimesF0AndB0SilencesIt) {
  MakePlayer();
  auto clip = AudioClip::LoadAsset("click");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length, 0.05f, 1e-4);
  MUI_data::Set(0, true);
  MUI_data::SetFloat(0, 0.6f);
  MUI_Sound::Play(0);
  ASSERT_EQ(AudioSource::played().size(), 1u);
  EXPECT_FLOAT_EQ(AudioSource::played()[0].volume, 0.3f);
  EXPECT_FLOAT_EQ(AudioSource::played()[0].pitch, 1.25f);
  EXPECT_TRUE(MUI_Sound::instance->GetComponent<AudioSource>()->isPlaying());
  // Ten frames are about 0.17 s, well past the clip's 0.05 s.
  Frames(10);
  EXPECT_FALSE(MUI_Sound::instance->GetComponent<AudioSource>()->isPlaying());

  // Numbers outside the list play nothing, but the last one asked for is still kept in clipToPlay.
  MUI_Sound::Play(1);
  MUI_Sound::Play(-1);
  EXPECT_EQ(AudioSource::played().size(), 1u);
  EXPECT_EQ(MUI_Sound::instance->clipToPlay, -1);

  MUI_data::Set(0, false);
  // Full volume here leaves the false flag as the only possible cause of the silence.
  MUI_data::SetFloat(0, 1);
  MUI_Sound::Play(0);
  EXPECT_EQ(AudioSource::played().size(), 1u);
}

// The first player registers as soon as it is created and keeps its place; after one frame the
// later copy can no longer be found by name.
TEST_F(SoundTest, OnePlayerLivesAcrossScenesAndALaterCopyGivesWay) {
  MUI_Sound* first = MakePlayer();
  EXPECT_EQ(MUI_Sound::instance.Get(), first);
  EXPECT_TRUE(first->gameObject()->keptAcrossLoads());
  MakePlayer("SecondCopy");
  Frame();
  EXPECT_EQ(MUI_Sound::instance.Get(), first);
  EXPECT_FALSE(GameObject::Find("SecondCopy"));
}

TEST_F(SoundTest, PlayerWithoutASourceGetsOneAndFindsItselfWhenUnregistered) {
  GameObject* g = CreateGameObject("Bare");
  g->SetActive(false);
  auto* s = g->AddComponent<MUI_Sound>();
  s->soundParam = {{AudioClip::LoadAsset("click"), 1, 1}};
  MUI_Sound::instance = nullptr;  // inactive at creation: not registered yet
  g->SetActive(true);
  // Cleared again after activation, so Play has to find the living player by itself. No
  // AudioSource was added either, yet the sound must come from the object "Bare".
  MUI_Sound::instance = nullptr;
  MUI_data::Set(0, true);
  MUI_data::SetFloat(0, 1);
  MUI_Sound::Play(0);
  EXPECT_EQ(MUI_Sound::instance.Get(), s);
  ASSERT_EQ(AudioSource::played().size(), 1u);
  EXPECT_EQ(AudioSource::played()[0].object, "Bare");
}
