#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/MessageKey.h"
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
  // The engine's key of the name, taken on the first send (blasts send thousands).
  mutable std::optional<engine::MessageKey> key = std::nullopt;
  const engine::MessageKey& Key() const;
};

// The named messages by which the battle controller, the units, the projectiles and the
// enemies hit and command one another. A battle message runs the method of its name on
// every component of the target object before the sender goes on, and it requires a
// receiver: when nobody answers, the engine logs its error line and nothing else happens.
namespace BattleMessages {

// Hits and effects on enemies (and "Hit" on soldiers and lamps).
inline const BattleMessage Hit{"Hit", BattleArg::Hit};
inline const BattleMessage GetUpHit{"GetUpHit", BattleArg::Hit};
inline const BattleMessage HitByBulldozer{"HitByBulldozer", BattleArg::Hit};
inline const BattleMessage HitAcid{"HitAcid", BattleArg::None};
inline const BattleMessage HitFreeze{"HitFreeze", BattleArg::Float};  // seconds
inline const BattleMessage SetFire{"SetFire", BattleArg::Float};      // damage per second
inline const BattleMessage Feed{"Feed", BattleArg::Float};            // seconds
// The frozen look, sent to an enemy's object and every object below it.
inline const BattleMessage Freeze{"Freeze", BattleArg::None};
inline const BattleMessage UnFreeze{"UnFreeze", BattleArg::None};

// Orders to units and projectiles.
inline const BattleMessage SetTarget{"SetTarget", BattleArg::Position};
inline const BattleMessage SetLevel{"SetLevel", BattleArg::Int};
// The registry, as the object that carries it ("Team").
inline const BattleMessage SetMonsterScript{"SetMonsterScript", BattleArg::Object};
inline const BattleMessage SetTargetGO{"SetTargetGO", BattleArg::Object};
inline const BattleMessage SetDamage{"SetDamage", BattleArg::Float};
inline const BattleMessage ThrowGrenade{"ThrowGrenade", BattleArg::Position};
inline const BattleMessage ThrowMolotov{"ThrowMolotov", BattleArg::Position};
inline const BattleMessage ThrowDynamite{"ThrowDynamite", BattleArg::Position};
inline const BattleMessage ThrowAcidGrenade{"ThrowAcidGrenade", BattleArg::Position};
inline const BattleMessage ThrowFreezeGrenade{"ThrowFreezeGrenade", BattleArg::Position};
inline const BattleMessage GrenadeRange{"GrenadeRange", BattleArg::Bool};

// Unit set-up and commands.
inline const BattleMessage Select{"Select", BattleArg::Bool};
inline const BattleMessage SetSpot{"SetSpot", BattleArg::Object};
inline const BattleMessage SetSoldierMenu{"SetSoldierMenu", BattleArg::Object};
// The text meshes, as their objects.
inline const BattleMessage SetSoldierText{"SetSoldierText", BattleArg::Object};
inline const BattleMessage SetSoldierTextData{"SetSoldierTextData", BattleArg::Object};
inline const BattleMessage PrintStats{"PrintStats", BattleArg::None};
inline const BattleMessage UpdateInfo{"UpdateInfo", BattleArg::None};
inline const BattleMessage Sell{"Sell", BattleArg::None};
inline const BattleMessage SetAngle{"SetAngle", BattleArg::Float};
inline const BattleMessage SetGunType{"SetGunType", BattleArg::Int};
inline const BattleMessage SetPrice{"SetPrice", BattleArg::Int};
inline const BattleMessage InitDrone{"InitDrone", BattleArg::Float};

// Spots, the wave controller, the tutorial pulse and collectables.
inline const BattleMessage Protect{"Protect", BattleArg::None};
inline const BattleMessage Upgrade{"Upgrade", BattleArg::None};
inline const BattleMessage EndGame{"EndGame", BattleArg::None};
inline const BattleMessage PulseOn{"PulseOn", BattleArg::None};
inline const BattleMessage PulseOff{"PulseOff", BattleArg::None};
inline const BattleMessage FoundCollectible{"FoundCollectible", BattleArg::Object};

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
