// The game killed (kill -9) at random moments while it writes preferences: the file is
// never damaged and every key whose save had returned is there in the next run.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {
constexpr int kKills = 30;
constexpr int kKeysPerRun = 400;
// A bound for the game to print its next line that only a hung game misses, however
// loaded the machine.
constexpr int kLineTimeoutMs = 120000;

class PrefsKillTest : public gwtest::WorldTest {
 protected:
  std::string File() const { return dataDir + "/" + PlayerPrefs::kFileName; }

  // Run r's scenario: each key is set (which saves) and then printed, so a printed line
  // means that key's save had returned.
  std::string WriteScript(int run) {
    std::string path = dataDir + "/run" + std::to_string(run) + ".txt";
    std::ofstream s(path);
    for (int i = 0; i < kKeysPerRun; ++i) {
      std::string key = "r" + std::to_string(run) + "k" + std::to_string(i);
      if (i % 2)
        s << "pref set " << key << " string " << Value(run, i) << "\npref get " << key
          << " string\n";
      else
        s << "pref set " << key << " int " << Value(run, i) << "\npref get " << key << " int\n";
    }
    return path;
  }
  static std::string Value(int run, int i) { return std::to_string(run * 100000 + i); }

  // Starts the game on the script, reads until `lines` keys were printed, waits a little
  // more so the kill may land inside a write, and kills it. Returns the keys printed.
  std::map<std::string, std::string> RunAndKill(const std::string& script, int lines,
                                                int extraMicros) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
      ::dup2(out[1], 1);
      ::close(out[0]);
      ::close(out[1]);
      std::freopen("/dev/null", "w", stderr);
      ::setenv("GW_DATA_DIR", GW_SOURCE_DATA_DIR, 1);
      ::execl(GW_GAME_BINARY, "gravewatch", "--headless", "--data-dir", dataDir.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    std::map<std::string, std::string> printed;
    std::string buffer;
    while (static_cast<int>(printed.size()) < lines) {
      pollfd p{out[0], POLLIN, 0};
      if (::poll(&p, 1, kLineTimeoutMs) <= 0) {
        ADD_FAILURE() << "the game printed nothing for " << kLineTimeoutMs / 1000 << " s";
        break;
      }
      char chunk[4096];
      ssize_t n = ::read(out[0], chunk, sizeof chunk);
      if (n <= 0) break;  // the game ended on its own
      buffer.append(chunk, static_cast<size_t>(n));
      for (size_t nl; (nl = buffer.find('\n')) != std::string::npos; buffer.erase(0, nl + 1)) {
        // "pref KEY = VALUE"
        std::string line = buffer.substr(0, nl);
        size_t eq = line.find(" = ");
        if (line.rfind("pref ", 0) == 0 && eq != std::string::npos)
          printed[line.substr(5, eq - 5)] = line.substr(eq + 3);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(extraMicros));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(out[0]);
    return printed;
  }

  // What SQLite itself says of the file, opened as the next run opens it.
  std::string IntegrityCheck() {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open(File().c_str(), &db) == SQLITE_OK) {
      sqlite3_stmt* st = nullptr;
      if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
          sqlite3_step(st) == SQLITE_ROW)
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return verdict;
  }
};
}  // namespace

TEST_F(PrefsKillTest, KilledWhileSavingTheFileStaysIntactAndNoSavedKeyIsLost) {
  PlayerPrefs::Close();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  std::map<std::string, std::string> saved;  // every key printed by any run
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    int lines = std::uniform_int_distribution<int>(1, 40)(rng);
    int extra = std::uniform_int_distribution<int>(0, 3000)(rng);
    auto printed = RunAndKill(WriteScript(run), lines, extra);
    ASSERT_GE(static_cast<int>(printed.size()), lines);
    saved.insert(printed.begin(), printed.end());

    ASSERT_EQ(IntegrityCheck(), "ok");
    Log::ClearCaptured();
    PlayerPrefs::Open();
    EXPECT_FALSE(Log::Contains("PlayerPrefs:")) << "the next run found the file damaged";
    for (const auto& [key, value] : saved) {
      bool isInt = key.back() % 2 == 0;  // even indices were stored as ints
      std::string read = isInt ? std::to_string(PlayerPrefs::GetInt(key, -1))
                               : PlayerPrefs::GetString(key, "absent");
      ASSERT_EQ(read, value) << key;
    }
    PlayerPrefs::Close();
  }
  EXPECT_FALSE(std::filesystem::exists(File() + ".corrupt"));
}
