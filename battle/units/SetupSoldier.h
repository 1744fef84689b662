#pragma once
#include <memory>
#include <string>

#include "battle/units/Commander.h"

namespace engine {
class Material;
class Template;
template <class S>
class StructBuilder;
}  // namespace engine

// What makes one unit type (0-31): its look, price, weapon, stocks, hit points and roles.
// The battle controller holds one record per type; a record marked `sentryGun` places its
// `sentryGunPrefab` instead of a soldier.
struct SetupSoldier {
  std::string myName;  // translation key of the unit's name
  std::shared_ptr<engine::Material> body;
  std::shared_ptr<engine::Material> helmet;  // none: the helmet part is hidden
  std::shared_ptr<engine::Material> button;  // not read
  float speed = 3;  // running speed base; the navigation speed is twice this
  int price = 100;  // purchase price; base of every other price of the unit
  std::shared_ptr<engine::Template> gun;
  int grenades = 0;
  int molotov = 0;
  int dynamite = 0;
  int acidGrenades = 0;
  int freezeGrenades = 0;
  int HP = 100;
  std::shared_ptr<engine::Template> missile;  // fired instead of a hit
  bool sentryGun = false;
  std::shared_ptr<engine::Template> sentryGunPrefab;
  bool decoy = false;
  bool civil = false;  // never fires
  bool hero = false;   // model shown at scale 1.25
  CommanderType commander = CommanderType::none;
  bool birdHunter = false;
  std::shared_ptr<engine::Template> grenadePrefab;  // under-barrel grenade
  float grenadeDelay = 5;                           // shots between two under-barrel grenades
  bool immuneToThrowers = false;
  bool piercing = false;  // not read: piercing is a gun flag
  std::shared_ptr<engine::Template> shieldPrefab;

  // Hit points with the bought hit-point upgrade.
  int GetHP() const;

  static void DescribeFields(engine::StructBuilder<SetupSoldier>& b);
};
