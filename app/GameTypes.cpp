#include "app/GameTypes.h"

#include "shell/menus/MenusTypes.h"

// Each layer's registration registers the layers it stands on first.
void RegisterAllTypes() { RegisterMenusTypes(); }
