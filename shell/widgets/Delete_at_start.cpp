/*
 * Destroys its own object, and itself with it, at start.
 */
#include "shell/widgets/Delete_at_start.h"

#include "engine/core/GameObject.h"

void Delete_at_start::Start() { engine::Destroy(gameObject()); }
