// The battle's scene effects and small components, driven through frames of game time.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/effects/ArrowFx.h"
#include "battle/effects/CreatePlayer.h"
#include "battle/effects/DestroySelf.h"
#include "battle/effects/Fire.h"
#include "battle/effects/Flash.h"
#include "battle/effects/FlyAwayText.h"
#include "battle/effects/Lamp.h"
#include "battle/effects/MGE_destroyThisTimed.h"
#include "battle/effects/MGE_effectCaster.h"
#include "battle/effects/MGE_materialAlphaFader.h"
#include "battle/effects/MGE_moveThis.h"
#include "battle/effects/MGE_rocketExplosionOnContact.h"
#include "battle/effects/MoveToSide.h"
#include "battle/effects/OffsetTexture.h"
#include "battle/effects/Police_StartLights.h"
#include "battle/effects/Pulse.h"
#include "battle/effects/Repaint.h"
#include "battle/effects/River.h"
#include "battle/effects/SetupFog.h"
#include "battle/effects/SetupTimeText.h"
#include "battle/effects/copyAnimations.h"
#include "battle/effects/smiglo.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/battle/BattleTestSupport.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
// The fixture for tests of a single effect: Make builds the object and MaterialOf reads back what
// the effect painted. No frame runs inside Make, so fields can still be set before the effect's
// first frame.
class SceneEffectsTest : public gwtest::BattleTest {
 protected:
  // The renderer goes on before T, so an effect that looks for one finds it, even while it is
  // being added.
  template <class T>
  T* Make(const char* name = "Fx") {
    GameObject* g = CreateGameObject(name);
    g->AddComponent<MeshRenderer>();
    return g->AddComponent<T>();
  }
  static Material& MaterialOf(Component* c) { return *c->GetComponent<Renderer>()->material(); }
};
}  // namespace

// The scale swings as start * (1.1 + 0.1 * sin(4t)), so a start of 2 moves between 2 and 2.4.
// Restoring works because the start is kept apart from the swinging scale.
TEST_F(SceneEffectsTest, PulseRemembersItsFirstScaleAndPulseOffRestoresIt) {
  auto* p = Make<Pulse>("Hint");
  Transform* t = p->transform();
  t->localScale = {2, 2, 2};
  p->SendMessage("PulseOff");  // without a pulse: nothing changes
  EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
  p->SendMessage("PulseOn");
  Seconds(0.3f);
  // By now the scale is a pulsed one. Were it taken as the new start, PulseOff would leave the
  // object at the wrong size.
  p->SendMessage("PulseOn");  // a second one keeps the scale remembered first
  EXPECT_EQ(p->startScale, Vector3(2, 2, 2));
  float k = 1.1f + 0.1f * std::sin(4 * Time::time());
  EXPECT_NEAR(t->localScale.x, 2 * k, 1e-4f);
  p->SendMessage("PulseOff");
  EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
  Seconds(0.2f);
  EXPECT_EQ(t->localScale, Vector3(2, 2, 2));
}

// Tests both outcomes of a random choice by finding a seed for each and replaying it. This holds
// as long as the lamp's deciding draw is the first after seeding and uses the same range as the
// search.
TEST_F(SceneEffectsTest, ALampMarkedForRandomRemovalGoesWhenTheDrawIsFourOrLess) {
  // The lamp's first draw decides; find a seed of each kind.
  int keepSeed = -1, dropSeed = -1;
  for (int s = 0; s < 50 && (keepSeed < 0 || dropSeed < 0); ++s) {
    Random::InitState(static_cast<uint32_t>(s));
    (Random::Range(0, 10) <= 4 ? dropSeed : keepSeed) = s;
  }
  for (auto [seed, kept] : {std::pair{dropSeed, false}, std::pair{keepSeed, true}}) {
    // Seeded again right before the lamp is made, because the search has moved the generator on
    // and any draw in between would shift the lamp's own.
    Random::InitState(static_cast<uint32_t>(seed));
    auto* lamp = Make<Lamp>("StreetLamp");
    lamp->bRandomRemove = true;
    Ref<GameObject> r(lamp->gameObject());
    Frames(1);
    EXPECT_EQ(static_cast<bool>(r), kept) << "seed " << seed;
    if (r) {
      EXPECT_EQ(r->tag, "Hitable");
    }
  }
}

TEST_F(SceneEffectsTest, ALampBlinksItsLightAndIsShotOut) {
  GameObject* light = CreateGameObject("Bulb");
  GameObject* glass = CreateGameObject("Glass");
  auto* lamp = Make<Lamp>("Lamp");
  lamp->pLight = light;
  lamp->pGlass = glass;
  lamp->bBlinking = true;
  lamp->fBlinkTime = 0.5f;
  lamp->lightColor = {1, 0.8f, 0.4f, 1};
  Ref<GameObject> glassRef(glass);
  Frames(1);
  EXPECT_FALSE(glassRef);  // the glass goes at start
  EXPECT_TRUE(light->activeSelf());
  EXPECT_EQ(MaterialOf(lamp).GetColor("_Color"), lamp->lightColor);
  // Lit, then out within its first 0.5 + [0, 0.5] s, then back 0.5 s later.
  float firstOff = -1;
  // Looks frame by frame, since the moment of going out is random. If the light never goes out,
  // firstOff stays -1 and the assert below ends the test.
  for (int i = 0; i < 120 && firstOff < 0; ++i) {
    Frames(1);
    if (!light->activeSelf()) firstOff = Time::time();
  }
  ASSERT_GT(firstOff, 0.5f);
  // The longest first spell is 0.5 + 0.5 = 1 s; the extra 0.05 s allows for whole frames.
  EXPECT_LE(firstOff, 1.05f);
  Color dim = MaterialOf(lamp).GetColor("_Color");
  // An unlit lamp shows 0.3 of its lit colour, alpha included: 0.8 * 0.3 = 0.24 and 1 * 0.3 = 0.3.
  EXPECT_NEAR(dim.g, 0.24f, 1e-5f);
  EXPECT_NEAR(dim.a, 0.3f, 1e-5f);
  Seconds(0.55f);
  EXPECT_TRUE(light->activeSelf());
  Ref<GameObject> r(lamp->gameObject());
  lamp->SendMessage("Hit", Vector4(1, 0, 1, 25));
  Frames(1);
  EXPECT_FALSE(r);
}

TEST_F(SceneEffectsTest, TheFlashFadesFromSixTenthsOverItsDuration) {
  auto* f = Make<Flash>("Flash");
  Frames(1);
  f->FlashRed(1);
  struct Point {
    float after, alpha;
  };
  float start = Time::time();
  for (Point p : {Point{0, 0.6f}, Point{0.5f, 0.3f}, Point{0.9f, 0.06f}}) {
    // At least one frame runs for each point, so even the point at 0 has a fresh draw to look at.
    do Frames(1);
    while (Time::time() - start < p.after - 1e-4f);
    ASSERT_EQ(Overlay::draws().size(), 1u) << p.after;
    const OverlayDraw& d = Overlay::draws()[0];
    Color px = d.texture->GetPixel(0, 0);
    // The tolerance covers one frame of fading: at 60 frames a second the alpha drops by 0.6 / 60
    // = 0.01 a frame.
    EXPECT_NEAR(px.a, p.alpha, 0.011f) << p.after;
    EXPECT_EQ(px.r, 1);
    EXPECT_EQ(px.g, 0);
    EXPECT_EQ(d.rect.width, static_cast<float>(Screen::width()));
  }
  Seconds(0.2f);  // past its end: one last pass at alpha 0, then nothing
  EXPECT_TRUE(Overlay::draws().empty());
  EXPECT_FALSE(f->isActive);
  f->FlashYellow(0);  // no length: over at once, never a division by zero
  Frames(1);
  EXPECT_EQ(Overlay::draws()[0].texture->GetPixel(0, 0).a, 0.0f);
  Frames(1);
  EXPECT_TRUE(Overlay::draws().empty());
}

TEST_F(SceneEffectsTest, SetupFogSetsTheGlobalFogValuesAtWakeUpOrAtStart) {
  auto* fog = Make<SetupFog>("Fog");
  fog->fogColor = {0.2f, 0.3f, 0.4f, 1};
  fog->fogBase = -4;
  fog->fogHeight = 2.5f;
  fog->fogUVMul = 3;
  fog->fogTexture = std::make_shared<Texture>("fogNoise", 8, 8);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogMul"), 0.0f);  // not before its start
  Frames(1);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogUV"), 0.024f);
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_FogMul"), 1.1f);
  EXPECT_EQ(Shader::GetGlobalColor("_ColorFog"), Color(0.2f, 0.3f, 0.4f, 1));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogBase"), -4.0f);
  EXPECT_EQ(Shader::GetGlobalFloat("_FogHeight"), 2.5f);
  EXPECT_EQ(Shader::GetGlobalTexture("_FogTexture"), fog->fogTexture);
  // With onAwake the values are set during the scene's creation steps.
  auto data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
      R"({"name": "Fog2", "components": [{"type": "SetupFog", "onAwake": true, "fogBase": 7}]})"));
  // No frame runs between this and the check, so a value set only at the start would still read -4
  // here.
  Instantiate(Template("fog2", data));
  EXPECT_EQ(Shader::GetGlobalFloat("_FogBase"), 7.0f);
}

// The last entry follows the best upgrade owned: x3 with none, x4 with 201, x5 with 202. Owning
// both also gives x5, so upgrades do not add up.
TEST_F(SceneEffectsTest, TheTimeScaleTextShowsTheFastestSpeedBought) {
  struct Case {
    std::vector<int> upgrades;
    const char* text;
  };
  for (const Case& c :
       {Case{{}, "| |  /2  x1  x2  x3"}, Case{{201}, "| |  /2  x1  x2  x4"},
        Case{{202}, "| |  /2  x1  x2  x5"}, Case{{201, 202}, "| |  /2  x1  x2  x5"}}) {
    // Saved keys outlive the objects of a pass. Without this, the 201 of the second case would
    // still be owned in the third.
    for (int u : {201, 202}) SaveWrapper::DeleteKey("Upgrade" + std::to_string(u));
    for (int u : c.upgrades) SaveWrapper::SetInt("Upgrade" + std::to_string(u), 1);
    GameObject* g = CreateGameObject("TimeText");
    auto* text = g->AddComponent<TextMesh>();
    g->AddComponent<SetupTimeText>();
    Frames(1);
    EXPECT_EQ(text->text, c.text);
    DestroyImmediate(g);
  }
}

// The text climbs 3 units a second, so from y = 2 it reaches 5 after one second. It is last seen
// at 1.95 s and must be gone at 2.05 s.
TEST_F(SceneEffectsTest, TheFlyAwayTextRisesAndGoesAfterTwoSeconds) {
  for (bool sound : {true, false}) {
    AudioSource::ClearPlayed();
    // The sound switch and its volume are both stored under 2, one as a flag and one as a float;
    // the volume must reach the played sound.
    MUI_data::Set(2, sound);
    MUI_data::SetFloat(2, 0.7f);
    GameObject* g = CreateGameObject("Bounty");
    g->transform()->SetPosition({1, 2, 3});
    auto* text = g->AddComponent<TextMesh>();
    g->AddComponent<AudioSource>()->clip = AudioClip::LoadAsset("click");
    g->AddComponent<FlyAwayText>();
    g->SendMessage("SetText", std::string("+$15"));
    EXPECT_EQ(text->text, "+$15");
    Ref<GameObject> r(g);
    Seconds(1);
    EXPECT_NEAR(g->transform()->position().y, 2 + 3, 0.06f);
    EXPECT_NEAR(g->transform()->position().x, 1, 1e-5f);
    Vector3 e = g->transform()->eulerAngles();
    EXPECT_NEAR(e.x, 45, 1e-3f);
    EXPECT_NEAR(e.y, 270, 1e-3f);
    ASSERT_EQ(AudioSource::played().size(), sound ? 1u : 0u);
    if (sound) {
      EXPECT_FLOAT_EQ(AudioSource::played()[0].volume, 0.7f);
    }
    Seconds(0.95f);
    EXPECT_TRUE(r);
    Seconds(0.1f);
    EXPECT_FALSE(r);
  }
}

// The flow is 2 units a second along local x: 54 + 2 * 0.4 = 54.8. After 0.6 s it would be at
// 55.2, and the jump makes that 20.2.
TEST_F(SceneEffectsTest, TheRiverFlowsAtItsSpeedAndJumpsBack) {
  auto* river = Make<River>("River");
  river->transform()->localPosition = {54, 0, 0};
  Seconds(0.4f);
  EXPECT_NEAR(river->transform()->localPosition.x, 54.8f, 0.02f);
  Seconds(0.2f);  // past 55: back by 35
  EXPECT_NEAR(river->transform()->localPosition.x, 55.2f - 35, 0.04f);
}

// Each timed effect is seen alive 0.1 s before its end and gone 0.05 s after it. ArrowFx, with a
// life of 0.5 s, is looked at after 0.4 s and 0.55 s.
TEST_F(SceneEffectsTest, TimedRemovalsAndSteadyMoves) {
  struct Case {
    const char* what;
    float life;
    // AddComponent takes its type as a template argument, so the table stores a small function for
    // each type.
    std::function<Component*(GameObject*)> add;
  };
  for (const Case& c :
       {Case{"DestroySelf", 4, [](GameObject* g) { return g->AddComponent<DestroySelf>(); }},
        Case{"Fire", 10, [](GameObject* g) { return g->AddComponent<Fire>(); }},
        Case{"MGE_destroyThisTimed", 5,
             [](GameObject* g) { return g->AddComponent<MGE_destroyThisTimed>(); }},
        Case{"ArrowFx", 0.5f, [](GameObject* g) { return g->AddComponent<ArrowFx>(); }}}) {
    GameObject* g = CreateGameObject(c.what);
    c.add(g);
    Ref<GameObject> r(g);
    float start = Time::time();
    Seconds(c.life - 0.1f);
    EXPECT_TRUE(r) << c.what;
    Seconds(0.15f);
    EXPECT_FALSE(r) << c.what << " after " << Time::time() - start;
  }
  // An arrow flies forward at 30 a second; a moved effect along its own axes or the world's.
  GameObject* arrow = CreateGameObject("Arrow");
  // A quarter turn about y points forward along +x, so the flight shows in x: 30 * 0.25 = 7.5. The
  // 0.25 s also stays inside the arrow's life of 0.5 s.
  arrow->transform()->SetEulerAngles({0, 90, 0});
  arrow->AddComponent<ArrowFx>();
  Seconds(0.25f);
  EXPECT_NEAR(arrow->transform()->position().x, 7.5f, 0.05f);
  for (bool local : {true, false}) {
    auto* m = Make<MGE_moveThis>("Smoke");
    m->local = local;
    m->transform()->SetEulerAngles({90, 0, 0});  // its own up now points along +z
    Seconds(1);
    Vector3 p = m->transform()->position();
    // After one second the effect has gone 1 unit, along z when it follows its own tilted up axis
    // and along y when it follows the world's.
    EXPECT_NEAR(local ? p.z : p.y, 1, 0.02f) << local;
  }
}

TEST_F(SceneEffectsTest, MaterialEffectsPaintFadeAndFlicker) {
  Random::InitState(3);
  auto* paint = Make<Repaint>("Car");
  Frames(1);
  Color c = MaterialOf(paint).GetColor("_Color");
  bool fromList = false;
  // The list holds channels on a scale of 0 to 255 while the material uses 0 to 1, so an entry of
  // 51 must show as 0.2. The pick is random, hence the search for a match.
  for (const Color& e : paint->color)
    fromList =
        fromList || (std::fabs(c.r - e.r / 255) < 1e-6f && std::fabs(c.b - e.b / 255) < 1e-6f);
  EXPECT_TRUE(fromList);
  EXPECT_EQ(c.a, 1);

  auto* fader = Make<MGE_materialAlphaFader>("Glow");
  fader->myColor = {1, 0.5f, 0, 1};
  Seconds(0.25f);
  Color t = MaterialOf(fader).GetColor("_TintColor");
  // The alpha of myColor is 1, yet a quarter second in the material has only 0.25: the glow is
  // still fading in. Green must keep its 0.5 meanwhile.
  EXPECT_NEAR(t.a, 0.25f, 0.02f);
  EXPECT_EQ(t.g, 0.5f);

  auto* flicker = Make<OffsetTexture>("Screen");
  Frames(1);
  float first = MaterialOf(flicker).GetTextureOffset("_MainTex").x;
  EXPECT_EQ(std::fmod(first, 0.25f), 0.0f);  // a whole frame of the strip
  Seconds(0.1f);
  float later = MaterialOf(flicker).GetTextureOffset("_MainTex").x;
  EXPECT_NE(later, first);
  EXPECT_LE(later, 1.0f);
}

// The swap happens while the component is being added: a lookup with no frame between must already
// give the new rig. That the old player and the maker are gone is checked only after a frame.
TEST_F(SceneEffectsTest, CreatePlayerPutsAFreshRigInPlaceOfTheScenesOne) {
  Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/effects");
  GameObject* old = CreateGameObject("Player");
  Ref<GameObject> oldRef(old);
  GameObject* maker = CreateGameObject("Maker");
  Ref<GameObject> makerRef(maker);
  maker->AddComponent<CreatePlayer>();
  GameObject* fresh = GameObject::Find("Player");
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, old);
  EXPECT_NE(GameObject::Find("Player/Scripts"), nullptr);
  EXPECT_EQ(fresh->transform()->position(), Vector3::zero());
  Frames(1);
  EXPECT_FALSE(oldRef);
  EXPECT_FALSE(makerRef);
}

// Runs the component against two data directories, first one that lacks the template, then the
// game's own. In both cases it must take itself off its object.
TEST_F(SceneEffectsTest, PoliceLightsComeOnWithinTwoSecondsAndAMissingResourceIsOnlyAnError) {
  // Where the resource is missing: an error line, the component still goes, no crash.
  Resources::SetDataPath(std::string(GW_TEST_FIXTURES) + "/effects");
  GameObject* other = CreateGameObject("OtherCar");
  other->AddComponent<Police_StartLights>();
  Seconds(2.05f);
  EXPECT_TRUE(Log::Contains("Template 'PoliceLights' not found"));
  EXPECT_EQ(other->GetComponent<Police_StartLights>(), nullptr);

  Resources::SetDataPath(GW_SOURCE_DATA_DIR);
  GameObject* car = CreateGameObject("PoliceCar");
  car->transform()->SetPosition({3, 0, 4});
  car->AddComponent<Police_StartLights>();
  Seconds(2.05f);
  GameObject* lights = GameObject::Find("PoliceLights");
  ASSERT_NE(lights, nullptr);
  EXPECT_EQ(lights->transform()->position(), Vector3(3, 0, 4));
  EXPECT_EQ(car->GetComponent<Police_StartLights>(), nullptr);         // its work is done
  // The true counts inactive lights as well, so the result does not depend on which of them is
  // lit.
  EXPECT_EQ(lights->GetComponentsInChildren<Light>(true).size(), 2u);  // red and blue
}

TEST_F(SceneEffectsTest, CopyAnimationsSharesClipsAndSmigloSpins) {
  GameObject* src = CreateGameObject("Clips");
  auto* a = src->AddComponent<Animation>();
  a->AddClip(std::make_shared<AnimationClip>("walk", 0.8f, true), "walk");
  a->AddClip(std::make_shared<AnimationClip>("die", 1.2f, false), "die");
  GameObject* body = CreateGameObject("Body");
  auto* mine = body->AddComponent<Animation>();
  body->AddComponent<copyAnimations>()->source = src;
  // Copied at wake-up: here the component was added after, so wake a copy of the body.
  GameObject* copy = Instantiate(*body);
  auto* copied = copy->GetComponent<Animation>();
  EXPECT_EQ(copied->GetClipCount(), 2);
  ASSERT_NE((*copied)["die"], nullptr);
  EXPECT_FLOAT_EQ((*copied)["die"]->length(), 1.2f);
  EXPECT_EQ(mine->GetClipCount(), 0);

  auto* fan = Make<smiglo>("Fan");
  Frames(1);
  float z0 = fan->transform()->localEulerAngles().z;
  Seconds(0.1f);
  // 300 degrees a second for 0.1 s is 30. DeltaAngle takes the short way round, so a turn from 350
  // to 20 counts as 30, not -330.
  EXPECT_NEAR(Mathf::DeltaAngle(z0, fan->transform()->localEulerAngles().z), 30, 0.6f);
}

// The collision is sent as a message, so no physics is needed. The burst appears during that call,
// while the rocket stays for another second.
TEST_F(SceneEffectsTest, ARocketBurstsWhereItTouchesAndGoesASecondLater) {
  auto data = std::make_shared<const nlohmann::json>(nlohmann::json::parse(R"({"name": "Boom"})"));
  auto boom = std::make_shared<Template>("Boom", data);
  auto* rocket = Make<MGE_rocketExplosionOnContact>("Rocket");
  rocket->createThis = boom;
  rocket->transform()->SetPosition({2, 1, 5});
  Ref<GameObject> r(rocket->gameObject());
  rocket->SendMessage("OnCollisionEnter");
  GameObject* b = GameObject::Find("Boom");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->transform()->position(), Vector3(2, 1, 5));
  // Under the rocket as parent, the burst would be destroyed along with it.
  EXPECT_EQ(b->transform()->parent(), nullptr);
  Seconds(0.9f);
  EXPECT_TRUE(r);
  Seconds(0.15f);
  EXPECT_FALSE(r);
}

// The x position is scaled by 0.75 * width / height, the screen's shape relative to 4:3. At 4:3 x
// stays 2; at 16:9 the factor is 1.333 and x becomes 2.667.
TEST_F(SceneEffectsTest, HudElementsKeepTheirSideOfAWiderScreen) {
  auto* side = Make<MoveToSide>("Corner");
  side->transform()->localPosition = {2, 1, 0};
  Frames(1);
  float want =
      2 * 0.75f * static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  EXPECT_FLOAT_EQ(side->transform()->localPosition.x, want);
  EXPECT_EQ(side->transform()->localPosition.y, 1);
}

// The camera at z = -10 looks along +z at a wall 1 thick around the origin, so a ray through the
// middle of the screen meets it at z = -0.5.
TEST_F(SceneEffectsTest, TheEffectPreviewFiresTheSelectedEffectsWhereThePointerIs) {
  GameObject* cam = CreateGameObject("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 0, -10});
  GameObject* wall = CreateGameObject("Wall");
  wall->AddComponent<BoxCollider>()->size = {20, 20, 1};
  auto tmpl = [](const char* n) {
    return std::make_shared<Template>(
        n, std::make_shared<const nlohmann::json>(nlohmann::json{{"name", n}}));
  };
  GameObject* marker = CreateGameObject("Marker");
  GameObject* muzzle = CreateGameObject("Muzzle");
  GameObject* label = CreateGameObject("ImpactLabel");
  auto* text = label->AddComponent<TextMesh>();
  auto* caster = CreateGameObject("Caster")->AddComponent<MGE_effectCaster>();
  caster->moveThis = marker;
  caster->muzzleEffectPlace = muzzle;
  caster->muzzleEffect = {tmpl("Flame")};
  caster->impactEffect = {tmpl("Sparks"), tmpl("Dust")};
  caster->guiImpactEffectText = label;
  Frames(1);
  EXPECT_EQ(text->text, "Sparks");
  Input::SetMousePosition({Screen::width() / 2.0f, Screen::height() / 2.0f});
  Input::SetMouseButton(0, true);
  Frames(1);
  EXPECT_NEAR(marker->transform()->position().z, -0.5f, 1e-4f);  // on the wall's face
  GameObject* sparks = GameObject::Find("Sparks");
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(GameObject::Find("Flame")->transform()->parent(), muzzle->transform());
  auto count = [] {
    int n = 0;
    for (GameObject* g : World::Objects()) n += g && g->name == "Sparks";
    return n;
  };
  // The button has now been down for 6 frames, and 15 more make 21. At 60 a second that is 0.1 s
  // and then 0.35 s, so one shot and then a second.
  Frames(5);
  EXPECT_EQ(count(), 1);  // 0.3 s between shots
  Frames(15);
  EXPECT_EQ(count(), 2);
  Input::SetMouseButton(0, false);
  // The selection starts at 0 of two effects, so one step back wraps to index 1, Dust.
  Input::SetKey(KeyCode::D, true);  // back one, wrapping round to the last
  Frames(1);
  EXPECT_EQ(caster->impactEffectSelected, 1);
  EXPECT_EQ(text->text, "Dust");
}
