// The game store's record (record mode): the stored "saveGame" text, read, changed and
// written back. What is written must read back in the next run.
#include "engine/io/PlayerPrefs.h"
#include "shell/storage/SaveWrapper.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  Platform::steam = true;
  engine::PlayerPrefs::SetString(SaveWrapper::wrapperSaveName, gwfuzz::Text(data, size));
  for (const char* key : {"Cash", "SaveUID", "Upgrade1", "Mission0"}) {
    SaveWrapper::HasKey(key);
    SaveWrapper::GetInt(key);
    SaveWrapper::GetFloat(key);
    SaveWrapper::GetString(key);
  }
  SaveWrapper::SetString("SaveUID", "1234567");
  SaveWrapper::SetInt("Cash", 5);
  SaveWrapper::SetFloat("F", 0.1f);
  SaveWrapper::DeleteKey("Upgrade1");
  SaveWrapper::Save();
  const std::string written = SaveWrapper::RecordText();
  SaveWrapper::ResetForTests();  // the next run
  gwfuzz::Check(SaveWrapper::GetInt("Cash") == 5 && SaveWrapper::GetString("SaveUID") == "1234567",
                "the written record lost a key");
  gwfuzz::Check(SaveWrapper::RecordText() == written, "the written record reads back differently");
  return 0;
}
