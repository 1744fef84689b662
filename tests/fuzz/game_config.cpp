// The game configuration: the input up to its first NUL byte is the configuration text (a
// download), the rest the developer-mode file.
#include "engine/core/Strings.h"
#include "shell/config/GameConfig.h"
#include "tests/fuzz/FuzzSupport.h"
#include "toolkit/Platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  auto [base, dev] = gwfuzz::SplitAtNul(gwfuzz::Text(data, size));
  Platform::dev_mode_contents = std::string(dev);
  GameConfig::LoadedConfigFromNet(base);
  for (const GameConfig::Entry& e : *GameConfig::Values()) {
    gwfuzz::Check(engine::Str::IsValidUtf8(e.first) && engine::Str::IsValidUtf8(e.second),
                  "an entry is not valid UTF-8");
    gwfuzz::Check(engine::Str::Trim(e.first) == e.first && engine::Str::Trim(e.second) == e.second,
                  "an entry keeps surrounding blanks");
    gwfuzz::Check(GameConfig::HaveConfigValue(e.first), "an entry's key is not found");
    GameConfig::GetConfigValueAsInt(e.first);
    GameConfig::GetConfigValueAsFloat(e.first);
    GameConfig::GetConfigValues(e.first);
  }
  GameConfig::GetConfigKeysAndValuesStartingWith("GamesPromo_");
  // The stored download gives the same list in the next run.
  auto values = *GameConfig::Values();
  GameConfig::ResetForTests();
  GameConfig::PreInit();
  gwfuzz::Check(*GameConfig::Values() == values, "the stored download reads back differently");
  return 0;
}
