#include "battle/BattleTypes.h"

#include <optional>

#include "battle/control/RewardManager.h"
#include "battle/control/Spawner.h"
#include "battle/control/SpawnerData.h"
#include "battle/control/Spot.h"
#include "battle/control/TeamManager.h"
#include "battle/enemies/Bird.h"
#include "battle/enemies/ChasingEnemy.h"
#include "battle/enemies/GetRandomTexture.h"
#include "battle/enemies/MonsterScript.h"
#include "battle/enemies/ZombieBasicBehavior.h"
#include "battle/enemies/ZombieDogBehaviour.h"
#include "battle/enemies/ZombieMonsterBehaviour.h"
#include "battle/enemies/zombieSFX.h"
#include "battle/units/Acid.h"
#include "battle/units/Bullet.h"
#include "battle/units/Commander.h"
#include "battle/units/DestroySelfMolotov.h"
#include "battle/units/Grenade.h"
#include "battle/units/Gun.h"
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
#include "shell/widgets/SetupText.h"

void RegisterBattleTypes() {
  RegisterServicesTypes();
  AddStateReset(&ResetBattleState);
  // The battle controller.
  engine::Register<TeamManager>("TeamManager");
  // Enemies and their registry.
  engine::Register<MonsterScript>("MonsterScript");
  engine::Register<ZombieBasicBehavior>("ZombieBasicBehavior");
  engine::Register<zombieSFX>("zombieSFX");
  engine::Register<GetRandomTexture>("GetRandomTexture");
  engine::Register<ChasingEnemy>("ChasingEnemy");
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

  // Price labels are coloured by what the battle controller on the team object can spend.
  SetupText::teamCash = [](engine::GameObject* team) -> std::optional<int> {
    TeamManager* tm = team ? team->GetComponent<TeamManager>() : nullptr;
    if (!tm) return std::nullopt;
    return tm->Cash();
  };
}

void ResetBattleState() {
  MonsterScript::instance = nullptr;
  Spot::ResetStatics();
  ZombieBasicBehavior::createBoss = 0;
  zombieSFX::ResetStatics();
  GetRandomTexture::ResetStatics();
  RewardManager::ResetStatics();
  TeamManager::instance = nullptr;
  TeamManager::updateMembersNow = false;
  Commander::ResetCounts();
  Soldier::platformHeigth = 0.55f;
  Soldier::platformHeigthFixed = false;
}
