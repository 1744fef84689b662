#include "engine/EngineTypes.h"

#include "engine/Camera.h"
#include "engine/Reflection.h"

void RegisterEngineTypes() { engine::Register<engine::Camera>("Camera"); }
