#include "app/GameTypes.h"

#include "battle/BattleTypes.h"
#include "engine/EngineTypes.h"
#include "shell/ShellTypes.h"
#include "toolkit/ToolkitTypes.h"

void RegisterAllTypes() {
  RegisterEngineTypes();
  RegisterToolkitTypes();
  RegisterShellTypes();
  RegisterBattleTypes();
  ConnectToolkitToShell();
}
