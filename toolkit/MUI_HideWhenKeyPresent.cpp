#include "toolkit/MUI_HideWhenKeyPresent.h"

#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Reflection.h"

using namespace engine;

void MUI_HideWhenKeyPresent::Start() {
  if (PlayerPrefs::HasKey(keyID)) gameObject()->SetActive(false);
}

void MUI_HideWhenKeyPresent::Describe(TypeBuilder<MUI_HideWhenKeyPresent>& t) {
  t.Field("keyID", &MUI_HideWhenKeyPresent::keyID);
}
