// The soldier's numbers: set-up by unit type, levels, hit points, damage and range, the
// rules by which it takes damage and dies, upgrades, heals, refills and prices.
#include "battle/units/Soldier.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "battle/control/Spot.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Gun.h"
#include "battle/units/SoldierInfo.h"
#include "battle/units/SoldierMenu.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/translation/Trl.h"

using namespace engine;

namespace {
// Idle, aim and fire clips of a clip set.
struct ClipSet {
  const char* idle;
  const char* aim;
  const char* fire;
};
constexpr ClipSet pistol{"QS-soldierIdle-Shotgun", "QS-soldierAim-Pistol", "QS-soldierFire-Pistol"};
constexpr ClipSet rifle{"QS-soldierIdle-Kalach", "QS-soldierAim-Rifle", "QS-soldierFire-Rifle"};
constexpr ClipSet m16{"QS-soldierIdle-Kalach", "QS-soldierAim-Rifle", "QS-soldierFire-M16"};
constexpr ClipSet shotgun{"QS-soldierIdle-Shotgun", "QS-soldierAim-Kalach",
                          "QS-soldierFire-Shotgun"};
constexpr ClipSet kalashnikov{"QS-soldierIdle-Kalach", "QS-soldierAim-Kalach",
                              "QS-soldierFire-Kalach"};
constexpr ClipSet chainsaw{"QS-soldierAim-chainsaw", "QS-soldierAim-chainsaw",
                           "QS-soldierFire-chainsaw"};
// One clip serves all three roles, so this set has no separate aiming or firing pose.
constexpr ClipSet launcher{"QS-soldierRPG_Aim", "QS-soldierRPG_Aim", "QS-soldierRPG_Aim"};
constexpr ClipSet butcher{"QS-butcher-Idle", "QS-butcher-Idle", "QS-butcher-Fire"};
constexpr ClipSet swat{"QS-swat-Idle", "QS-swat-Idle", "QS-swat-Strike"};
constexpr ClipSet decoy{"QS-soldierDecoy", "QS-soldierDecoy", "QS-soldierDecoy"};
constexpr ClipSet camera{"QS-soldierTVCamera", "QS-soldierTVCamera", "QS-soldierTVCamera"};

constexpr const char* reloadPistol = "QS-soldierReload-Pistol";
constexpr const char* reloadRifle = "QS-soldierReload";

// The clip set and reload clip of each unit type; turrets and the types whose template
// decides keep the defaults.
struct TypeClips {
  // Null for types that keep the clips already set on the soldier; `reload` is then null too and
  // is not read.
  const ClipSet* set;
  const char* reload;
};
// The row's position is the unit type, so rows must not be reordered, and a new type needs both a
// row at its own index and a larger array size.
constexpr std::array<TypeClips, 32> typeClips = {{
    {&pistol, reloadPistol},      // 0 basic soldier
    {&rifle, reloadRifle},        // 1
    {&m16, reloadRifle},          // 2
    {&pistol, reloadPistol},      // 3
    {&shotgun, reloadRifle},      // 4
    {&rifle, reloadRifle},        // 5
    {&kalashnikov, reloadRifle},  // 6
    {nullptr, nullptr},           // 7 turret
    {nullptr, nullptr},           // 8 turret
    {&kalashnikov, reloadRifle},  // 9
    {&chainsaw, reloadRifle},     // 10
    {nullptr, nullptr},           // 11 turret
    {&launcher, reloadRifle},     // 12
    {&butcher, reloadRifle},      // 13
    {&kalashnikov, reloadRifle},  // 14
    {nullptr, nullptr},           // 15 turret
    {&butcher, reloadRifle},      // 16
    {&decoy, reloadRifle},        // 17 decoy
    {&camera, reloadRifle},       // 18 escort unit
    {&rifle, reloadRifle},        // 19
    {&swat, reloadRifle},         // 20
    {&kalashnikov, reloadRifle},  // 21
    {nullptr, nullptr},           // 22
    {nullptr, nullptr},           // 23
    {&pistol, reloadPistol},      // 24 commanders
    {&pistol, reloadPistol},      // 25
    {&pistol, reloadPistol},      // 26
    {&pistol, reloadPistol},      // 27
    {&chainsaw, reloadRifle},     // 28 heroes
    {&shotgun, reloadRifle},      // 29
    {&kalashnikov, reloadRifle},  // 30
    {&shotgun, reloadRifle},      // 31
}};

constexpr int decoyType = 17;
constexpr int escortType = 18;

std::string Str(int v) { return std::to_string(v); }
}  // namespace

void Soldier::Awake() {
  audioSrc = GetComponent<AudioSource>();
  // The first battle of a program run fixes the elevation height for later ones too.
  if (!platformHeigthFixed) {
    // Set before the search, so if no ground is found the default height stays and no later
    // soldier looks again.
    platformHeigthFixed = true;
    if (GameObject* ground = GameObject::FindWithTag("Ground"))
      platformHeigth = ground->transform()->position().y + 0.55f;
  }
  // Without this object both references stay empty, which is why the methods below test them
  // before use.
  if (GameObject* t = GameObject::Find("Team")) {
    team = t->GetComponent<TeamManager>();
    monsterScript = t->GetComponent<MonsterScript>();
  }
  SetUpMotion();
  if (GameObject* c = grenadeRange.Get()) c->SetActive(false);
  // The ring's active flag is also the selection state that Selected reads, so it has to start
  // switched off.
  if (GameObject* r = selection.Get()) r->SetActive(false);
  M16grenadeMul = UpgradeEffects::M16grenadeMul();
  maxLevel = UpgradeEffects::SoldierMaxLevel();
  // Only a positive upgrade replaces the value set on the template; a template value above 0
  // therefore works without the upgrade.
  if (int r = UpgradeEffects::Regenerate(); r > 0) regenerate = static_cast<float>(r);
  if (regenerate > 0) StartCoroutine(Regenerate());
  if (auto tmpl = Template::LoadAsset("SoldierInfo")) {
    GameObject* b = Instantiate(*tmpl, transform()->position(), Quaternion::identity());
    if (b) {
      // As a child, the info display moves with the soldier and is destroyed with it.
      b->transform()->SetParent(transform(), true);
      info = b->GetComponent<SoldierInfo>();
    }
  }
  shootsCount = Random::Range(0, 9);
  resetPosTime = Time::time() + 5;
}

// Turns a blank soldier into a unit of type `t` from a copy of its record: look, commander role,
// shield, gun, numbers, clips. Awake must have run first, because UpdateInfo writes to the display
// created there and returns silently without it.
void Soldier::SetupSoldier(int t, int ilevel, const ::SetupSoldier& setupSol) {
  type = t;
  setupSoldier = setupSol;
  if (setupSol.hero)
    if (GameObject* c = setup.character.Get())
      c->transform()->localScale = Vector3(1.25f, 1.25f, 1.25f);
  if (Renderer* body = setup.Body.Get(); body && setupSol.body)
    body->SetSharedMaterial(setupSol.body);
  if (GameObject* helmet = setup.Helmet.Get()) {
    if (setupSol.helmet) {
      if (auto* r = helmet->GetComponent<Renderer>()) r->SetSharedMaterial(setupSol.helmet);
    } else {
      helmet->SetActive(false);
    }
  }
  // Balanced by Commander::Remove in Sell and in Die. A soldier that leaves the battle by another
  // route would keep its role counted.
  Commander::Add(setupSol.commander);
  myName = Trl::Get(setupSol.myName);
  // Puts a copy of a template on a handle of the model. It returns null when either is missing, so
  // a type without a gun leaves `gun` empty and its damage and range read as 0.
  auto attach = [](const std::shared_ptr<Template>& tmpl, GameObject* handle) -> GameObject* {
    if (!tmpl || !handle) return nullptr;
    GameObject* copy = Instantiate(*tmpl, handle->transform());
    if (copy) {
      // The template's own offset and rotation are cleared so that the copy sits exactly on the
      // handle.
      copy->transform()->localPosition = Vector3();
      copy->transform()->localRotation = Quaternion::identity();
    }
    return copy;
  };
  attach(setupSol.shieldPrefab, setup.ShieldHandle.Get());
  if (GameObject* g = attach(setupSol.gun, setup.GunHandle.Get())) gun = g->GetComponent<Gun>();
  level = ilevel;
  maxHP = static_cast<float>(setupSol.GetHP());
  HP = FullHP();
  UpdateInfo();
  price = setupSol.price;
  // The bonus goes only to types that carry grenades at all: 3 with a bonus of 2 becomes 5, while
  // 0 stays 0. Dynamite follows the same rule.
  grenades[0] = setupSol.grenades + (setupSol.grenades > 0 ? UpgradeEffects::ExtraGrenades() : 0);
  grenades[1] = setupSol.molotov;
  grenades[2] = setupSol.dynamite + (setupSol.dynamite > 0 ? UpgradeEffects::ExtraDynamite() : 0);
  grenades[3] = setupSol.acidGrenades;
  grenades[4] = setupSol.freezeGrenades;
  // Taken after the bonuses, so a refill in Restart includes them.
  maxGrenades = grenades;
  speed = setupSol.speed;
  // The check keeps a type outside the table from reading past its end; such a type keeps its
  // present clips.
  if (t >= 0 && t < static_cast<int>(typeClips.size())) {
    const TypeClips& c = typeClips[static_cast<size_t>(t)];
    if (c.set) {
      animIdle = c.set->idle;
      animAim = c.set->aim;
      animFire = c.set->fire;
      animReload = c.reload;
    }
  }
  // A random heading keeps units of these kinds from all facing the same way.
  if (setupSol.decoy || t == escortType)
    transform()->SetEulerAngles(Vector3(0, Random::Range(0.0f, 360.0f), 0));
  float idleSpeed = t == decoyType ? 0.8f : t == escortType ? 0.1f : 0.2f;
  PlayIdle(idleSpeed);
  StartCoroutine(CheckRewardBox());
}

void Soldier::SetSoldierMenu(GameObject* menu) {
  soldierMenu = menu ? menu->GetComponent<SoldierMenu>() : nullptr;
}
void Soldier::SetSoldierText(GameObject* text) {
  soldierText = text ? text->GetComponent<TextMesh>() : nullptr;
}
void Soldier::SetSoldierTextData(GameObject* text) {
  soldierTextData = text ? text->GetComponent<TextMesh>() : nullptr;
}

void Soldier::SetSpot(GameObject* s) {
  spot = s;
  // The spot's level raises GetLevel, and its protection halves the damage in Hit. An object
  // without a Spot leaves both as they were.
  if (Spot* sp = s ? s->GetComponent<Spot>() : nullptr) {
    addUpgrade = sp->upgrade;
    protect = sp->protect > 0;
  }
  PrintStats();
}

bool Soldier::Selected() const {
  GameObject* ring = selection.Get();
  return ring && ring->activeSelf();
}

void Soldier::Select(bool v) {
  GameObject* ring = selection.Get();
  if (!v) {
    if (ring) ring->SetActive(false);
    return;
  }
  // A dead soldier can still be deselected, but not selected again.
  if (!isAlive) return;
  if (ring) {
    // Decoys and civilians get a fixed ring size instead of a weapon range.
    float s = IsDecoy() || IsCivil() ? 100.0f : GetRange();
    ring->SetActive(true);
    ring->transform()->localScale = Vector3(s, s, s);
  }
  RefreshMenu();
  // Has to come after the ring is switched on, because PrintStats fills the panel only when
  // Selected is true.
  PrintStats();
}

void Soldier::RefreshMenu() {
  SoldierMenu* menu = soldierMenu.Get();
  if (!menu) return;
  menu->SetGrenade(grenades[0]);
  menu->SetMolotov(grenades[1]);
  menu->SetDynamite(grenades[2]);
  menu->SetAcidGrenade(grenades[3]);
  menu->SetFreezeGrenade(grenades[4]);
  // The price is -1 when there is no further level to buy.
  menu->SetAccuracy(GetUpgradePrice());
}

void Soldier::GrenadeRange(bool v) {
  if (IsDecoy()) return;
  if (GameObject* c = grenadeRange.Get()) c->SetActive(v);
}

// Gives up the commander role only; it neither pays out the sell price nor removes the object.
void Soldier::Sell() { Commander::Remove(setupSoldier.commander); }

// The damage is in `w`; x, y and z are not used here. A hit of 20 on a soldier at full health on a
// protected spot with the team shield up becomes 40, then 20, then 10.
void Soldier::Hit(Vector4 v) {
  // A running soldier takes no damage.
  if (!isAlive || state == STATE_RUN) return;
  float full = FullHP();
  float w = v.w;
  // Single precision against single-precision edges: 180 of 225 is exactly 0.8f.
  float share = HP / full;
  // The share is taken before this hit is subtracted. Of 225 hit points, anything above 180
  // doubles the damage, and anything below 67.5 halves it.
  if (share > 0.8f)
    w *= 2;
  else if (share < 0.3f)
    w *= 0.5f;
  if (protect) w *= 0.5f;
  if (TeamManager* tm = team.Get(); tm && tm->shieldIsActive) w *= 0.5f;
  bool applied = true;
  // A negative amount never hurts such a unit; a positive one misses it about half the time.
  if (setupSoldier.immuneToThrowers) {
    if (w < 0)
      applied = false;
    else if (Random::Range(0, 100) < 50)
      applied = false;
  }
  // The sign only marks the kind of hit, so a negative amount costs other units just as many
  // points.
  if (applied) HP -= std::fabs(w);
  // The medic commander heals a badly hurt soldier at once when the cash covers it.
  if (!IsDecoy() && Commander::Medic())
    if (TeamManager* tm = team.Get()) {
      int healPrice = GetHealPrice();
      // This runs before the death test below, so a hit that takes the points to zero or less can
      // still be healed away if the cash is there. With 200 full points the limit is 50.
      if (HP * 100 / full < 25 && tm->cash >= healPrice) {
        HP = full;
        tm->AddCash(-healPrice);
      }
    }
  // Clamped before PrintStats so that no negative number is shown.
  if (HP < 0) HP = 0;
  PrintStats();
  // Less than one whole point counts as dead, since the display cuts it to 0.
  if (HP < 1) {
    Die();
    return;
  }
  if (!IsDecoy()) StartCoroutine(PlayAudio());
  resetPosTime = Time::time();
}

void Soldier::Die() {
  // Makes the steps below run once, so the team and the commander count are not reduced twice.
  if (!isAlive) return;
  isAlive = false;
  state = STATE_DEAD;
  StopMotion();
  if (GameObject* r = selection.Get()) r->SetActive(false);
  if (GameObject* c = grenadeRange.Get()) c->SetActive(false);
  // The body stays in the scene for 10 more seconds, so the team has to drop it now and not when
  // the object is destroyed.
  if (TeamManager* tm = team.Get()) tm->RemoveMember(gameObject());
  CrossFade(animDie, 0.1f);
  Commander::Remove(setupSoldier.commander);
  // The delay leaves time for the death clip and for Sink, which is started after this call.
  Destroy(gameObject(), 10);
  StartCoroutine(Sink());
}

// Charges nothing itself. At the highest level the step is skipped, but the hit points are still
// filled.
void Soldier::Upgrade() {
  if (level < maxLevel) ++level;
  HP = FullHP();
  // Selecting again refreshes the ring, the menu's next price and the stats.
  Select(true);
  UpdateInfo();
}

void Soldier::Heal() {
  HP = FullHP();
  UpdateInfo();
}

bool Soldier::NeedHeal() const { return !IsDecoy() && HP < 0.8f * FullHP(); }

void Soldier::Restart() {
  // Stocks are only raised to their full number; any surplus picked up through FoundBox is kept.
  for (int i = 0; i < stockCount; ++i)
    if (grenades[static_cast<size_t>(i)] < maxGrenades[static_cast<size_t>(i)])
      grenades[static_cast<size_t>(i)] = maxGrenades[static_cast<size_t>(i)];
  HP = FullHP();
  UpdateInfo();
  CrossFade(animIdle, 0.2f);
  if (Selected()) {
    RefreshMenu();
    PrintStats();
  }
}

void Soldier::FoundBox() {
  if (IsDecoy()) return;
  // `maxGrenades` is left alone, so box finds are a one-time gain that Restart does not refill.
  grenades[0] += UpgradeEffects::BoxGrenades();
  grenades[1] += UpgradeEffects::BoxMolotovs();
  grenades[2] += UpgradeEffects::BoxDynamite();
  if (!Selected()) return;
  if (SoldierMenu* menu = soldierMenu.Get()) {
    menu->SetGrenade(grenades[0]);
    // Molotovs and dynamite are sent to the menu only when there are some, unlike RefreshMenu,
    // which also sends zeros.
    if (grenades[1] > 0) menu->SetMolotov(grenades[1]);
    if (grenades[2] > 0) menu->SetDynamite(grenades[2]);
  }
}

int Soldier::GetUpgradePriceMul() const {
  // At the highest level there is nothing to discount, so the neutral 100 percent is returned.
  if (level >= maxLevel) return 100;
  return UpgradeEffects::UpgradePricePercent();
}

int Soldier::GetUpgradePrice() const {
  if (IsDecoy() || level >= maxLevel) return -1;
  // Each step costs more than the last: for a price of 100, levels 1, 2 and 3 cost 100, 200 and
  // 300.
  int p = price * (level + 1);
  int mul = GetUpgradePriceMul();
  // Multiplied before the division, because a percentage below 100 divided first would be cut to
  // 0. At 75 percent, 200 becomes 150.
  if (mul != 100) p = p * mul / 100;
  return p;
}

// The undiscounted price the upgrade window shows before the discount: the same base as
// the charged price.
int Soldier::GetUpgradeFullPrice() const {
  if (IsDecoy() || level >= maxLevel) return -1;
  return price * (level + 1);
}

int Soldier::GetHealPrice() const {
  float a = UpgradeEffects::HealPriceFactor();
  // Each level adds a fifth of the base: a factor of 0.5, a price of 100 and level 2 give 0.5 *
  // 100 * 1.4 = 70. The cap of 1000 applies before the commander's multiplier.
  float b =
      std::min(a * static_cast<float>(price) * (1 + 0.2f * static_cast<float>(level)), 1000.0f);
  return static_cast<int>(b * Commander::HealPriceMul());
}

int Soldier::GetSellPrice() const {
  if (IsDecoy()) return 0;
  // In the last wave a flat 20 replaces the calculation, whatever was paid.
  if (MissionManager::LastWave()) return 20;
  // The upgrade steps paid so far, in units of the price.
  static constexpr std::array<int, 5> steps = {0, 1, 3, 6, 10};
  float u = level >= 0 && level < static_cast<int>(steps.size())
                ? static_cast<float>(steps[static_cast<size_t>(level)])
                : 0.0f;
  float p = static_cast<float>(price);
  // Half of what was paid, with the upgrade part weighted by the sell multiplier: a price of 100
  // at level 2 and a multiplier of 1 give (100 + 300) / 2 = 200.
  return static_cast<int>((p + p * u * UpgradeEffects::SellPriceMul()) / 2);
}

// The effective level, which may exceed `maxLevel`. Prices and the upgrade limit use the bought
// `level` alone, so a good spot or a commander does not make upgrades dearer.
int Soldier::GetLevel() const { return level + addUpgrade + Commander::AddRank(); }

float Soldier::GetHPMul(int l) {
  // Indexed by level: a soldier of level 3 has three times the base hit points.
  static constexpr std::array<float, 7> mul = {1, 1.5f, 2, 3, 4, 5, 6};
  return l >= 0 && l < static_cast<int>(mul.size()) ? mul[static_cast<size_t>(l)] : 5.0f;
}

// Multiplies the gun's delay, so lower is faster: level 3 gives 0.7, and a delay of 0.9 s becomes
// 0.63 s.
float Soldier::GetRatioMul(int l) { return 1 - 0.1f * static_cast<float>(l); }

float Soldier::GetDamageMul(int l) {
  if (l <= 0) return 1;
  if (l == 1) return 1.5f;
  // From level 2 on the multiplier is the level itself: 2, 3, 4.
  return static_cast<float>(l);
}

bool Soldier::Elevated() const { return transform()->position().y > platformHeigth; }

int Soldier::GetMaxDamage() const {
  Gun* g = gun.Get();
  if (!g) return 0;
  float electric = g->electro ? Commander::ElectricMul() : 1.0f;
  // Height adds half again: damage 50 at a multiplier of 1.5 on a platform is 112.5, cut to 112. A
  // gun with negative damage gives a negative result, so PrintStats takes the absolute value.
  return static_cast<int>(GetDamageMul() * electric * g->damage * (Elevated() ? 1.5f : 1.0f));
}

int Soldier::GetMinDamage() const {
  Gun* g = gun.Get();
  if (!g) return 0;
  // Accuracy is the share of the damage that is certain: 0.5 on a gun of 50 gives 25 before the
  // level multiplier, and 0 gives 0.
  return static_cast<int>(g->accuracy * g->damage * GetDamageMul());
}

float Soldier::GetRange() const {
  Gun* g = gun.Get();
  if (!g) return 0;
  // Height gives no extra reach to a melee weapon.
  if (g->melee) return g->range;
  // On a platform a range of 15 becomes 15 * 1.2 + 1 = 19.
  return Elevated() ? g->range * 1.2f + 1 : g->range;
}

int Soldier::GetFreezeTime() {
  // Below 1 means not loaded yet. The same step fills `freezeRange`, so callers that need the
  // radius must call this first.
  if (maxFreezeTime < 1) {
    maxFreezeTime = static_cast<float>(UpgradeEffects::FreezeTime());
    freezeRange = static_cast<int>(UpgradeEffects::FreezeRange());
  }
  // Each effective level adds one second.
  return static_cast<int>(maxFreezeTime + static_cast<float>(GetLevel()));
}

void Soldier::UpdateInfo() {
  SoldierInfo* b = info.Get();
  if (!b) return;
  // Fractions are cut, so 99.9 points show as 99.
  b->HP = static_cast<int>(HP);
  b->maxHP = static_cast<int>(FullHP());
  b->level = IsDecoy() ? 0 : GetLevel();
  b->PrepareInfo();
}

void Soldier::PrintStats() {
  // The display over the soldier is refreshed in any case; the text panel below is written only
  // for the selected unit, so others do not overwrite it.
  UpdateInfo();
  if (!Selected()) return;
  TextMesh* labels = soldierText.Get();
  TextMesh* values = soldierTextData.Get();
  std::string l, v;
  std::string hp = Str(static_cast<int>(HP));
  if (IsDecoy()) {
    // Labels and values are two separate texts matched line by line, so the line breaks in both
    // must be changed together, here and in the branches below.
    l = myName + "\n\n" + Trl::Get("tHP") + "\n";
    v = "\n\n" + hp + "\n";
  } else if (IsCivil()) {
    l = myName + "\n" + Trl::Get("tHP") + "\n\n" + Trl::Get("tCantDie") + "\n";
    v = "\n" + hp + "\n\n\n";
  } else {
    l = myName + "\n" + Trl::Get("tHP") + "\n" + Trl::Get("tDamage") + "\n" + Trl::Get("tRatio") +
        "\n" + Trl::Get("tRange");
    v = "\n" + hp + "\n";
    Gun* g = gun.Get();
    int maxD = std::abs(GetMaxDamage());
    if (g && g->freeze) {
      // Called before `freezeRange` is read on the next line, since it loads that field.
      int ft = GetFreezeTime();
      v += freezeRange > 0 ? Str(freezeRange) + "m " + Str(ft) + "s\n" : Str(ft) + "s\n";
    } else if (g && g->napalm) {
      v += Str(maxD) + "/s\n";
    } else if (g && !(g->accuracy > 0.99f)) {
      // Below an accuracy of about 1 the damage varies, so both ends are shown.
      v += Str(std::abs(GetMinDamage())) + " - " + Str(maxD) + "\n";
    } else {
      v += Str(maxD) + "\n";
    }
    // The delay includes the level's speed-up: 0.9 s at a multiplier of 0.9 is 0.81 s, shown as 74
    // per minute. A missing gun or a delay of zero or less prints 0.
    float delay = g ? g->delay * GetRatioMul() : 0;
    v += Str(delay > 0 ? static_cast<int>(60 / delay) : 0) + "/min\n";
    v += Str(static_cast<int>(GetRange())) + "m";
  }
  if (labels) labels->text = l;
  if (values) values->text = v;
}

void SetupClass::DescribeFields(StructBuilder<SetupClass>& b) {
  // Registers the model parts that make up the soldier's `setup` field.
  b.Field("character", &SetupClass::character)
      .Field("Body", &SetupClass::Body)
      .Field("Helmet", &SetupClass::Helmet)
      .Field("GunHandle", &SetupClass::GunHandle)
      .Field("ShieldHandle", &SetupClass::ShieldHandle);
}

void Soldier::Describe(TypeBuilder<Soldier>& t) {
  // The strings are the names that data and message senders use, so they must stay as they are
  // when a member is renamed. `gun`, `team`, `info` and the menu and text references are absent
  // because they are filled in at run time.
  t.Field("sfx", &Soldier::sfx)
      .Field("reloadSFX", &Soldier::reloadSFX)
      .Field("accuracy", &Soldier::accuracy)
      .Field("HP", &Soldier::HP)
      .Field("speed", &Soldier::speed)
      .Field("grenades", &Soldier::grenades)
      .Field("grenadePrefab", &Soldier::grenadePrefab)
      .Field("molotovPrefab", &Soldier::molotovPrefab)
      .Field("dynamitePrefab", &Soldier::dynamitePrefab)
      .Field("grenadeAcidPrefab", &Soldier::grenadeAcidPrefab)
      .Field("grenadeFreezePrefab", &Soldier::grenadeFreezePrefab)
      .Field("grenadeRange", &Soldier::grenadeRange)
      .Field("selection", &Soldier::selection)
      .Field("spot", &Soldier::spot)
      .Field("animIdle", &Soldier::animIdle)
      .Field("animAim", &Soldier::animAim)
      .Field("animFire", &Soldier::animFire)
      .Field("animDie", &Soldier::animDie)
      .Field("animRun", &Soldier::animRun)
      .Field("animReload", &Soldier::animReload)
      .Field("protect", &Soldier::protect)
      .Field("maxHP", &Soldier::maxHP)
      .Field("maxGrenades", &Soldier::maxGrenades)
      .Field("setup", &Soldier::setup)
      .Field("type", &Soldier::type)
      .Field("maxLevel", &Soldier::maxLevel)
      .Field("level", &Soldier::level)
      .Field("regenerate", &Soldier::regenerate)
      .Field("target", &Soldier::target)
      .Field("state", &Soldier::state)
      .Field("time", &Soldier::time)
      .Field("isAlive", &Soldier::isAlive)
      .Field("price", &Soldier::price)
      .Field("addUpgrade", &Soldier::addUpgrade)
      .Field("myName", &Soldier::myName)
      .Field("M16grenadeMul", &Soldier::M16grenadeMul)
      .Field("freezeRange", &Soldier::freezeRange)
      .Field("shootsCount", &Soldier::shootsCount)
      .Field("maxFreezeTime", &Soldier::maxFreezeTime)
      .Message("SetSoldierMenu", &Soldier::SetSoldierMenu)
      .Message("SetSoldierText", &Soldier::SetSoldierText)
      .Message("SetSoldierTextData", &Soldier::SetSoldierTextData)
      .Message("Select", &Soldier::Select)
      .Message("SetSpot", &Soldier::SetSpot)
      .Message("PrintStats", &Soldier::PrintStats)
      .Message("UpdateInfo", &Soldier::UpdateInfo)
      .Message("GrenadeRange", &Soldier::GrenadeRange)
      .Message("SetTarget", &Soldier::SetTarget)
      .Message("ThrowGrenade", &Soldier::ThrowGrenade)
      .Message("ThrowMolotov", &Soldier::ThrowMolotov)
      .Message("ThrowDynamite", &Soldier::ThrowDynamite)
      .Message("ThrowAcidGrenade", &Soldier::ThrowAcidGrenade)
      .Message("ThrowFreezeGrenade", &Soldier::ThrowFreezeGrenade)
      .Message("Sell", &Soldier::Sell)
      .Message("Hit", &Soldier::Hit);
}
