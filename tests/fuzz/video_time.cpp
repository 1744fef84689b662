// The stored times of the last rewarded videos, read when the ads service reads its
// settings: only the sortable date-time form reads as a time, it writes back exactly as
// it was read, and no stored time lies ahead of the clock once read.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/WallClock.h"
#include "engine/io/Application.h"
#include "engine/io/EncryptedPrefs.h"
#include "services/ads/AdsManager.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// The encrypted preferences keep their key in the data folder: one folder for the run.
const std::string& KeyFolder() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "gwfuzz-XXXXXX").string();
    std::string made = ::mkdtemp(t.data()) ? t : std::string();
    static std::string removeAtExit;
    removeAtExit = made;
    std::atexit([] {
      std::error_code ec;
      if (!removeAtExit.empty()) std::filesystem::remove_all(removeAtExit, ec);
    });
    return made;
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  engine::Application::SetPersistentDataPath(KeyFolder());
  const std::string text(gwfuzz::Text(data, size));
  engine::WallClock::UseFake(engine::DateTime::FromCivil(2024, 3, 5, 12, 0, 0));
  engine::EncryptedPrefs::SetString("RewardedVideoLastTime", text);
  engine::EncryptedPrefs::SetString("DoubleRewardedVideoLastTime", text);
  auto* ads = engine::CreateGameObject("Ads")->AddComponent<AdsManager>();
  ads->InitFromConfig();
  const engine::DateTime now = engine::WallClock::Now();
  gwfuzz::Check(ads->lastShowRewardTime <= now, "a stored video time lies ahead of the clock");
  gwfuzz::Check(ads->lastShowDoubleRewardTime == ads->lastShowRewardTime,
                "the two kinds read one text differently");
  auto parsed = engine::DateTime::ParseSortable(text);
  if (parsed) {
    gwfuzz::Check(parsed->ToSortable() == text, "a stored time does not write back as it was read");
    gwfuzz::Check(ads->lastShowRewardTime == std::min(*parsed, now), "a readable time is not used");
  } else {
    gwfuzz::Check(ads->lastShowRewardTime == engine::DateTime::MinValue(),
                  "an unreadable time does not count as long past");
  }
  return 0;
}
