/*
 * Makes the battle's component classes known to the engine by name and links the battle to the
 * menu, shop and reward code. RegisterBattleTypes registers the services layer first, then the
 * classes, and last fills function slots that other classes declare, so their code can ask about a
 * battle without naming TeamManager or WaveManager. The slots look at the static battle state when
 * they are called, not when they are set. ResetBattleState puts that shared state back to its
 * starting values.
 */
#include "battle/BattleTypes.h"

#include <optional>

#include "battle/control/ActiveBanner.h"
#include "battle/control/RewardManager.h"
#include "battle/control/SetLightStrength.h"
#include "battle/control/SetMissionIndex.h"
#include "battle/control/ShowFPS.h"
#include "battle/control/Spawner.h"
#include "battle/control/SpawnerData.h"
#include "battle/control/Spot.h"
#include "battle/control/TeamManager.h"
#include "battle/control/WaveManager.h"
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
#include "battle/effects/Rotate.h"
#include "battle/effects/SetupFog.h"
#include "battle/effects/SetupTimeText.h"
#include "battle/effects/copyAnimations.h"
#include "battle/effects/rampDownParticle.h"
#include "battle/effects/smiglo.h"
#include "battle/enemies/Bird.h"
#include "battle/enemies/ChasingEnemy.h"
#include "battle/enemies/GetRandomTexture.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/enemies/ZombieDogBehaviour.h"
#include "battle/enemies/ZombieMonsterBehaviour.h"
#include "battle/enemies/zombieSFX.h"
#include "battle/units/APC.h"
#include "battle/units/Acid.h"
#include "battle/units/Bulldozer.h"
#include "battle/units/Bullet.h"
#include "battle/units/Collectable.h"
#include "battle/units/Commander.h"
#include "battle/units/DestroySelfMolotov.h"
#include "battle/units/Drone.h"
#include "battle/units/Grenade.h"
#include "battle/units/Gun.h"
#include "battle/units/Helicopter.h"
#include "battle/units/HeroButton.h"
#include "battle/units/Missile.h"
#include "battle/units/SentryGun.h"
#include "battle/units/Soldier.h"
#include "battle/units/SoldierInfo.h"
#include "battle/units/SoldierMenu.h"
#include "cloudsave/CloudSaveTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "services/ServicesTypes.h"
#include "services/rewards/ShowAdsAtLoading.h"
#include "services/rewards/VideoReward.h"
#include "shell/campaign/MissionManager.h"
#include "shell/campaign/ShopManagerBase.h"
#include "shell/campaign/UpgradeManager.h"
#include "shell/widgets/SetupText.h"

// The string given with each class is the name it is registered under and equals the class name,
// odd spellings such as smiglo and copyAnimations included. A new battle component needs its own
// line here. The slots at the end are plain assignments, so a second call just sets them again.
void RegisterBattleTypes() {
  RegisterServicesTypes();
  // Hands over the reset function, so whoever resets the registered state clears the battle's
  // statics too, without knowing about them.
  AddStateReset(&ResetBattleState);
  // The battle controller and the wave controller.
  engine::Register<TeamManager>("TeamManager");
  engine::Register<WaveManager>("WaveManager");
  // Enemies and their registry.
  engine::Register<MonsterScript>("MonsterScript");
  engine::Register<ZombieBasicBehavior>("ZombieBasicBehavior");
  engine::Register<zombieSFX>("zombieSFX");
  engine::Register<GetRandomTexture>("GetRandomTexture");
  engine::Register<ChasingEnemy>("ChasingEnemy");
  // ChasingEnemy is passed as a second type for this class and the next. It is registered just
  // before them, so keep that order when adding another class of this sort.
  engine::Register<ZombieDogBehaviour, ChasingEnemy>("ZombieDogBehaviour");
  engine::Register<ZombieMonsterBehaviour, ChasingEnemy>("ZombieMonsterBehaviour");
  engine::Register<Bird>("Bird");
  // Spawn areas, spots and the supply box.
  engine::Register<Spot>("Spot");
  engine::Register<Spawner>("Spawner");
  engine::Register<SpawnerData>("SpawnerData");
  engine::Register<RewardManager>("RewardManager");
  // The player's units, their weapons and projectiles.
  engine::Register<Commander>("Commander");
  engine::Register<Soldier>("Soldier");
  engine::Register<SoldierInfo>("SoldierInfo");
  engine::Register<SoldierMenu>("SoldierMenu");
  engine::Register<SentryGun>("SentryGun");
  engine::Register<Gun>("Gun");
  engine::Register<Grenade>("Grenade");
  engine::Register<Missile>("Missile");
  engine::Register<Acid>("Acid");
  engine::Register<DestroySelfMolotov>("DestroySelfMolotov");
  engine::Register<Bullet>("Bullet");
  // Scene effects and small components.
  engine::Register<FlyAwayText>("FlyAwayText");
  engine::Register<Pulse>("Pulse");
  engine::Register<Lamp>("Lamp");
  engine::Register<Flash>("Flash");
  engine::Register<OffsetTexture>("OffsetTexture");
  engine::Register<Repaint>("Repaint");
  engine::Register<River>("River");
  engine::Register<smiglo>("smiglo");
  engine::Register<Rotate>("Rotate");
  engine::Register<SetupFog>("SetupFog");
  engine::Register<SetupTimeText>("SetupTimeText");
  engine::Register<DestroySelf>("DestroySelf");
  engine::Register<Fire>("Fire");
  engine::Register<ArrowFx>("ArrowFx");
  engine::Register<CreatePlayer>("CreatePlayer");
  engine::Register<MoveToSide>("MoveToSide");
  engine::Register<copyAnimations>("copyAnimations");
  engine::Register<Police_StartLights>("Police_StartLights");
  engine::Register<rampDownParticle>("rampDownParticle");
  engine::Register<MGE_destroyThisTimed>("MGE_destroyThisTimed");
  engine::Register<MGE_materialAlphaFader>("MGE_materialAlphaFader");
  engine::Register<MGE_moveThis>("MGE_moveThis");
  engine::Register<MGE_rocketExplosionOnContact>("MGE_rocketExplosionOnContact");
  engine::Register<MGE_effectCaster>("MGE_effectCaster");
  // Vehicles, the drone and the recruit button of a unique unit.
  engine::Register<APC>("APC");
  engine::Register<Bulldozer>("Bulldozer");
  engine::Register<Drone>("Drone");
  engine::Register<HeroButton>("HeroButton");
  // Small scene components.
  engine::Register<ActiveBanner>("ActiveBanner");
  engine::Register<Collectable>("Collectable");
  engine::Register<Helicopter>("Helicopter");
  engine::Register<SetLightStrength>("SetLightStrength");
  engine::Register<SetMissionIndex>("SetMissionIndex");
  engine::Register<ShowFPS>("ShowFPS");

  // Price labels are coloured by what the battle controller on the team object can spend.
  SetupText::teamCash = [](engine::GameObject* team) -> std::optional<int> {
    // Looks on the object it is given, not at TeamManager::instance. A null object and one without
    // the component both end in the empty result below.
    TeamManager* tm = team ? team->GetComponent<TeamManager>() : nullptr;
    // Empty means that there is no battle controller to ask, which differs from a controller with
    // 0 cash.
    if (!tm) return std::nullopt;
    return tm->Cash();
  };
  // The last wave of the running mission, and whether the mission map is starting one.
  MissionManager::maxWaveReader = [] { return WaveManager::maxWave; };
  // Reads the flag that markMissionStarting below sets. ResetBattleState clears it again.
  ShowAdsAtLoading::isMissionStarting = [] { return WaveManager::startMission; };
  MissionManager::markMissionStarting = [] { WaveManager::startMission = true; };
  // The upgrade panel opened over a battle shows the mission cash beside the bank.
  UpgradeManager::battleCash = []() -> std::optional<int> {
    // The instance is tested on each call, because the slot stays set while no battle is running;
    // the caller then gets an empty result instead of a cash of 0.
    if (!TeamManager::instance) return std::nullopt;
    return TeamManager::instance->cash;
  };
  // A shop item bought during a battle shows at once in the controls it changes.
  ShopManagerBase::refreshBattle = [](ShopManagerBase::BattleRefresh what) {
    // Purchases can also be made outside a battle. There are no controls to refresh then, so the
    // call does nothing.
    TeamManager* tm = TeamManager::instance;
    if (!tm) return;
    // Each value refreshes one group of controls. There is no default case, so a value added to
    // BattleRefresh does nothing here until it gets its own case.
    switch (what) {
      case ShopManagerBase::BattleRefresh::RecruitButtons:
        tm->ActivateRectruitButtons();
        break;
      case ShopManagerBase::BattleRefresh::AirstrikeButton:
        tm->ActivateAirstrikeButton();
        break;
      case ShopManagerBase::BattleRefresh::ShieldUI:
        tm->UpdateShieldUI();
        break;
      case ShopManagerBase::BattleRefresh::AnyUnitUI:
        tm->UpdateAnyUnitUI();
        break;
    }
  };
  // A video reward collected during a battle refreshes its shield and any-unit controls.
  VideoReward::updateShieldUI = [] {
    // A reward can arrive with no battle running; the null test makes the call a no-op then, as in
    // the any-unit slot below.
    if (TeamManager::instance) TeamManager::instance->UpdateShieldUI();
  };
  VideoReward::updateAnyUnitUI = [] {
    if (TeamManager::instance) TeamManager::instance->UpdateAnyUnitUI();
  };
}

// Clears pointers and values but deletes no object. Mutable static state added to a battle class
// belongs here as well, or it would carry over from one battle or test to the next.
void ResetBattleState() {
  MonsterScript::instance = nullptr;
  Spot::ResetStatics();
  ZombieBasicBehavior::createBoss = 0;
  zombieSFX::ResetStatics();
  GetRandomTexture::ResetStatics();
  RewardManager::ResetStatics();
  // From here until a controller sets the pointer again, battleCash gives an empty result and the
  // refresh slots do nothing.
  TeamManager::instance = nullptr;
  TeamManager::updateMembersNow = false;
  Commander::ResetCounts();
  // The height and its flag go back together; clearing one alone would leave a height from before
  // marked as fixed, or the default marked so.
  Soldier::platformHeigth = 0.55f;
  Soldier::platformHeigthFixed = false;
  Bulldozer::maxDist = 0;
  // The starting value is 10, not 0, so maxWaveReader reports 10 until something sets another
  // number.
  WaveManager::maxWave = 10;
  // Left true, this would make ShowAdsAtLoading::isMissionStarting report a mission start that
  // belongs to the state just cleared.
  WaveManager::startMission = false;
}
