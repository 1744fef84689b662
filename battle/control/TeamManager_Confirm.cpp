// The battle controller's confirm window and battle actions: every purchase or command
// that costs money or cannot be undone is asked here (or carried out at once when the
// player switched confirmations off), the targeting modes for throws, the airstrike and
// the spot move, and the two stored consumables.
#include "battle/control/TeamManager.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "battle/control/RewardManager.h"
#include "battle/control/Spot.h"
#include "battle/enemies/BattleMessages.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/units/Gun.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateFigures.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"
#include "shell/translation/Trl.h"
#include "shell/widgets/Format.h"
#include "toolkit/MUI_data.h"

using namespace engine;

namespace {
constexpr int confirmActions = 6;  // settings slot B6
constexpr int airstrikeMode = 10, spotMoveMode = 100;
constexpr int airstrikeBombs = 15;

int Trunc(float v) { return static_cast<int>(v); }
std::string Num(float v) { return std::to_string(Trunc(v)); }

std::string SentryGunText(const SetupSoldier& rec, int t) {
  SentryGun sg;
  Gun gun;
  ReadTemplateFigures(rec.sentryGunPrefab.get(), "SentryGun", sg,
                      {"myName", "flamethrower", "tesla"});
  ReadTemplateFigures(rec.sentryGunPrefab.get(), "Gun", gun, {"damage", "range", "delay"});
  int d = Trunc(std::fabs(gun.damage * Gun::DamMul()));
  if (!sg.flamethrower && !sg.tesla)
    d = Trunc(static_cast<float>(d) * UpgradeEffects::SentryDamageMul());
  return Trl::Get("tBuyTurret") + " " + Trl::Get(sg.myName) + "\n" + Trl::Get("tRange") + " " +
         Num(gun.range + static_cast<float>(Gun::RangeAdd())) + "m" + "\n" + Trl::Get("tDamage") +
         " " + std::to_string(d) + (sg.flamethrower ? "/s" : "") + "\n" + Trl::Get("tRatio") + " " +
         Num(60 / gun.delay) + "/min" + "\n" +
         Trl::Get(t == 15 ? "tDontShootToDogs" : "tDontShootToCrawlersAndDogs");
}

std::string SoldierText(const SetupSoldier& rec) {
  Gun gun;
  ReadTemplateFigures(rec.gun.get(), "Gun", gun,
                      {"damage", "range", "delay", "accuracy", "chainsaw", "melee", "napalm"});
  float range = gun.chainsaw ? Gun::RangeChainsaw()
                : gun.melee  ? gun.range
                             : gun.range + static_cast<float>(Gun::RangeAdd());
  std::string full = Num(std::fabs(gun.damage * Gun::DamMul()));
  std::string d = gun.accuracy < 1
                      ? Num(std::fabs(gun.accuracy * gun.damage * Gun::DamMul())) + " - " + full
                  : gun.napalm ? full + "/s"
                               : full;
  std::string s = Trl::Get("tBuySoldier") + " " + Trl::Get(rec.myName) + "\n\n" + Trl::Get("tHP") +
                  " " + std::to_string(rec.GetHP()) + "     " + Trl::Get("tRange") + " " +
                  Num(range) + "m" + "\n" + Trl::Get("tDamage") + " " + d + "     " +
                  Trl::Get("tRatio") + " " + Num(60 / gun.delay) + "/min";
  if (rec.birdHunter || rec.immuneToThrowers || gun.damage < 0) s += "\n";
  if (rec.birdHunter) s += "\n" + Trl::Get("tHuntBirds");
  if (rec.immuneToThrowers) s += "\n" + Trl::Get("tImmuneToThrowers");
  if (gun.damage < 0) s += "\n" + Trl::Get("t2xCash");
  return s;
}

std::string UnitText(const SetupSoldier& rec, int t) {
  std::string s;
  if (rec.decoy)
    s = Trl::Get("tBuyDecoy") + "\n" + Trl::Get("tHP") + " " + std::to_string(rec.GetHP());
  else if (rec.commander != CommanderType::none)
    s = Trl::Get("tuCommander" + std::to_string(t - 23) + "Short");
  else if (rec.hero)
    s = Trl::Get("tuHero" + std::to_string(t - 27) + "Short");
  else if (rec.sentryGun)
    s = SentryGunText(rec, t);
  else
    s = SoldierText(rec);
  return s + "\n\n" + Trl::Get("tCost") + ": " + Format::Cash(rec.price);
}

std::string Percent(float mul) { return std::to_string(Trunc(mul * 100)) + "%"; }

std::string UpgradeText(const Soldier& s) {
  int l = s.level;
  std::string price = Format::Cash(s.GetUpgradePrice());
  if (int pc = s.GetUpgradePriceMul(); pc < 100)
    price = Format::Cash(s.GetUpgradeFullPrice()) + " - " + std::to_string(100 - pc) +
            "% = " + Format::Cash(s.GetUpgradePrice());
  return Trl::Get("tUpgradeAcc") + "\n" + Trl::Get("tHP") + " " + Percent(Soldier::GetHPMul(l)) +
         "  ->  " + Percent(Soldier::GetHPMul(l + 1)) + "\n" + Trl::Get("tDamage") + " " +
         Percent(Soldier::GetDamageMul(l)) + "  ->  " + Percent(Soldier::GetDamageMul(l + 1)) +
         "\n" + Trl::Get("tRatio") + " " + Percent(2 - Soldier::GetRatioMul(l)) + "  ->  " +
         Percent(2 - Soldier::GetRatioMul(l + 1)) + "\n" + Trl::Get("tCost") + ": " + price;
}

bool RefusedInTutorial(std::string_view act) {
  for (std::string_view a : {"tUpgradeAcc", "tUpgradeSpot", "tUpgradeSpot2", "tUpgradeSpotProtect",
                             "tAmmoBoxQuestion", "tSellSoldier"})
    if (act == a) return true;
  return false;
}

// Spends one stored consumable; false when none is left.
bool SpendStored(const char* key) {
  int n = SaveWrapper::GetInt(key);
  if (n <= 0) return false;
  SaveWrapper::SetInt(key, n - 1);
  SaveWrapper::SetInt(SaveKeys::OtherSaveChanges,
                      SaveWrapper::GetInt(SaveKeys::OtherSaveChanges) + 1);
  SaveWrapper::Save();
  return true;
}
}  // namespace

// The unit type a confirm action buys ("s" + n buys type n - 1), or -1.
int TeamManager::PurchaseType(const std::string& act) const {
  for (size_t n = 1; n <= setupSoldier.size(); ++n)
    if (act == "s" + std::to_string(n)) return static_cast<int>(n) - 1;
  return -1;
}

void TeamManager::SpawnMember(int i) { StartConfirmWindow("s" + std::to_string(i)); }

void TeamManager::BuyAmmo() {
  CloseSpawnMenu();
  StartConfirmWindow("tAmmoBoxQuestion");
}

void TeamManager::SlotP() {
  CloseSpawnMenu();
  StartConfirmWindow("tUpgradeSpotProtect");
}

void TeamManager::SlotU1() {
  CloseSpawnMenu();
  StartConfirmWindow("tUpgradeSpot");
}

void TeamManager::SlotU2() {
  CloseSpawnMenu();
  StartConfirmWindow("tUpgradeSpot2");
}

void TeamManager::SlotU3() {
  CloseSpawnMenu();
  StartConfirmWindow("tUpgradeSpot3");
}

void TeamManager::UpgradeMember() { StartConfirmWindow("tUpgradeAcc"); }
void TeamManager::SellMember() { StartConfirmWindow("tSellSoldier"); }
void TeamManager::BuyDrone() { StartConfirmWindow("tBuyDrone"); }
void TeamManager::ExitGame() { StartConfirmWindow("tAbortMission"); }
void TeamManager::ButtonYes() { ProcessConfirmAction(); }
void TeamManager::ButtonNo() { CloseConfirmWindow(); }
void TeamManager::SaveSettings() { MUI_data::Save(); }

void TeamManager::StartConfirmWindow(const std::string& act) {
  if (IsTutorial() && RefusedInTutorial(act)) return;
  auto refuse = [this] {
    SFXPlay(sfxNoCash);
    return false;
  };
  auto affordable = [&](int price) { return cash + debet >= price || refuse(); };
  int type = PurchaseType(act);
  if (type >= 0 && !affordable(setupSoldier[static_cast<size_t>(type)].price)) return;
  if (act == "tAmmoBoxQuestion") {
    if (RewardManager::alive || !affordable(ammoBoxPrice)) return;
  } else if (act == "tUpgradeSpot") {
    if (!affordable(spotUpgradePrice)) return;
  } else if (act == "tUpgradeSpot2") {
    if (!affordable(spotUpgrade2Price)) return;
  } else if (act == "tUpgradeSpot3") {
    if (!affordable(spotUpgrade3Price)) return;
  } else if (act == "tUpgradeSpotProtect") {
    if (!affordable(spotUpgradeProtectPrice)) return;
  } else if (act == "tBuyDrone") {
    if (!affordable(dronePrice)) return;
  } else if (act == "tBulldozerQuestion") {
    if (!affordable(BulldozerPrice())) return;
  } else if (act == "tAPCQuestion") {
    if (!affordable(APCPrice())) return;
  } else if (act == "tUpgradeAcc") {
    if (!HaveCashForUpgrade() && !refuse()) return;
  } else if (act == "tAbortMission") {
    CloseSpawnMenu();
  }
  confirmAction = act;
  if (!MUI_data::Get(confirmActions) && act != "tAbortMission") {
    ProcessConfirmAction();
    return;
  }
  Show(confirmWindow, true);
  std::string text;
  bool keepText = false;
  if (type >= 0) {
    text = UnitText(setupSoldier[static_cast<size_t>(type)], type);
  } else if (act == "tBuyDrone") {
    text = Trl::Get("tBuyDrone") + "\n\n" + Trl::Get("tCost") + ": " + Format::Cash(dronePrice);
  } else if (act == "tUpgradeAcc") {
    if (Soldier* s = soldierScript.Get(); s && activeMember)
      text = UpgradeText(*s);
    else if (SentryGun* g = sentryGunScript.Get(); g && activeMember)
      text = Trl::Get("tSentryGunAutoAimQuestion") + "\n" + Trl::Get("tCost") + ": " +
             Format::Cash(g->GetUpgradePrice());
    else
      keepText = true;
  } else if (act == "tBulldozerQuestion" || act == "tAPCQuestion") {
    int price = act == "tAPCQuestion" ? APCPrice() : BulldozerPrice();
    text = Trl::Get(act) + "\n" + Trl::Get("tCost") + ": " + Format::Cash(price);
  } else if (act == "tSellSoldier") {
    GameObject* unit = activeMember.Get();
    Soldier* s = unit ? soldierScript.Get() : nullptr;
    SentryGun* g = unit ? sentryGunScript.Get() : nullptr;
    if (!unit) {
      Show(confirmWindow, false);
      return;
    }
    if (s && !s->IsDecoy()) {
      sellPrice = s->GetSellPrice();
      text = Trl::Get("tSellSoldier") + "  " + Format::Cash(sellPrice);
    } else if (g) {
      sellPrice = g->GetSellPrice();
      text = Trl::Get("tSellSentryGun") + "  " + Format::Cash(sellPrice);
    } else if (s) {
      sellPrice = 0;
      text = Trl::Get("tSellDecoy");
    } else {
      sellPrice = 0;
      text = Trl::Get("tSellSoldier");
    }
  } else if (act == "tUpgradeSpot2" || act == "tUpgradeSpot3") {
    text = Trl::Get("tUpgradeSpot");
  } else {
    text = Trl::Get(act);
  }
  if (!keepText) SetConfirmText(text);
  Time::SetTimeScale(0);
  Print();
}

void TeamManager::SetConfirmText(const std::string& text) {
  GameObject* w = confirmWindow.Get();
  TextMesh* tm = w ? w->GetComponentInChildren<TextMesh>(true) : nullptr;
  if (!tm) return;
  tm->text = text;
  tm->gameObject()->SendMessage("TextChanged", {}, SendMessageOptions::DontRequireReceiver);
}

// Sends the living unit on the selected spot "SetSpot" again, so that it takes up the
// spot's new level or protection.
void TeamManager::RefreshUnitOnSpot() {
  GameObject* spot = activeSpot.Get();
  if (GameObject* u = GetSoldierOnSpot(spot))
    BattleMessages::Send(u, BattleMessages::SetSpot, spot);
}

void TeamManager::ProcessConfirmAction() {
  Show(confirmWindow, false);
  Time::SetTimeScale(timeScale);
  Print();
  const std::string act = confirmAction;
  if (int type = PurchaseType(act); type >= 0) {
    const SetupSoldier& rec = setupSoldier[static_cast<size_t>(type)];
    GameObject* spot = activeSpot.Get();
    Vector3 pos = spot ? spot->transform()->position() : Vector3();
    if (rec.sentryGun)
      SpawnSentryGun(type, pos, false, 0);
    else
      SpawnSoldier(type, pos, false, 0);
    confirmAction.clear();
    bool unlocked = static_cast<size_t>(type) < sButtonAvailable.size() &&
                    sButtonAvailable[static_cast<size_t>(type)];
    if (anyUnitIsActive && !unlocked) {
      anyUnitIsActive = false;
      ActivateRectruitButtons();
      UpdateAnyUnitUI();
    }
    return;
  }
  auto pay = [this](int price) {
    cash -= price;
    Print();
  };
  GameObject* spot = activeSpot.Get();
  if (act == "tAmmoBoxQuestion") {
    if (RewardManager* box = ammoBox.Get(); box && spot && box->SpawnBox(spot))
      StartCoroutine(SpawnAmmoBox());
  } else if (act == "tUpgradeSpot" || act == "tUpgradeSpot2" || act == "tUpgradeSpot3") {
    BattleMessages::Send(spot, BattleMessages::Upgrade);
    if (act == "tUpgradeSpot") {
      pay(spotUpgradePrice);
      Show(upgradeSpotButton, false);
      if (spotUpgradeLevel >= 2) Show(upgradeSpot2Button, true);
    } else if (act == "tUpgradeSpot2") {
      pay(spotUpgrade2Price);
      Show(upgradeSpot2Button, false);
      if (spotUpgradeLevel >= 3) Show(upgradeSpot3Button, true);
    } else {
      pay(spotUpgrade3Price);
      Show(upgradeSpot3Button, false);
    }
    RefreshUnitOnSpot();
  } else if (act == "tUpgradeSpotProtect") {
    BattleMessages::Send(spot, BattleMessages::Protect);
    pay(spotUpgradeProtectPrice);
    Show(upgradeSpotProtectButton, false);
    RefreshUnitOnSpot();
  } else if (act == "tUpgradeAcc") {
    Upgrade();
  } else if (act == "tSellSoldier") {
    SellSoldier();
  } else if (act == "tBuyDrone") {
    SpawnDrone(false);
  } else if (act == "tBulldozerQuestion") {
    ActivateBulldozer();
  } else if (act == "tAPCQuestion") {
    ActivateAPC();
  } else if (act == "tAbortMission") {
    BattleMessages::Send(scripts.Get(), BattleMessages::EndGame);
  }
  confirmAction.clear();
}

void TeamManager::CloseConfirmWindow() {
  if (!SpawnMenuOpen()) {
    Time::SetTimeScale(timeScale);
    Print();
  }
  Show(confirmWindow, false);
}

void TeamManager::ClearInterface() {
  if (IsShown(confirmWindow)) {
    Log::Info("xxxx close");
    CloseConfirmWindow();
  }
  if (SpawnMenuOpen()) OpenCloseSpawnMenuButtons();
}

Task TeamManager::SpawnAmmoBox() {
  cash -= ammoBoxPrice;
  Print();
  Show(ammoBoxButton, false);
  co_await NextFrame();
  co_await NextFrame();
  if (!RewardManager::alive) Show(ammoBoxButton, true);
}

void TeamManager::GrenadeOn(int g) {
  if (g == grenade) {
    GrenadeOff();
    return;
  }
  if (GameObject* hint = grenadeTutorialText.Get()) hint->SetActive(false);
  CloseSpawnMenu();
  grenade = g;
  Print();
  if (g < airstrikeMode) {
    GameObject* unit = activeMember.Get();
    if (GameObject* ring = grenadeRangeMax.Get(); ring && unit) {
      ring->SetActive(true);
      ring->transform()->SetPosition(unit->transform()->position() + Vector3(0, 0.1f, 0));
      ring->transform()->localScale = Vector3(2 * gRangeMax, 2 * gRangeMax, 2 * gRangeMax);
    }
  }
  if (g <= airstrikeMode)
    for (size_t i = 0; i < member.size(); ++i)
      if (GameObject* go = LivingMember(i))
        BattleMessages::Send(go, BattleMessages::GrenadeRange, true);
}

void TeamManager::GrenadeOff() {
  grenade = 0;
  Print();
  if (GameObject* ring = grenadeRangeMax.Get()) ring->SetActive(false);
  for (size_t i = 0; i < member.size(); ++i)
    if (GameObject* go = LivingMember(i))
      BattleMessages::Send(go, BattleMessages::GrenadeRange, false);
}

void TeamManager::StartAirstrike() {
  if (cash + debet >= airstrikePrice && !IsTutorial()) GrenadeOn(airstrikeMode);
}

void TeamManager::MoveSpot() {
  if (cash + debet >= moveSpotPrice) {
    GrenadeOn(spotMoveMode);
    moveSpotResultText.clear();
  }
}

bool TeamManager::CheckGrenadeRanges(Vector3 t, bool airstrike) const {
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    const Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (!s || s->IsDecoy()) continue;
    if ((go->transform()->position() - t).sqrMagnitude() < gRangeMin * gRangeMin) return false;
  }
  if (airstrike) return true;
  GameObject* thrower = activeMember.Get();
  return !thrower || (thrower->transform()->position() - t).magnitude() <= gRangeMax;
}

void TeamManager::CommandGrenade(Vector3 t) {
  int mode = grenade;
  GrenadeOff();
  // The game runs on between the button and the tap, and cash may have been spent in
  // between: each target tap tests the price again.
  auto affordable = [this](int price) {
    if (cash + debet >= price) return true;
    SFXPlay(sfxNoCash);
    return false;
  };
  if (mode == airstrikeMode) {
    if (CheckGrenadeRanges(t, true) && affordable(airstrikePrice)) StartCoroutine(DoAirstrake(t));
    return;
  }
  if (mode == spotMoveMode) {
    if (!CheckSlotPlacement(t)) {
      GrenadeOn(spotMoveMode);
      return;
    }
    GameObject* spot = activeSpot.Get();
    if (!spot || !affordable(moveSpotPrice)) return;
    cash -= moveSpotPrice;
    Print();
    Vector3 to = moveSpotPoint + Vector3(0, 0.2f, 0);
    if (Spot* s = spot->GetComponent<Spot>())
      s->Move(to);
    else
      spot->transform()->SetPosition(to);
    SelectSpot(spot);
    return;
  }
  static const std::array<const BattleMessage*, 5> throws = {
      &BattleMessages::ThrowGrenade, &BattleMessages::ThrowMolotov, &BattleMessages::ThrowDynamite,
      &BattleMessages::ThrowAcidGrenade, &BattleMessages::ThrowFreezeGrenade};
  GameObject* unit = activeMember.Get();
  if (mode < 1 || mode > 5 || !unit || !CheckGrenadeRanges(t, false)) return;
  if (GameObject* hint = grenadeTutorialText.Get()) hint->SetActive(false);
  PlayGrenade();
  BattleMessages::Send(unit, *throws[static_cast<size_t>(mode - 1)], t);
}

bool TeamManager::IsPointAvailable(Soldier* s, Vector3 pos) {
  NavMeshAgent* agent = s ? s->GetAgent() : nullptr;
  NavMeshPath path;
  bool ok = agent && agent->CalculatePath(pos, path) &&
            path.status == NavMeshPathStatus::PathComplete && !path.corners.empty();
  if (ok) {
    Vector3 end = path.corners.back();
    float dx = end.x - pos.x, dz = end.z - pos.z;
    ok = dx * dx + dz * dz <= 0.1f;
    if (ok) moveSpotPoint = end;
  }
  if (!ok) moveSpotResultText = Trl::Get("tMoveSpotErrorWrongPlace");
  return ok;
}

bool TeamManager::CheckSlotPlacement(Vector3 pos) {
  GameObject* nearest = GetNearestMemeber(pos);
  Soldier* s = nearest ? nearest->GetComponent<Soldier>() : nullptr;
  if (!s || !IsPointAvailable(s, pos)) return false;
  for (GameObject* spot : GameObject::FindGameObjectsWithTag("Spot"))
    if ((spot->transform()->position() - pos).sqrMagnitude() < 4) {
      moveSpotResultText = Trl::Get("tMoveSpotErrorTooClose");
      return false;
    }
  moveSpotResultText.clear();
  return true;
}

Task TeamManager::DoAirstrake(Vector3 t) {
  cash -= airstrikePrice;
  Print();
  SFXPlay(sfxAirstike);
  Ref<GameObject> registry = gameObject();
  for (int i = 0; i < airstrikeBombs; ++i) {
    if (airstrikeBomb) {
      GameObject* bomb =
          Instantiate(*airstrikeBomb, Vector3(t.x - 70, t.y, t.z), Quaternion::identity());
      float a = Random::Range(-5.0f, 5.0f);
      float b = Random::Range(-5.0f, 5.0f);
      BattleMessages::Send(bomb, BattleMessages::SetTarget, Vector3(t.x + a, t.y, t.z + b));
      BattleMessages::Send(bomb, BattleMessages::SetMonsterScript, registry.Get());
    }
    co_await WaitForSeconds(Random::Range(0.2f, 0.6f));
  }
}

void TeamManager::OnActivateShield() {
  if (!SpendStored(SaveKeys::Shield)) return;
  shieldIsActive = true;
  UpdateShieldUI();
}

void TeamManager::OnActivateAnyUnit() {
  if (!SpendStored(SaveKeys::AnyUnit)) return;
  anyUnitIsActive = true;
  ActivateRectruitButtons();
  UpdateAnyUnitUI();
}
