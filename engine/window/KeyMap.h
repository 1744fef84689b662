#pragma once
#include "engine/input/KeyCode.h"

namespace engine {

// The classic key code of an SDL key (SDL_Keycode); None for a key the scheme lacks.
KeyCode KeyCodeFromSdl(int sdlKey);

}  // namespace engine
