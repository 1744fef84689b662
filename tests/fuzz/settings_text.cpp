// The settings text stored under "MUI_data1": read, written back, read again.
#include "engine/io/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/MUI_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  engine::PlayerPrefs::SetString(MUI_data::Key(), gwfuzz::Text(data, size));
  MUI_data::Load();
  for (int i = 0; i < MUI_data::countF; ++i)
    gwfuzz::Check(MUI_data::GetFloat(i) >= 0 && MUI_data::GetFloat(i) <= 1,
                  "a level is outside 0..1");
  // What Save writes, Load reads back exactly.
  const std::string text = MUI_data::ToText();
  MUI_data::Save();
  MUI_data::Load();
  gwfuzz::Check(MUI_data::ToText() == text, "the saved settings read back differently");
  return 0;
}
