#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {
class GameObject;
}

// The kind of argument a battle message carries.
enum class BattleArg {
  None,
  Bool,
  Int,
  Float,     // seconds, damage per second or a plain number
  Position,  // a world point (engine::Vector3)
  Hit,       // a HitVector (engine::Vector4)
  Object,    // a scene object (the registry's and text meshes' objects included)
  Text,
};

struct BattleMessage {
  std::string_view name;
  BattleArg arg;
};

// The named messages by which the battle controller, the units, the projectiles and the
// enemies hit and command one another. A battle message runs the method of its name on
// every component of the target object before the sender goes on, and it requires a
// receiver: when nobody answers, the engine logs its error line and nothing else happens.
namespace BattleMessages {

// Hits and effects on enemies (and "Hit" on soldiers and lamps).
inline constexpr BattleMessage Hit{"Hit", BattleArg::Hit};
inline constexpr BattleMessage GetUpHit{"GetUpHit", BattleArg::Hit};
inline constexpr BattleMessage HitByBulldozer{"HitByBulldozer", BattleArg::Hit};
inline constexpr BattleMessage HitAcid{"HitAcid", BattleArg::None};
inline constexpr BattleMessage HitFreeze{"HitFreeze", BattleArg::Float};  // seconds
inline constexpr BattleMessage SetFire{"SetFire", BattleArg::Float};      // damage per second
inline constexpr BattleMessage Feed{"Feed", BattleArg::Float};            // seconds
// The frozen look, sent to an enemy's object and every object below it.
inline constexpr BattleMessage Freeze{"Freeze", BattleArg::None};
inline constexpr BattleMessage UnFreeze{"UnFreeze", BattleArg::None};

// Orders to units and projectiles.
inline constexpr BattleMessage SetTarget{"SetTarget", BattleArg::Position};
inline constexpr BattleMessage SetLevel{"SetLevel", BattleArg::Int};
// The registry, as the object that carries it ("Team").
inline constexpr BattleMessage SetMonsterScript{"SetMonsterScript", BattleArg::Object};
inline constexpr BattleMessage SetTargetGO{"SetTargetGO", BattleArg::Object};
inline constexpr BattleMessage SetDamage{"SetDamage", BattleArg::Float};
inline constexpr BattleMessage ThrowGrenade{"ThrowGrenade", BattleArg::Position};
inline constexpr BattleMessage ThrowMolotov{"ThrowMolotov", BattleArg::Position};
inline constexpr BattleMessage ThrowDynamite{"ThrowDynamite", BattleArg::Position};
inline constexpr BattleMessage ThrowAcidGrenade{"ThrowAcidGrenade", BattleArg::Position};
inline constexpr BattleMessage ThrowFreezeGrenade{"ThrowFreezeGrenade", BattleArg::Position};
inline constexpr BattleMessage GrenadeRange{"GrenadeRange", BattleArg::Bool};

// Unit set-up and commands.
inline constexpr BattleMessage Select{"Select", BattleArg::Bool};
inline constexpr BattleMessage SetSpot{"SetSpot", BattleArg::Object};
inline constexpr BattleMessage SetSoldierMenu{"SetSoldierMenu", BattleArg::Object};
// The text meshes, as their objects.
inline constexpr BattleMessage SetSoldierText{"SetSoldierText", BattleArg::Object};
inline constexpr BattleMessage SetSoldierTextData{"SetSoldierTextData", BattleArg::Object};
inline constexpr BattleMessage PrintStats{"PrintStats", BattleArg::None};
inline constexpr BattleMessage UpdateInfo{"UpdateInfo", BattleArg::None};
inline constexpr BattleMessage Sell{"Sell", BattleArg::None};
inline constexpr BattleMessage SetAngle{"SetAngle", BattleArg::Float};
inline constexpr BattleMessage SetGunType{"SetGunType", BattleArg::Int};
inline constexpr BattleMessage SetPrice{"SetPrice", BattleArg::Int};
inline constexpr BattleMessage InitDrone{"InitDrone", BattleArg::Float};

// Spots, the wave controller, the tutorial pulse and collectables.
inline constexpr BattleMessage Protect{"Protect", BattleArg::None};
inline constexpr BattleMessage Upgrade{"Upgrade", BattleArg::None};
inline constexpr BattleMessage EndGame{"EndGame", BattleArg::None};
inline constexpr BattleMessage PulseOn{"PulseOn", BattleArg::None};
inline constexpr BattleMessage PulseOff{"PulseOff", BattleArg::None};
inline constexpr BattleMessage FoundCollectible{"FoundCollectible", BattleArg::Object};

// Every message above, for tests and tools.
const std::vector<BattleMessage>& Catalogue();

// Whether a value is of the kind a message carries (an int passes for a float).
bool Fits(const BattleMessage& m, const engine::Value& arg);

// Sends to the target object's components; a missing target does nothing, a target
// without a receiver leaves the engine's error line.
void Send(engine::GameObject* target, const BattleMessage& m, const engine::Value& arg = {});
// The same to the target and every active object below it ("Freeze", "UnFreeze").
void SendDown(engine::GameObject* target, const BattleMessage& m, const engine::Value& arg = {});

}  // namespace BattleMessages
