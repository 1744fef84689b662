// The Recast/Detour backend comes next; until then the game walks straight lines.
#include "engine/nav/NavBackend.h"

namespace engine {
std::unique_ptr<NavBackend> MakeDetourBackend() { return MakeStraightLineBackend(); }
}  // namespace engine
