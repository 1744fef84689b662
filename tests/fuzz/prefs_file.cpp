// The preference file itself (a damaged disk, a foreign file): opened as the game opens it
// at start, changed, saved and opened again. Whatever the file held, a value saved in a run
// that could save is there in the next.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// A folder of this run's own, removed at exit.
struct Folder {
  std::string path;
  Folder() {
    // In memory where the machine has it: every save syncs the file to disk.
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string tmpl = (base / "gwfuzz-prefs-XXXXXX").string();
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~Folder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using engine::PlayerPrefs;
  gwfuzz::FreshGame game;
  static const Folder folder;
  const std::string& dir = folder.path;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove(e.path(), ec);
  std::ofstream(dir + "/" + PlayerPrefs::kFileName, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::Application::SetPersistentDataPath(dir);
  PlayerPrefs::Open();
  for (const char* key : {"Cash", "saveGame", "MUI_data1", "shortcuts", "Language"}) {
    PlayerPrefs::HasKey(key);
    PlayerPrefs::GetInt(key);
    PlayerPrefs::GetFloat(key);
    PlayerPrefs::GetString(key);
  }
  PlayerPrefs::SetString("fuzz", "kept");
  PlayerPrefs::DeleteKey("Cash");
  const int flushes = PlayerPrefs::flushCount();
  PlayerPrefs::Close();
  const bool couldSave = PlayerPrefs::flushCount() > flushes;
  PlayerPrefs::Open();
  if (couldSave) {
    gwfuzz::Check(PlayerPrefs::GetString("fuzz") == "kept", "a saved value is lost");
    gwfuzz::Check(!PlayerPrefs::HasKey("Cash"), "a deleted value came back");
  }
  PlayerPrefs::Close();
  return 0;
}
