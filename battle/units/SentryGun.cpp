// The sentry gun's data: set-up messages, aim requests, prices, damage, freeze time,
// selection and the stats panel.
#include "battle/units/SentryGun.h"

#include "battle/control/Spot.h"
#include "battle/units/Commander.h"
#include "battle/units/Gun.h"
#include "battle/units/SoldierMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/translation/Trl.h"

using namespace engine;

void SentryGun::Awake() {
  if (auto circle = Template::LoadAsset("range_circle")) {
    GameObject* c =
        Instantiate(*circle, transform()->position() + Vector3(0, 1, 0), Quaternion::identity());
    if (c) {
      c->transform()->SetParent(transform(), true);
      // Hidden until Select shows it.
      c->SetActive(false);
      range = c;
    }
  }
  // The upgrade effects are read once, here, and kept for the life of the turret.
  piercing = UpgradeEffects::SentryPiercing();
  if (UpgradeEffects::SentryFastTurn()) rSpeed *= 2;
  damageMul = UpgradeEffects::SentryDamageMul();
}

void SentryGun::SetSoldierText(GameObject* text) {
  soldierText = text ? text->GetComponent<TextMesh>() : nullptr;
}
void SentryGun::SetSoldierTextData(GameObject* text) {
  soldierTextData = text ? text->GetComponent<TextMesh>() : nullptr;
}
void SentryGun::SetSoldierMenu(GameObject* menu) {
  soldierMenu = menu ? menu->GetComponent<SoldierMenu>() : nullptr;
}

void SentryGun::SetSpot(GameObject* s) {
  spot = s;
  // An object without a Spot leaves the level as it was.
  if (Spot* sp = s ? s->GetComponent<Spot>() : nullptr) addUpgrade = sp->upgrade;
  PrintStats();
}

// Only the turn about the vertical axis is replaced; the tilt and roll stay. It takes the same
// local angle that GetAngle returns, so a saved value can be put back. Tesla and laser turrets
// ignore it.
void SentryGun::SetAngle(float a) {
  if (!TurnsBarrel()) return;
  if (GameObject* b = barrel.Get()) {
    Vector3 e = b->transform()->localEulerAngles();
    b->transform()->SetLocalEulerAngles(Vector3(e.x, a, e.z));
  }
}

float SentryGun::GetAngle() const {
  if (!TurnsBarrel()) return 0;
  GameObject* b = barrel.Get();
  return b ? b->transform()->localEulerAngles().y : 0;
}

bool SentryGun::SetTarget(Vector3 p) {
  if (!TurnsBarrel()) return false;
  // A tap is confirmed by a second one near it.
  if ((p - vtarget).sqrMagnitude() > 2) {
    // The first request only stores the point. The auto-aim goes through the same rule: its first
    // call lands here, and its next search, if the enemy is still within about 1.4 units, confirms
    // the point.
    vtarget = p;
    return false;
  }
  Vector3 d = p - transform()->position();
  // Height is dropped so that `dir` lies in the plane in which the barrel turns.
  d.y = 0;
  dir = d.normalized();
  // Update turns the barrel for as long as this is set; Turn clears it once the barrel is lined
  // up.
  move = true;
  return true;
}

int SentryGun::GetUpgradePrice() const {
  // -1 tells the menu that there is nothing to buy: already bought, a kind that does not turn, or
  // an upgrade not on offer.
  if (autoAim || !TurnsBarrel() || !UpgradeEffects::SentryAutoAimOffered()) return -1;
  return autoAimPrice;
}

// Takes no cash itself. The -1 sent to the menu is what GetUpgradePrice returns from now on.
void SentryGun::Upgrade() {
  autoAim = true;
  if (SoldierMenu* m = soldierMenu.Get()) m->SetAccuracy(-1);
  PrintStats();
}

int SentryGun::GetSellPrice() const { return MissionManager::LastWave() ? 20 : price / 2; }

bool SentryGun::ShowRotateText() const { return TurnsBarrel() && !autoAim; }

float SentryGun::GetDamage() const {
  Gun* g = gun.Get();
  if (!g) return 0;
  // Spot levels 0, 1, 2 and 3 multiply the damage by 1, 1.5, 2 and 3.
  float a = addUpgrade <= 0 ? 1.0f : addUpgrade == 1 ? 1.5f : static_cast<float>(addUpgrade);
  // The tesla uses the electric multiplier in place of `damageMul`, and the flamethrower uses
  // neither.
  if (tesla) return a * g->damage * Commander::ElectricMul();
  if (flamethrower) return a * g->damage;
  return a * g->damage * damageMul;
}

int SentryGun::GetFreezeTime() {
  // A value below 1 means not yet loaded. The first call also fills `freezeRange`, so call this
  // before reading that field, as PrintStats and ShootAt do.
  if (maxFreezeTime < 1) {
    maxFreezeTime = static_cast<float>(UpgradeEffects::FreezeTime());
    freezeRange = static_cast<int>(UpgradeEffects::FreezeRange());
  }
  // The spot's level adds whole seconds: a base of 4 on a level 2 spot freezes for 6.
  return static_cast<int>(maxFreezeTime + static_cast<float>(addUpgrade));
}

void SentryGun::Select(bool v) {
  GameObject* circle = range.Get();
  if (circle) circle->SetActive(v);
  if (!v) return;
  if (Gun* g = gun.Get(); g && circle) {
    float sx = transform()->localScale.x;
    // The circle is a child and inherits the turret's scale, so the range is divided by it: range
    // 15 on a turret scaled 0.5 needs 30. A zero scale falls back to the plain range.
    float s = sx != 0 ? g->range / sx : g->range;
    circle->transform()->localScale = Vector3(s, s, s);
  }
  if (SoldierMenu* m = soldierMenu.Get()) {
    // A turret has no throwables, so all five stocks are shown as zero.
    m->SetGrenade(0);
    m->SetMolotov(0);
    m->SetDynamite(0);
    m->SetAcidGrenade(0);
    m->SetFreezeGrenade(0);
    // The accuracy entry carries the auto-aim price for a turret.
    m->SetAccuracy(GetUpgradePrice());
  }
  PrintStats();
}

void SentryGun::PrintStats() {
  // The second line stays in place, blank, when auto-aim is off; the values start with two line
  // breaks and would slip out of step without it.
  std::string labels = Trl::Get(myName) + "\n" + (autoAim ? Trl::Get("tuAutoAiming") : "") + "\n" +
                       Trl::Get("tDamage") + "\n" + Trl::Get("tRatio") + "\n" + Trl::Get("tRange");
  // Each value on the line of its label: damage, ratio, range.
  std::string damageLine;
  if (freezer) {
    // Must run before `freezeRange` is read below, since it loads that field.
    int ft = GetFreezeTime();
    damageLine =
        (freezeRange > 0 ? std::to_string(freezeRange) + "m " : "") + std::to_string(ft) + "s";
  } else {
    damageLine = std::to_string(static_cast<int>(GetDamage())) + (flamethrower ? " /s" : "");
  }
  Gun* g = gun.Get();
  std::string values = "\n\n" + damageLine + "\n";
  // Shots per minute, cut to a whole number: a delay of 0.9 s gives 66. No gun or a zero delay
  // prints 0 instead of dividing by zero.
  values += std::to_string(g && g->delay > 0 ? static_cast<int>(60 / g->delay) : 0) + "/min\n";
  values += std::to_string(g ? static_cast<int>(g->range) : 0) + "m";
  if (TextMesh* t = soldierText.Get()) t->text = labels;
  if (TextMesh* t = soldierTextData.Get()) t->text = values;
}

void SentryGun::Describe(TypeBuilder<SentryGun>& t) {
  // The strings are the names the reflection layer knows the members by, so renaming a member must
  // leave its string alone. References found or made at run time, such as `range` and `team`, are
  // not listed.
  t.Field("myName", &SentryGun::myName)
      .Field("autoAimPrice", &SentryGun::autoAimPrice)
      .Field("barrel", &SentryGun::barrel)
      .Field("targ", &SentryGun::targ)
      .Field("gun", &SentryGun::gun)
      .Field("spot", &SentryGun::spot)
      .Field("flamethrower", &SentryGun::flamethrower)
      .Field("tesla", &SentryGun::tesla)
      .Field("freezer", &SentryGun::freezer)
      .Field("laser", &SentryGun::laser)
      .Field("addUpgrade", &SentryGun::addUpgrade)
      .Field("vtarget", &SentryGun::vtarget)
      .Field("piercing", &SentryGun::piercing)
      .Field("price", &SentryGun::price)
      .Field("autoAim", &SentryGun::autoAim)
      .Field("rSpeed", &SentryGun::rSpeed)
      .Field("damageMul", &SentryGun::damageMul)
      .Field("type", &SentryGun::type)
      .Field("freezeRange", &SentryGun::freezeRange)
      .Field("maxFreezeTime", &SentryGun::maxFreezeTime)
      .Message("SetSoldierText", &SentryGun::SetSoldierText)
      .Message("SetSoldierTextData", &SentryGun::SetSoldierTextData)
      .Message("SetSoldierMenu", &SentryGun::SetSoldierMenu)
      .Message("Select", &SentryGun::Select)
      .Message("SetSpot", &SentryGun::SetSpot)
      .Message("SetAngle", &SentryGun::SetAngle)
      .Message("SetGunType", &SentryGun::SetGunType)
      .Message("SetPrice", &SentryGun::SetPrice)
      .Message("Sell", &SentryGun::Sell)
      .Message("UpdateInfo", &SentryGun::UpdateInfo)
      .Message("GrenadeRange", &SentryGun::GrenadeRange)
      .Message("PrintStats", &SentryGun::PrintStats);
}
