/*
 * Requests the removal of the whole object from within Awake.
 */
#include "battle/control/ActiveBanner.h"

#include "engine/core/GameObject.h"

void ActiveBanner::Awake() { engine::Destroy(gameObject()); }
