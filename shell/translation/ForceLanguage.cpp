/*
 * Force writes the language field to the stored Language preference, which Trl::Init reads and
 * checks against its known codes when it next runs.
 */
#include "shell/translation/ForceLanguage.h"

#include "engine/core/Reflection.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/storage/SaveKeys.h"

using namespace engine;

void ForceLanguage::Force() {
  PlayerPrefs::SetString(SaveKeys::Language, language);
  PlayerPrefs::Save();
}

void ForceLanguage::Describe(TypeBuilder<ForceLanguage>& t) {
  t.Field("language", &ForceLanguage::language).Message("Force", &ForceLanguage::Force);
}
