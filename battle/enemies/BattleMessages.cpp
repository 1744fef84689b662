/*
 * Turns the message constants into engine sends: Send and SendDown take a message's cached key and
 * pass it on with the argument. Catalogue and Fits stand beside that path, for code that wants to
 * list the messages or check an argument.
 */
#include "battle/enemies/BattleMessages.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"

using namespace engine;

const MessageKey& BattleMessage::Key() const {
  // The cache is mutable because the messages are const; later sends reuse this key.
  if (!key) key.emplace(name);
  return *key;
}

namespace BattleMessages {

const std::vector<BattleMessage>& Catalogue() {
  // Holds copies, each with a key cache of its own. A message added to the header must be entered
  // here by hand as well.
  static const std::vector<BattleMessage> all = {
      Hit,
      GetUpHit,
      HitByBulldozer,
      HitAcid,
      HitFreeze,
      SetFire,
      Feed,
      Freeze,
      UnFreeze,
      SetTarget,
      SetLevel,
      SetMonsterScript,
      SetTargetGO,
      SetDamage,
      ThrowGrenade,
      ThrowMolotov,
      ThrowDynamite,
      ThrowAcidGrenade,
      ThrowFreezeGrenade,
      GrenadeRange,
      Select,
      SetSpot,
      SetSoldierMenu,
      SetSoldierText,
      SetSoldierTextData,
      PrintStats,
      UpdateInfo,
      Sell,
      SetAngle,
      SetGunType,
      SetPrice,
      InitDrone,
      Protect,
      Upgrade,
      EndGame,
      PulseOn,
      PulseOff,
      FoundCollectible,
  };
  return all;
}

bool Fits(const BattleMessage& m, const Value& arg) {
  const auto& s = arg.storage();
  switch (m.arg) {
    case BattleArg::None:
      return arg.IsNone();
    case BattleArg::Bool:
      return std::holds_alternative<bool>(s);
    case BattleArg::Int:
      return std::holds_alternative<int>(s);
    case BattleArg::Float:
      // The one widening: the int 3 fits SetDamage, but 3.0f does not fit SetLevel.
      return std::holds_alternative<float>(s) || std::holds_alternative<int>(s);
    case BattleArg::Position:
      return std::holds_alternative<Vector3>(s);
    case BattleArg::Hit:
      return std::holds_alternative<Vector4>(s);
    case BattleArg::Object:
      return std::holds_alternative<Ref<GameObject>>(s);
    case BattleArg::Text:
      return std::holds_alternative<std::string>(s);
  }
  return false;
}

void Send(GameObject* target, const BattleMessage& m, const Value& arg) {
  // The argument's kind is not compared with m.arg here; a caller who wants that asks Fits first.
  if (target) target->SendMessage(m.Key(), arg, SendMessageOptions::RequireReceiver);
}

void SendDown(GameObject* target, const BattleMessage& m, const Value& arg) {
  if (target) target->BroadcastMessage(m.Key(), arg, SendMessageOptions::RequireReceiver);
}

}  // namespace BattleMessages
