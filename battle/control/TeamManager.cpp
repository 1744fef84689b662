// The battle controller's roster and money: cash and the credit line, kill bounties,
// placing, selling, upgrading, healing and removing units, drones and vehicles.
#include "battle/control/TeamManager.h"

#include <cmath>
#include <cstdint>

#include "battle/enemies/BattleMessages.h"
#include "battle/units/APC.h"
#include "battle/units/Bulldozer.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Template.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/UpgradeEffects.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

using namespace engine;

namespace {
// Banked sums are added in 64 bits and kept within what the store holds.
int SaturatedSum(int a, int b) { return Num::SaturateToInt(static_cast<int64_t>(a) + b); }

// Kill and boss bounties fall with the cash in hand: above 25000, above 17000, above 8000,
// 2000 to 8000, below 2000.
int CashBand(int cash) {
  // Tested from the top down, so each line needs only its lower bound. A limit belongs to the band
  // below it: exactly 25000 gives 1, 17000 gives 2 and 8000 gives 3. At the bottom 2000 still
  // gives 3 and 1999 gives 4.
  if (cash > 25000) return 0;
  if (cash > 17000) return 1;
  if (cash > 8000) return 2;
  if (cash < 2000) return 4;
  return 3;
}
}  // namespace

// Lets loops over the roster skip a slot with a single null test. An object comes back only when
// the index fits both lists, the slot is flagged alive and the object is not already being
// destroyed.
GameObject* TeamManager::LivingMember(size_t i) const {
  if (i >= member.size() || i >= aliveMember.size() || !aliveMember[i]) return nullptr;
  GameObject* go = member[i].Get();
  return go && !go->IsDestroying() ? go : nullptr;
}

TeamManager::Clip TeamManager::RandomClip(const Clips& list) {
  // An empty list gives a null clip instead of a draw from nothing.
  return list.empty() ? nullptr : Random::Element(list);
}

void TeamManager::Show(const Obj& o, bool on) {
  if (GameObject* g = o.Get()) g->SetActive(on);
}

bool TeamManager::IsShown(const Obj& o) {
  GameObject* g = o.Get();
  return g && g->activeInHierarchy();
}

// The code here that changes cash calls Print right after it; new code that changes cash has to
// keep to that pair.
void TeamManager::AddCash(int i) {
  cash += i;
  Print();
}

// Works out the bounty of a common kill without crediting it; the result may have a fraction. With
// 5000 in hand the band is 3 and the base 18 - 2 * 5 = 8; with 10000 the band is 2 and the base 3.
// The 0 in the table stands at band 3, where the formula is used instead, so it is not read.
float TeamManager::GetCashZombie() const {
  static constexpr int byBand[] = {1, 2, 3, 0, 15};
  int band = CashBand(cash);
  // From 2000 to 8000: 14 at 2000-2999 down to 4 at 7000-7999 and 2 at exactly 8000.
  float b = static_cast<float>(band == 3 ? 18 - 2 * (cash / 1000) : byBand[band]);
  b = b * zombieCashMul * static_cast<float>(MissionManager::GetZombieCashMul());
  // Added after both multipliers, so it is not scaled: even a multiplier of 0 leaves a bounty of 1
  // at this difficulty.
  if (MissionManager::difficulty == 3) b += 1;
  return b;
}

void TeamManager::AddCashZombie() {
  float b = GetCashZombie();
  // When nothing is earned, the fraction carried from earlier kills stays in rest untouched.
  if (b <= 0) return;
  // The fraction of a bounty, at two decimals, is carried to the next kill.
  float v = b + rest;
  // Splits off the part below one. With b = 2.5 and rest = 0.75, v is 3.25, f becomes 0.25 and
  // cash gains 3.
  float f = std::fmod(v * 100.0f, 100.0f) / 100.0f;
  rest = f;
  cash = static_cast<int>((v - f) + static_cast<float>(cash));
  Print();
}

// Shares the cash bands of the common kill but has its own table, whose highest bounty, 1000, lies
// at band 3 (2000 to 8000) and not with the poorest player.
void TeamManager::AddCashZombieBoss() {
  static constexpr int byBand[] = {200, 400, 500, 1000, 800};
  int base = byBand[CashBand(cash)];
  // An integer division, exact for each entry of the table: 200 becomes 10 and 1000 becomes 50.
  if (MissionManager::difficulty == 4) base /= 20;
  float amount = zombieCashMul * static_cast<float>(base) *
                 static_cast<float>(MissionManager::GetZombieCashMul());
  if (amount > 0) {
    // Unlike in AddCashZombie, a fraction is dropped and not carried: 37.5 on top of 10000 gives
    // 10037.
    cash = static_cast<int>(amount + static_cast<float>(cash));
    Print();
  }
}

// Finds the nearest living soldier; sentry guns are passed over because they have no Soldier. The
// result is nullptr while spawned is false. The search starts from 90000, the square of 300, so a
// soldier 300 units away or farther is not found.
GameObject* TeamManager::GetNearestMemeber(Vector3 pos) const {
  if (!spawned) return nullptr;
  // The best distance is kept as an int, so near ties go to the earlier slot.
  int best = 90000;
  GameObject* nearest = nullptr;
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    if (!go || !go->GetComponent<Soldier>()) continue;
    float d = (go->transform()->position() - pos).sqrMagnitude();
    if (d < static_cast<float>(best)) {
      nearest = go;
      // After a squared distance of 10.7 best is 10, so a later soldier at 10.3 does not replace
      // the first one.
      best = static_cast<int>(d);
    }
  }
  return nearest;
}

// Deals area damage to living soldiers strictly inside the range; sentry guns are skipped. Each
// soldier is handed the same amount whatever its distance, packed as the fourth component behind
// the centre of the blast. An active shield halves it in floating point, so 15 becomes 7.5.
void TeamManager::Hit(Vector3 pos, float range, int damage) {
  if (!spawned) return;
  float w = static_cast<float>(damage);
  if (shieldIsActive) w *= 0.5f;
  // A soldier may die and leave the roster inside the call: each slot is read anew.
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    if (!go) continue;
    Soldier* s = go->GetComponent<Soldier>();
    if (!s) continue;
    if ((go->transform()->position() - pos).sqrMagnitude() < range * range)
      s->Hit(Vector4(pos.x, pos.y, pos.z, w));
  }
}

int TeamManager::GetMemberIndex(const GameObject* go) const {
  // Emptied slots hold null, so without this test a null argument would match the first of them.
  if (!go) return -1;
  for (size_t i = 0; i < member.size(); ++i)
    if (member[i].Get() == go) return static_cast<int>(i);
  return -1;
}

// Takes a unit off the roster but does not destroy the object. The slot is emptied at once, so a
// second call for the same unit finds no index and cannot lower memberCount twice.
void TeamManager::RemoveMember(GameObject* go) {
  int i = GetMemberIndex(go);
  if (i < 0) return;
  --memberCount;
  aliveMember[static_cast<size_t>(i)] = false;
  member[static_cast<size_t>(i)] = nullptr;
  // The selection must not go on pointing at a unit that has left the roster.
  if (activeMember.Get() == go) ActivateMember(nullptr);
  Soldier* s = go->GetComponent<Soldier>();
  // A decoy leaves without the sound, and so does a unit that has no Soldier, such as a sentry
  // gun.
  if (s && !s->IsDecoy()) PlayManDown();
}

// Counts the alive flags alone, sentry guns included, and does not look at the objects.
// SoldiersCount asks for a living object with a Soldier, so the two differ as soon as a sentry gun
// is placed.
int TeamManager::TeamCount() const {
  int n = 0;
  for (bool alive : aliveMember)
    if (alive) ++n;
  return n;
}

int TeamManager::SoldiersCount() const {
  // The escort mission is lost as soon as the escort unit is.
  if (MissionManager::difficulty == 3) return HasSoldierOfType(18) ? 1 : 0;
  // In the other missions sentry guns do not count, so a field held by sentry guns alone gives 0.
  int n = 0;
  for (size_t i = 0; i < member.size(); ++i)
    if (GameObject* go = LivingMember(i); go && go->GetComponent<Soldier>()) ++n;
  return n;
}

// Looks at living members only, so a soldier that is being destroyed no longer counts for its
// type.
bool TeamManager::HasSoldierOfType(int t) const {
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    Soldier* s = go ? go->GetComponent<Soldier>() : nullptr;
    if (s && s->GetSoldierType() == t) return true;
  }
  return false;
}

// Finds a unit by the spot it refers to, not by its position, and answers for sentry guns as well
// as soldiers. RewardManager relies on this to keep the supply box off a spot that holds either
// kind.
GameObject* TeamManager::GetSoldierOnSpot(const GameObject* spot) const {
  if (!spot) return nullptr;
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    if (!go) continue;
    if (Soldier* s = go->GetComponent<Soldier>(); s && s->spot.Get() == spot) return go;
    if (SentryGun* g = go->GetComponent<SentryGun>(); g && g->spot.Get() == spot) return go;
  }
  return nullptr;
}

// Gives the first living member in slot order that is inside the range, which need not be the
// nearest, and accepts any kind of unit. A unit at exactly the range is outside.
GameObject* TeamManager::GetSoldierAround(Vector3 pos, float range) const {
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = LivingMember(i);
    if (go && (go->transform()->position() - pos).sqrMagnitude() < range * range) return go;
  }
  return nullptr;
}

// Judges a slot by its object and not by aliveMember. SellSoldier leaves the sold unit's reference
// in place, and the IsDestroying test makes that slot free at once. The length of member limits
// the roster; -1 means that no slot is free.
int TeamManager::FindEmptyIndex() const {
  for (size_t i = 0; i < member.size(); ++i) {
    GameObject* go = member[i].Get();
    if (!go || go->IsDestroying()) return static_cast<int>(i);
  }
  return -1;
}

// The payment step shared by SpawnSoldier and SpawnSentryGun, which they skip on a load. Lack of
// money is tested first and has its own sound, even when there is no slot either; a missing slot
// or template fails silently. On success the placement menus close, and for a sentry gun the ammo
// box button goes too.
bool TeamManager::ChargePlacement(int price, bool placeable, bool sentry) {
  if (cash + debet < price) {
    SFXPlay(sfxNoCash);
    return false;
  }
  // The slot is found before anything is charged: money is never taken for a unit that
  // cannot be placed.
  if (!placeable) return false;
  // The credit line lets cash fall below zero: with cash 50, debet 100 and a price of 120, the
  // test above passes at 150 and cash becomes -70.
  cash -= price;
  Print();
  Show(spawnMenu, false);
  Show(spawnMenuButtons, false);
  Show(moveSpotButton, false);
  if (sentry) Show(ammoBoxButton, false);
  return true;
}

// The last step of both placements. The caller must have stored the object in its slot already,
// because the flag set here makes LivingMember hand that slot out. memberCount rises here and
// falls in RemoveMember or SellSoldier; Spawner releases nothing while it is 0.
void TeamManager::EnterRoster(GameObject* go, int slot, bool fromLoad) {
  aliveMember[static_cast<size_t>(slot)] = true;
  spawned = true;
  ++memberCount;
  UpdateInfo();
  ActivateMember(go);
  // Units restored on a load arrive without the sound, and so does the one from Spawn_TV_Man.
  if (!fromLoad) PlayAvailable();
}

// Places a soldier of the given type. A bought one has to pass ChargePlacement; with fromLoad set
// nothing is charged, and a missing slot or template just ends the call. activeSpot has to be set
// beforehand, since it is sent to the unit as its spot, separately from pos.
void TeamManager::SpawnSoldier(int soldierType, Vector3 pos, bool fromLoad, int ilevel) {
  if (soldierType < 0 || soldierType >= static_cast<int>(setupSoldier.size())) {
    Log::Error("TeamManager: no unit type " + std::to_string(soldierType));
    return;
  }
  const ::SetupSoldier& rec = setupSoldier[static_cast<size_t>(soldierType)];
  int slot = FindEmptyIndex();
  bool placeable = slot >= 0 && soldierPrefab;
  if (!fromLoad && !ChargePlacement(rec.price, placeable, false)) return;
  if (!placeable) return;
  GameObject* go = Instantiate(*soldierPrefab, pos, Quaternion::identity());
  if (!go) return;
  member[static_cast<size_t>(slot)] = go;
  // The type, level and record go in before the messages below, so the unit is set up by the time
  // it is selected and given its spot.
  if (Soldier* s = go->GetComponent<Soldier>()) s->SetupSoldier(soldierType, ilevel, rec);
  using namespace BattleMessages;
  Send(go, SetSoldierMenu, soldierMenu.Get());
  Send(go, SetSoldierText, soldierText ? soldierText->gameObject() : nullptr);
  Send(go, SetSoldierTextData, soldierTextData ? soldierTextData->gameObject() : nullptr);
  Send(go, Select, true);
  Send(go, SetSpot, activeSpot.Get());
  EnterRoster(go, slot, fromLoad);
  // Sent after EnterRoster, when the unit has its slot, its spot and the selection.
  Send(go, PrintStats);
  Print();
  ShowUpgradeSpotButtons();
}

// An unknown type costs 0, which looks the same as a free gun; SpawnSentryGun therefore tests the
// range itself before it asks.
int TeamManager::GetSentryGunPrice(int type) const {
  if (type < 0 || type >= static_cast<int>(setupSoldier.size())) return 0;
  return setupSoldier[static_cast<size_t>(type)].price;
}

// Takes the same course as SpawnSoldier, with some differences: each type brings its own template,
// and the unit learns its angle, type and price through messages and not through SetupSoldier. The
// order is kept: slot, payment, copy, messages, roster.
void TeamManager::SpawnSentryGun(int type, Vector3 pos, bool fromLoad, float angle) {
  if (type < 0 || type >= static_cast<int>(setupSoldier.size())) {
    Log::Error("TeamManager: no unit type " + std::to_string(type));
    return;
  }
  const std::shared_ptr<Template>& prefab = setupSoldier[static_cast<size_t>(type)].sentryGunPrefab;
  int price = GetSentryGunPrice(type);
  int slot = FindEmptyIndex();
  bool placeable = slot >= 0 && prefab;
  if (!fromLoad && !ChargePlacement(price, placeable, true)) return;
  if (!placeable) return;
  GameObject* go = Instantiate(*prefab, pos, Quaternion::identity());
  if (!go) return;
  member[static_cast<size_t>(slot)] = go;
  using namespace BattleMessages;
  Send(go, SetSoldierText, soldierText ? soldierText->gameObject() : nullptr);
  Send(go, SetSoldierTextData, soldierTextData ? soldierTextData->gameObject() : nullptr);
  Send(go, SetSoldierMenu, soldierMenu.Get());
  Send(go, Select, true);
  Send(go, SetSpot, activeSpot.Get());
  Send(go, SetAngle, angle);
  Send(go, SetGunType, type);
  // Sent on a load too, so the gun knows its price even when nothing was charged.
  Send(go, SetPrice, price);
  EnterRoster(go, slot, fromLoad);
  Print();
  ShowUpgradeSpotButtons();
}

// Drones stay outside the roster: they take no slot and do not raise memberCount, only droneNum.
// The price is taken without comparing it with cash, so whether the player can pay is for the
// caller to settle. A drone from a saved game is free.
void TeamManager::SpawnDrone(bool fromSavegame) {
  auto drone = Template::LoadAsset("Drone");
  if (!drone) return;
  GameObject* go = Instantiate(*drone, Vector3(0, 4, 0), Quaternion::identity());
  if (!go) return;
  // Each drone flies 1.5 higher than the one before.
  BattleMessages::Send(go, BattleMessages::InitDrone, 4 + 1.5f * static_cast<float>(droneNum));
  // Raised after the height was sent, so the first drone gets 4, the second 5.5 and the third 7.
  ++droneNum;
  if (droneNum >= maxDroneNum)
    if (GameObject* b = droneButton.Get()) b->SetActive(false);
  if (!fromSavegame) {
    cash -= dronePrice;
    Print();
  }
}

// Brings in the unit of type 18, the one SoldiersCount looks for at difficulty 3. It goes on the
// spot that the tag search returns; in a scene without spots nothing happens.
void TeamManager::Spawn_TV_Man() {
  GameObject* spot = GameObject::FindWithTag("Spot");
  if (!spot) return;
  // SpawnSoldier hands activeSpot to the unit, so it is set before the call. The true passed there
  // makes the unit free and its arrival silent.
  activeSpot = spot;
  if (GameObject* marker = spotSelect.Get())
    marker->transform()->SetPosition(spot->transform()->position());
  SpawnSoldier(18, spot->transform()->position(), true, 0);
  CenterCameraOnSoldier();
}

// Adds c to the cash, which may be negative as well, and restarts the living soldiers in slot
// order. Sentry guns are left as they are.
void TeamManager::Restart(int c) {
  cash += c;
  Print();
  for (size_t i = 0; i < member.size(); ++i)
    if (GameObject* go = LivingMember(i))
      if (Soldier* s = go->GetComponent<Soldier>()) s->Restart();
  Print();
}

// Sells the active unit, soldier or sentry gun, for the current sellPrice. It does the roster
// steps itself and does not go through RemoveMember, so no man-down sound is played.
void TeamManager::SellSoldier() {
  GameObject* go = activeMember.Get();
  if (!go) return;
  HideUpgradeSpotButtons();
  int i = GetMemberIndex(go);
  // A unit that is no longer on the roster brings no money.
  if (i < 0) return;
  cash += sellPrice;
  Print();
  --memberCount;
  aliveMember[static_cast<size_t>(i)] = false;
  // The unit gets this message before it is destroyed; Destroy comes last, once the selection has
  // let go of it.
  BattleMessages::Send(go, BattleMessages::Sell);
  ActivateMember(nullptr);
  Destroy(go);
}

// Answers the question of money alone. With no unit active the price is 0, and the -1 of a unit
// that cannot be upgraded passes whenever cash plus debet is at least -1; it is Upgrade that
// refuses a negative price.
bool TeamManager::HaveCashForUpgrade() const {
  int price = 0;
  if (Soldier* s = soldierScript.Get())
    price = s->GetUpgradePrice();
  else if (SentryGun* g = sentryGunScript.Get())
    price = g->GetUpgradePrice();
  return cash + debet >= price;
}

// An active soldier goes before a sentry gun, which is looked at only when there is no soldier.
// The price is read once, ahead of the upgrade, so the sum tested is also the sum charged even if
// the next level costs more.
void TeamManager::Upgrade() {
  Soldier* s = soldierScript.Get();
  SentryGun* g = s ? nullptr : sentryGunScript.Get();
  if (!s && !g) return;
  int price = s ? s->GetUpgradePrice() : g->GetUpgradePrice();
  // A unit that cannot be upgraded any further answers -1: nothing to buy.
  if (price < 0 || cash + debet < price) return;
  cash -= price;
  Print();
  if (s)
    s->Upgrade();
  else
    g->Upgrade();
  PlayUpgrade();
}

// Only an active soldier can be healed; with a sentry gun selected nothing is charged or played.
// The price is read before Heal, while the soldier is still in the state it is to be healed from.
void TeamManager::HealMember() {
  Soldier* s = soldierScript.Get();
  if (!s) return;
  int price = s->GetHealPrice();
  if (cash + debet < price) return;
  cash -= price;
  Print();
  s->Heal();
  SFXPlay(sfxMedic);
}

// Prices and permissions are asked of UpgradeEffects at each call and not stored here, so no copy
// can go stale.
int TeamManager::APCPrice() const { return UpgradeEffects::APCPrice(); }
int TeamManager::BulldozerPrice() const { return UpgradeEffects::BulldozerPrice(); }
bool TeamManager::CanOperateAPC() const { return UpgradeEffects::CanOperateAPC(); }
bool TeamManager::CanOperateBulldozer() const { return UpgradeEffects::CanOperateBulldozer(); }

// Tests neither the cash nor CanOperateAPC, so both are for the caller to settle first. Without a
// vehicle it returns before anything is charged.
void TeamManager::ActivateAPC() {
  APC* a = apc.Get();
  if (!a) return;
  a->ActivateAPC();
  cash -= APCPrice();
  Print();
}

// Keeps the order of ActivateAPC, with the same conditions left to the caller and the bulldozer's
// own price.
void TeamManager::ActivateBulldozer() {
  Bulldozer* b = bulldozer.Get();
  if (!b) return;
  b->ActivateBulldozer();
  cash -= BulldozerPrice();
  Print();
}

// Adds the cash of the battle to the stored total and keeps the best result of the mission. cash
// itself is not cleared, which DoubleReward depends on.
void TeamManager::Victory() {
  // The sum stops at the largest int and does not wrap: 2147483000 stored plus 5000 won is kept as
  // 2147483647.
  int banked = SaturatedSum(SaveWrapper::GetInt(SaveKeys::Cash), cash);
  SaveWrapper::SetInt(SaveKeys::Cash, banked);
  std::string best = SaveKeys::WithIndex(SaveKeys::Mission, MissionManager::mIndexD);
  // The key carries the mission index, so each mission has its own best. HasKey is asked first so
  // that a first result is stored whatever its size, even 0 or below; later ones must be higher.
  if (!SaveWrapper::HasKey(best) || SaveWrapper::GetInt(best) < cash)
    SaveWrapper::SetInt(best, cash);
  SaveWrapper::Save();
  Log::Info("Victory Cash = " + std::to_string(banked));
}

// Adds the same cash to the store once more. Called after Victory, a store of 1000 and 500 in hand
// give 1500 and then 2000. The mission's best result stays as Victory left it.
void TeamManager::DoubleReward() {
  int banked = SaturatedSum(SaveWrapper::GetInt(SaveKeys::Cash), cash);
  SaveWrapper::SetInt(SaveKeys::Cash, banked);
  SaveWrapper::Save();
  Log::Info("DoubleReward Cash = " + std::to_string(banked));
}

// Each string is the name under which a member is registered, apart from its C++ name: a member
// can be renamed freely, but a changed string no longer matches what refers to it. Running values
// such as cash, rest and droneNum are listed along with the settings. SpawnSoldier, SpawnSentryGun
// and SpawnDrone are not registered as messages, so they are reached by direct calls.
void TeamManager::Describe(TypeBuilder<TeamManager>& t) {
  t.Field("locked", &TeamManager::locked)
      .Field("availableAll", &TeamManager::availableAll)
      .Field("sfxAvailable", &TeamManager::sfxAvailable)
      .Field("sfxUpgrade", &TeamManager::sfxUpgrade)
      .Field("sfxReadySG", &TeamManager::sfxReadySG)
      .Field("sfxReady", &TeamManager::sfxReady)
      .Field("sfxYes", &TeamManager::sfxYes)
      .Field("sfxMedic", &TeamManager::sfxMedic)
      .Field("sfxNoCash", &TeamManager::sfxNoCash)
      .Field("sfxGrenade", &TeamManager::sfxGrenade)
      .Field("sfxManDown", &TeamManager::sfxManDown)
      .Field("sfxAirstike", &TeamManager::sfxAirstike)
      .Field("grenadeTutorialText", &TeamManager::grenadeTutorialText)
      .Field("cam", &TeamManager::cam)
      .Field("camUI", &TeamManager::camUI)
      .Field("setupSoldier", &TeamManager::setupSoldier)
      .Field("pCamera", &TeamManager::pCamera)
      .Field("emptyButton", &TeamManager::emptyButton)
      .Field("sbutton", &TeamManager::sbutton)
      .Field("grenadeRangeMax", &TeamManager::grenadeRangeMax)
      .Field("spotSelect", &TeamManager::spotSelect)
      .Field("UI_TeamSizeText", &TeamManager::UI_TeamSizeText)
      .Field("UI_Text", &TeamManager::UI_Text)
      .Field("UI_InfoText", &TeamManager::UI_InfoText)
      .Field("UI_InfoText_darken", &TeamManager::UI_InfoText_darken)
      .Field("soldierText", &TeamManager::soldierText)
      .Field("soldierTextData", &TeamManager::soldierTextData)
      .Field("UI", &TeamManager::UI)
      .Field("spawnMenu", &TeamManager::spawnMenu)
      .Field("spawnMenuButtons", &TeamManager::spawnMenuButtons)
      .Field("soldierMenu", &TeamManager::soldierMenu)
      .Field("sideMenu", &TeamManager::sideMenu)
      .Field("sellButton", &TeamManager::sellButton)
      .Field("healButton", &TeamManager::healButton)
      .Field("healButtonText", &TeamManager::healButtonText)
      .Field("scripts", &TeamManager::scripts)
      .Field("cash", &TeamManager::cash)
      .Field("moveSpotResultText", &TeamManager::moveSpotResultText)
      .Field("settingsWindows", &TeamManager::settingsWindows)
      .Field("keyboardCustomizationWindow", &TeamManager::keyboardCustomizationWindow)
      .Field("confirmWindow", &TeamManager::confirmWindow)
      .Field("confirmAction", &TeamManager::confirmAction)
      .Field("debet", &TeamManager::debet)
      .Field("gRangeMin", &TeamManager::gRangeMin)
      .Field("gRangeMax", &TeamManager::gRangeMax)
      .Field("survivor", &TeamManager::survivor)
      .Field("direction", &TeamManager::direction)
      .Field("zoom", &TeamManager::zoom)
      .Field("screenCenter", &TeamManager::screenCenter)
      .Field("grenade", &TeamManager::grenade)
      .Field("spawned", &TeamManager::spawned)
      .Field("dragSpeed", &TeamManager::dragSpeed)
      .Field("memberCount", &TeamManager::memberCount)
      .Field("wave", &TeamManager::wave)
      .Field("maxTeamSize", &TeamManager::maxTeamSize)
      .Field("zombieCashMul", &TeamManager::zombieCashMul)
      .Field("dronePrice", &TeamManager::dronePrice)
      .Field("airstrikePrice", &TeamManager::airstrikePrice)
      .Field("spotUpgradePrice", &TeamManager::spotUpgradePrice)
      .Field("spotUpgrade2Price", &TeamManager::spotUpgrade2Price)
      .Field("spotUpgrade3Price", &TeamManager::spotUpgrade3Price)
      .Field("spotUpgradeProtectPrice", &TeamManager::spotUpgradeProtectPrice)
      .Field("moveSpotPrice", &TeamManager::moveSpotPrice)
      .Field("ammoBoxPrice", &TeamManager::ammoBoxPrice)
      .Field("spotUpgradeLevel", &TeamManager::spotUpgradeLevel)
      .Field("spotUpgradeProtect", &TeamManager::spotUpgradeProtect)
      .Field("ammoBoxButton", &TeamManager::ammoBoxButton)
      .Field("upgradeSpotButton", &TeamManager::upgradeSpotButton)
      .Field("upgradeSpot2Button", &TeamManager::upgradeSpot2Button)
      .Field("upgradeSpot3Button", &TeamManager::upgradeSpot3Button)
      .Field("upgradeSpotProtectButton", &TeamManager::upgradeSpotProtectButton)
      .Field("moveSpotButton", &TeamManager::moveSpotButton)
      .Field("airstrikeButton", &TeamManager::airstrikeButton)
      .Field("droneButton", &TeamManager::droneButton)
      .Field("moveSpotAvailable", &TeamManager::moveSpotAvailable)
      .Field("maxMembers", &TeamManager::maxMembers)
      .Field("timeFrame", &TeamManager::timeFrame)
      .Field("timeItems", &TeamManager::timeItems)
      .Field("activateShieldLabel", &TeamManager::activateShieldLabel)
      .Field("activateShieldButton", &TeamManager::activateShieldButton)
      .Field("activateShieldButtonDisabled", &TeamManager::activateShieldButtonDisabled)
      .Field("activatedShieldText", &TeamManager::activatedShieldText)
      .Field("shieldCountText", &TeamManager::shieldCountText)
      .Field("activateAnyUnitButton", &TeamManager::activateAnyUnitButton)
      .Field("activateAnyUnitButtonDisabledOff", &TeamManager::activateAnyUnitButtonDisabledOff)
      .Field("activateAnyUnitButtonDisabled0", &TeamManager::activateAnyUnitButtonDisabled0)
      .Field("activateAnyUnitText", &TeamManager::activateAnyUnitText)
      .Field("anyUnitCountText", &TeamManager::anyUnitCountText)
      .Field("shieldIsActive", &TeamManager::shieldIsActive)
      .Field("anyUnitIsActive", &TeamManager::anyUnitIsActive)
      .Field("dontPlayReady", &TeamManager::dontPlayReady)
      .Field("maxDroneNum", &TeamManager::maxDroneNum)
      .Field("droneNum", &TeamManager::droneNum)
      .Field("createEmptyButtons", &TeamManager::createEmptyButtons)
      .Field("tutorialStep", &TeamManager::tutorialStep)
      .Field("rest", &TeamManager::rest)
      .Field("sellPrice", &TeamManager::sellPrice)
      .Field("bShowInfo", &TeamManager::bShowInfo)
      .Field("timeScale", &TeamManager::timeScale)
      .Field("timeScaleI", &TeamManager::timeScaleI)
      .Field("maxTimeScaleI", &TeamManager::maxTimeScaleI)
      .Field("focusPaused", &TeamManager::focusPaused)
      .Field("timeScaleBeforeFocus", &TeamManager::timeScaleBeforeFocus)
      .Field("airstrikeBomb", &TeamManager::airstrikeBomb)
      .Field("cameraMin", &TeamManager::cameraMin)
      .Field("cameraMax", &TeamManager::cameraMax)
      .Field("boundaries", &TeamManager::boundaries)
      .Field("gameStarted", &TeamManager::gameStarted)
      .Field("moveSpotPoint", &TeamManager::moveSpotPoint)
      .Message("Lock", &TeamManager::Lock)
      .Message("Unlock", &TeamManager::Unlock)
      .Message("AddCash", &TeamManager::AddCash)
      .Message("Restart", &TeamManager::Restart)
      .Message("SellSoldier", &TeamManager::SellSoldier)
      .Message("Upgrade", &TeamManager::Upgrade)
      .Message("HealMember", &TeamManager::HealMember)
      .Message("Spawn_TV_Man", &TeamManager::Spawn_TV_Man)
      // Buttons and windows of the HUD.
      .Message("SpawnMember", &TeamManager::SpawnMember)
      .Message("BuyAmmo", &TeamManager::BuyAmmo)
      .Message("SlotP", &TeamManager::SlotP)
      .Message("SlotU1", &TeamManager::SlotU1)
      .Message("SlotU2", &TeamManager::SlotU2)
      .Message("SlotU3", &TeamManager::SlotU3)
      .Message("UpgradeMember", &TeamManager::UpgradeMember)
      .Message("SellMember", &TeamManager::SellMember)
      .Message("BuyDrone", &TeamManager::BuyDrone)
      .Message("ExitGame", &TeamManager::ExitGame)
      .Message("ButtonYes", &TeamManager::ButtonYes)
      .Message("ButtonNo", &TeamManager::ButtonNo)
      .Message("GrenadeOn", &TeamManager::GrenadeOn)
      .Message("GrenadeOff", &TeamManager::GrenadeOff)
      .Message("StartAirstrike", &TeamManager::StartAirstrike)
      .Message("MoveSpot", &TeamManager::MoveSpot)
      .Message("SaveSettings", &TeamManager::SaveSettings)
      .Message("OnActivateShield", &TeamManager::OnActivateShield)
      .Message("OnActivateAnyUnit", &TeamManager::OnActivateAnyUnit)
      .Message("OpenCloseSpawnMenuButtons", &TeamManager::OpenCloseSpawnMenuButtons)
      .Message("ChangeTimeScale", &TeamManager::ChangeTimeScale)
      .Message("SetTime", &TeamManager::SetTime)
      .Message("TimePause", &TeamManager::TimePause)
      .Message("TimePlay", &TeamManager::TimePlay)
      .Message("ResetTimeScale", &TeamManager::ResetTimeScale)
      .Message("StopTime", &TeamManager::StopTime)
      .Message("RestoreTime", &TeamManager::RestoreTime)
      .Message("SwitchInfo", &TeamManager::SwitchInfo)
      .Message("CenterCameraOnSoldier", &TeamManager::CenterCameraOnSoldier)
      .Message("ClearInterface", &TeamManager::ClearInterface)
      .Message("SetWave", &TeamManager::SetWave)
      .Message("OnApplicationFocus", &TeamManager::OnApplicationFocus)
      .Message("OnApplicationPause", &TeamManager::OnApplicationPause);
}
