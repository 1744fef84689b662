#include "shell/ShellTypes.h"

#include "engine/Reflection.h"
#include "shell/storage/SaveWrapper.h"

void RegisterShellTypes() { engine::Register<SaveWrapper>("SaveWrapper"); }
