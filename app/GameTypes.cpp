#include "app/GameTypes.h"

#include "battle/BattleTypes.h"

// Each layer's registration registers the layers it stands on first.
void RegisterAllTypes() { RegisterBattleTypes(); }
