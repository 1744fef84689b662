#include "battle/BattleTypes.h"

#include "battle/control/Spot.h"
#include "battle/enemies/MonsterScript.h"
#include "cloudsave/CloudSaveTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Reflection.h"
#include "services/ServicesTypes.h"

void RegisterBattleTypes() {
  RegisterServicesTypes();
  AddStateReset(&ResetBattleState);
  // Enemies and their registry.
  engine::Register<MonsterScript>("MonsterScript");
  // Spawn areas, spots and the supply box.
  engine::Register<Spot>("Spot");
}

void ResetBattleState() {
  MonsterScript::instance = nullptr;
  Spot::ResetStatics();
}
