/*
 * Looks for keyID once, in Start, and tests only that it exists; a key stored later does not hide
 * an object already started.
 */
#include "toolkit/MUI_HideWhenKeyPresent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/io/PlayerPrefs.h"

using namespace engine;

void MUI_HideWhenKeyPresent::Start() {
  if (PlayerPrefs::HasKey(keyID)) gameObject()->SetActive(false);
}

void MUI_HideWhenKeyPresent::Describe(TypeBuilder<MUI_HideWhenKeyPresent>& t) {
  t.Field("keyID", &MUI_HideWhenKeyPresent::keyID);
}
