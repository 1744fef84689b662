/*
 * Compares the cloud switch with the flag once; as IsCloudEnabled returns true, the default false
 * flag turns the object off.
 */
#include "cloudsave/CloudSave_HideShow.h"

#include "cloudsave/CloudSave_Game.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

void CloudSave_HideShow::Start() {
  gameObject()->SetActive(CloudSave_Game::IsCloudEnabled() == showIfCloudSaveEnabled);
}

void CloudSave_HideShow::Describe(engine::TypeBuilder<CloudSave_HideShow>& t) {
  t.Field("showIfCloudSaveEnabled", &CloudSave_HideShow::showIfCloudSaveEnabled);
}
