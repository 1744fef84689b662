/*
 * Works out a unit type's hit points with the upgrade applied and registers the record's fields by
 * name. `HP` itself stays the base value, so code that needs the raised figure, such as
 * Soldier::SetupSoldier, goes through GetHP.
 */
#include "battle/units/SetupSoldier.h"

#include "engine/core/Reflection.h"
#include "engine/render/Material.h"
#include "engine/scene/Template.h"
#include "shell/campaign/UpgradeEffects.h"

int SetupSoldier::GetHP() const {
  // The product is cut, not rounded: 90 with a multiplier of 1.25 is 112.5 and gives 112.
  return static_cast<int>(static_cast<float>(HP) * UpgradeEffects::SoldierHPMul());
}

void SetupSoldier::DescribeFields(engine::StructBuilder<SetupSoldier>& b) {
  // The strings are the keys for the record's data; a renamed member must keep its string, or the
  // data no longer finds it.
  b.Field("myName", &SetupSoldier::myName)
      .Field("body", &SetupSoldier::body)
      .Field("helmet", &SetupSoldier::helmet)
      .Field("button", &SetupSoldier::button)
      .Field("speed", &SetupSoldier::speed)
      .Field("price", &SetupSoldier::price)
      .Field("gun", &SetupSoldier::gun)
      .Field("grenades", &SetupSoldier::grenades)
      .Field("molotov", &SetupSoldier::molotov)
      .Field("dynamite", &SetupSoldier::dynamite)
      .Field("acidGrenades", &SetupSoldier::acidGrenades)
      .Field("freezeGrenades", &SetupSoldier::freezeGrenades)
      .Field("HP", &SetupSoldier::HP)
      .Field("missile", &SetupSoldier::missile)
      .Field("sentryGun", &SetupSoldier::sentryGun)
      .Field("sentryGunPrefab", &SetupSoldier::sentryGunPrefab)
      .Field("decoy", &SetupSoldier::decoy)
      .Field("civil", &SetupSoldier::civil)
      .Field("hero", &SetupSoldier::hero)
      .Field("commander", &SetupSoldier::commander)
      .Field("birdHunter", &SetupSoldier::birdHunter)
      .Field("grenadePrefab", &SetupSoldier::grenadePrefab)
      .Field("grenadeDelay", &SetupSoldier::grenadeDelay)
      .Field("immuneToThrowers", &SetupSoldier::immuneToThrowers)
      .Field("piercing", &SetupSoldier::piercing)
      .Field("shieldPrefab", &SetupSoldier::shieldPrefab);
}
