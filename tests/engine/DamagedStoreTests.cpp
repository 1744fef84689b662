// The preference file when it is damaged or cannot be written: the player's progress is
// never lost, never written into a broken file, and the log says what really happened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/RunAsPlayer.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

mode_t ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The log line that contains `part`, or a failure text for the player's process.
std::string Expect(bool ok, const std::string& what) { return ok ? "" : what + "; "; }

class DamagedStoreTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    PlayerPrefs::Close();
    // A folder of the player's own below the test folder, which the player must reach.
    ::chmod(dataDir.c_str(), 0711);
    player = dataDir + "/player";
    ::mkdir(player.c_str(), 0700);
    gwtest::GiveToPlayer(player);
  }
  std::string File() const { return player + "/" + PlayerPrefs::kFileName; }
  void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
    gwtest::GiveToPlayer(path);
  }
  // What another run of the game reads from the player's folder, as this test's user.
  int StoredInt(const std::string& key) {
    Application::SetPersistentDataPath(player);
    PlayerPrefs::Open();
    int v = PlayerPrefs::GetInt(key, -1);
    PlayerPrefs::Close();
    Application::SetPersistentDataPath(dataDir);
    return v;
  }
  std::string player;
};
}  // namespace

TEST_F(DamagedStoreTest, ADamagedFileThatCannotBeMovedAsideRunsInMemoryAndSaysSo) {
  const std::string garbage(4096, '\x5a');
  WriteFile(File(), garbage);
  ::chmod(player.c_str(), 0500);  // the player may read the folder, not change it
  std::string failed = gwtest::RunAsPlayer([&] {
    Application::SetPersistentDataPath(player);
    Log::ClearCaptured();
    PlayerPrefs::Open();
    std::string f;
    f += Expect(Log::Contains("PlayerPrefs: " + File() + " is not a readable store"),
                "no damage line");
    f += Expect(Log::Contains("cannot be moved aside"), "no line saying it stayed in place");
    f += Expect(Log::Contains("running on a store in memory for this run"), "no in-memory line");
    f += Expect(!Log::Contains("kept as"), "claims the file was kept aside");
    // The run goes on in memory and never writes into the broken file.
    PlayerPrefs::SetInt("Cash", 5);
    f += Expect(PlayerPrefs::GetInt("Cash") == 5, "value not kept in memory");
    Log::ClearCaptured();
    PlayerPrefs::Save();
    f +=
        Expect(Log::Contains("PlayerPrefs: not saved: " + File()), "a failed save is not reported");
    f += Expect(!Log::Contains("file is not a database"), "wrote into the broken file");
    PlayerPrefs::Close();
    return f;
  });
  EXPECT_EQ(failed, "");
  EXPECT_TRUE(Slurp(File()) == garbage) << "the damaged file was changed";
  EXPECT_FALSE(std::filesystem::exists(File() + ".corrupt"));
}

TEST_F(DamagedStoreTest, EachDamagedFileIsKeptUnderANameOfItsOwn) {
  Application::SetPersistentDataPath(player);
  for (char fill : {'\x5a', '\x33', '\x77'}) {
    WriteFile(File(), std::string(4096, fill));
    Log::ClearCaptured();
    PlayerPrefs::Open();
    PlayerPrefs::SetInt("run", fill);
    PlayerPrefs::Close();
  }
  EXPECT_TRUE(Slurp(File() + ".corrupt") == std::string(4096, '\x5a')) << ".corrupt";
  EXPECT_TRUE(Slurp(File() + ".corrupt2") == std::string(4096, '\x33')) << ".corrupt2";
  EXPECT_TRUE(Slurp(File() + ".corrupt3") == std::string(4096, '\x77')) << ".corrupt3";
  EXPECT_TRUE(Log::Contains("kept as " + File() + ".corrupt3, starting empty"));
  PlayerPrefs::Open();
  EXPECT_EQ(PlayerPrefs::GetInt("run"), 0x77);  // the last run saved into a fresh file
}

TEST_F(DamagedStoreTest, AnIntactFileInAFolderThePlayerCannotWriteIsReadOnly) {
  std::string failed = gwtest::RunAsPlayer([&] {
    std::string f;
    Application::SetPersistentDataPath(player);
    PlayerPrefs::Open();
    PlayerPrefs::SetInt("Cash", 1500);
    PlayerPrefs::SetString("SaveUID", "1234567");
    PlayerPrefs::Close();
    ::chmod(player.c_str(), 0500);
    Log::ClearCaptured();
    PlayerPrefs::Open();
    f += Expect(PlayerPrefs::GetInt("Cash") == 1500, "stored progress reads as absent");
    f += Expect(PlayerPrefs::GetString("SaveUID") == "1234567", "stored text reads as absent");
    int lines = 0;
    for (const auto& l : Log::Captured())
      lines += l.text.find("opened read-only") != std::string::npos;
    f += Expect(lines == 1, "read-only opening said " + std::to_string(lines) + " times");
    PlayerPrefs::SetInt("Cash", 1);
    Log::ClearCaptured();
    PlayerPrefs::Save();
    f += Expect(Log::Contains("PlayerPrefs: not saved: " + File() + " is read-only in this run"),
                "a failed save is not reported with the file's name");
    PlayerPrefs::Close();
    ::chmod(player.c_str(), 0700);
    return f;
  });
  EXPECT_EQ(failed, "");
  EXPECT_EQ(StoredInt("Cash"), 1500);
}

TEST_F(DamagedStoreTest, AReadOnlyFileOfThePlayerIsMadeWritableAndTheLogSaysSo) {
  std::string failed = gwtest::RunAsPlayer([&] {
    std::string f;
    Application::SetPersistentDataPath(player);
    PlayerPrefs::Open();
    PlayerPrefs::SetInt("Cash", 10);
    PlayerPrefs::Close();
    ::chmod(File().c_str(), 0400);
    Log::ClearCaptured();
    PlayerPrefs::Open();
    f += Expect(Log::Contains("PlayerPrefs: " + File() +
                              " was read-only (mode 0400); made writable by its owner only"),
                "the mode change is not logged");
    f += Expect(ModeOf(File()) == 0600, "the file is not mode 0600");
    PlayerPrefs::SetInt("Cash", 20);
    PlayerPrefs::Close();
    return f;
  });
  EXPECT_EQ(failed, "");
  EXPECT_EQ(StoredInt("Cash"), 20);
}

TEST_F(DamagedStoreTest, FoldersTheGameCreatesAreTheUsersAloneWhateverTheUmask) {
  mode_t old = ::umask(0);
  Application::SetPersistentDataPath(dataDir + "/a/b/gravewatch");
  ::umask(old);
  for (const char* sub : {"/a", "/a/b", "/a/b/gravewatch"})
    EXPECT_EQ(ModeOf(dataDir + sub), 0700u) << sub;
  PlayerPrefs::Open();
  EXPECT_EQ(ModeOf(dataDir + "/a/b/gravewatch/" + PlayerPrefs::kFileName), 0600u);
}

TEST_F(DamagedStoreTest, AFileWithADamagedIndexIsKeptAsideAndWhatReadsIsCarriedOver) {
  // Found by fuzzing: the rows read, but the key index misses "Cash", so a delete did not
  // reach the file and the key came back in the next run.
  std::filesystem::copy_file(
      std::string(GW_TEST_FIXTURES) + "/../fuzz/corpus/prefs_file/damaged-index.sqlite", File());
  Application::SetPersistentDataPath(player);
  PlayerPrefs::Open();
  EXPECT_TRUE(Log::Contains("kept as " + File() +
                            ".corrupt, starting with the 4 values that "
                            "could be read (it fails its integrity check)"));
  EXPECT_TRUE(PlayerPrefs::HasKey("Cash"));
  EXPECT_TRUE(PlayerPrefs::HasKey("X") && PlayerPrefs::HasKey("Z"));
  PlayerPrefs::DeleteKey("Cash");
  PlayerPrefs::Close();
  PlayerPrefs::Open();
  EXPECT_FALSE(PlayerPrefs::HasKey("Cash"));
  EXPECT_TRUE(PlayerPrefs::HasKey("X") && PlayerPrefs::HasKey("Z"));
}
