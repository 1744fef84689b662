// The progress text from the cloud or an import, in both modes of the game store: counted,
// applied, written again. A text that applies comes back the same after a second round.
#include <array>

#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/campaign/SaveLoad.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = gwfuzz::Text(data, size);
  for (bool recordMode : {false, true}) {
    gwfuzz::FreshGame game;
    Platform::steam = recordMode;
    std::array<int, 6> ints{};
    std::array<std::string, 2> texts{};
    SaveLoad::CountSaveData(text, ints, texts);
    for (const std::string& t : texts)
      gwfuzz::Check(engine::Str::IsValidUtf8(t), "a counted identity is not valid UTF-8");
    if (!SaveLoad::ApplyLoadString(text)) continue;
    const std::string once = SaveLoad::CreateSaveString();
    gwfuzz::Check(SaveLoad::ApplyLoadString(once), "the game's own text does not apply");
    gwfuzz::Check(SaveLoad::CreateSaveString() == once, "the progress text is not stable");
    SaveWrapper::Save();
    SaveLoad::GetSaveCloudUserId();
    SaveLoad::DeleteSave();
  }
  return 0;
}
