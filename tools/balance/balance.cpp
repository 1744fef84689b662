// The balance tool: plays missions headless with the scripted player and prints what
// became of them, so the authored numbers in data/ (unit stats, prices, enemies) are set
// by what a plain player reaches rather than by guess.
//
//   balance --mission N [--mode M] [--seed S] [--upgrades ID,ID,...] [--stay B] [--base-hp H]
//       [--verbose]
//       plays mission N (1-48) once with the upgrades given owned (H: the walkers' base hit
//       points, which the map raises to the table's figure of every finished mission)
//   balance --campaign [--mode M] [--seed S] [--from N] [--to N] [--screen FILE]
//       plays the mode's missions in the order the map opens them, banking the cash of
//       each victory and buying upgrades with it in between at the prices of the mode's
//       upgrade screen (scenes/menu.json for mode 0, menuGold.json above; FILE for another)
//   balance --table [--modes M,M,...] [--count N] [--after N,N,...] [--seed S] [--jobs J]
//       plays the first N missions of each mode's map order (default 4, modes 1-4) once
//       with each of these upgrade sets: none, what the mode-0 campaign owns once it has
//       won mission N of each --after (default 1,5,10; "*" marks a mission it never won,
//       whose set is what it owned when it stopped), and every upgrade of the three
//       upgrade screens; one row per mission, one column per set, J runs at once. Each
//       cell is `--mission` of that mission with seed S + N - 1 and the base hit points
//       of the missions before it.
//
// Each line gives the mission, the result, the wave reached of the mission's waves, the
// cash banked, the game time simulated and its ratio to the wall time.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "battle/BattleTypes.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveWrapper.h"
#include "tools/balance/ScriptedPlayer.h"

namespace {

struct UpgradeRecord {
  int id = 0;
  int price = 0;
  int prev = -1;
};

// The upgrade records of an upgrade screen's scene: every "UpgradeSetup" in the file.
std::map<int, UpgradeRecord> ReadUpgradeScreen(const std::string& file) {
  std::map<int, UpgradeRecord> out;
  std::ifstream in(file);
  if (!in) return out;
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  auto walk = [&](auto& self, const nlohmann::json& j) -> void {
    if (j.is_object()) {
      auto it = j.find("UpgradeSetup");
      if (it != j.end() && it->is_object() && it->contains("uIndex") && it->contains("uPrice")) {
        UpgradeRecord r;
        r.id = it->value("uIndex", -1);
        r.price = it->value("uPrice", 0);
        r.prev = it->value("uPrev", -1);
        if (r.id >= 0 && r.price > 0) out[r.id] = r;
      }
      for (const auto& [k, v] : j.items()) self(self, v);
    } else if (j.is_array()) {
      for (const auto& v : j) self(self, v);
    }
  };
  if (!doc.is_discarded()) walk(walk, doc);
  return out;
}

// What the scripted player saves for, in this order: a bigger team, the next recruit
// buttons, start cash, gun damage, soldier levels, bounties, more to throw, range,
// regeneration, and the rest of each row. A screen's purchases skip the ids it does not
// sell.
const std::vector<int> kWishList = {5, 10, 1, 51, 12, 6, 21, 14, 2, 31, 52, 11, 7, 22, 13, 3, 30,
                                    53, 61, 32, 81, 8, 84, 87, 18, 23, 15, 54, 62, 4, 35,
                                    // the airstrike, credit, cheaper unit upgrades and heals,
                                    // spot levels
                                    101, 91, 41, 146, 92, 48, 102, 42, 93, 24, 19, 148, 9, 45, 46,
                                    147, 47, 63, 64, 16, 73, 74, 33, 34, 36, 37, 130, 131, 132, 133,
                                    49, 103, 43, 158, 161, 149, 150, 28, 29, 50, 104, 44, 162, 163,
                                    169,
                                    // On the gold screen of the harder modes: start cash,
                                    // hit points, the victory bonus, rounds, recruit
                                    // buttons and the commanders.
                                    218, 205, 222, 225, 219, 206, 231, 223, 226, 230, 220, 232, 228,
                                    224, 227, 238, 221, 239, 229, 240, 241, 242, 243};

bool Owned(int id) { return SaveWrapper::HasKey("Upgrade" + std::to_string(id)); }

// Buys from the wish list while the bank pays for the next wish; returns what it bought.
std::vector<int> BuyUpgrades(const std::map<int, UpgradeRecord>& screen) {
  std::vector<int> bought;
  for (int id : kWishList) {
    auto it = screen.find(id);
    if (it == screen.end() || Owned(id)) continue;
    const UpgradeRecord& r = it->second;
    if (r.prev >= 0 && !Owned(r.prev)) continue;
    int bank = SaveWrapper::GetInt("Cash");
    if (r.price > bank) break;  // saving for it
    SaveWrapper::SetInt("Cash", bank - r.price);
    SaveWrapper::SetInt("Upgrade" + std::to_string(id), 1);
    bought.push_back(id);
  }
  SaveWrapper::Save();
  return bought;
}

// The mission the map offers next: the lowest regular one open (a challenge only when no
// regular one is; none in the modes that hide them), skipping those lost since the last win.
// With `easiest`, the open one whose walkers have the lowest table hit points instead (a
// challenge too), as a player takes a mission before the map's base hit points outgrow it.
int NextMission(int mode, const std::set<int>& done, const std::set<int>& skip, int from, int to,
                bool easiest = false) {
  int pick = -1;
  for (int pass = 0; pass < 2 && pick < 0; ++pass)
    for (int i = from - 1; i < to; ++i) {
      if (done.count(i) || skip.count(i)) continue;
      if (!easiest && MissionManager::IsChallenge(i) != (pass == 1)) continue;
      if ((mode == 2 || mode == 4) && MissionManager::IsChallenge(i)) continue;
      int prev = MissionManager::mPrevious[static_cast<size_t>(i)] - 1;
      if (prev >= 0 && prev >= from - 1 && !done.count(prev)) continue;
      if (!easiest) return i;
      if (pick < 0 || MissionManager::mZombieHP[static_cast<size_t>(i)] <
                          MissionManager::mZombieHP[static_cast<size_t>(pick)])
        pick = i;
    }
  return pick;
}

// The map raises the walkers' base hit points to the table's figure of every mission
// finished in the mode.
void SetBaseHitPoints(const std::set<int>& done) {
  MissionManager::baseZombieHP = 50;
  for (int i : done)
    MissionManager::baseZombieHP =
        std::max(MissionManager::baseZombieHP, MissionManager::mZombieHP[static_cast<size_t>(i)]);
}

std::string ScreenFile(int mode) {
  return std::string(GW_SOURCE_DATA_DIR) + "/scenes/" + (mode <= 0 ? "menu" : "menuGold") + ".json";
}

std::vector<int> ParseIds(const std::string& list) {
  std::vector<int> out;
  std::stringstream ss(list);
  for (std::string id; std::getline(ss, id, ',');)
    if (!id.empty()) out.push_back(std::atoi(id.c_str()));
  return out;
}

const char* Outcome(const MissionResult& r) {
  return r.won ? "victory" : r.failed ? "failure" : "timeout";
}

void PrintHeader() {
  std::printf("%-8s %-8s %-8s %8s %8s %9s %6s %7s %6s %6s %8s %8s\n", "mission", "result", "wave",
              "banked", "bank", "upgrades", "units", "levels", "heals", "throws", "game s",
              "x wall");
}

void PrintRow(int mission, const MissionResult& r, int upgrades) {
  char wave[32];
  std::snprintf(wave, sizeof wave, "%d/%d", r.wave, r.maxWave);
  double ratio = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0;
  std::printf("%-8d %-8s %-8s %8d %8d %9d %6d %7d %6d %6d %8.0f %8.0f\n", mission, Outcome(r), wave,
              r.banked, SaveWrapper::GetInt("Cash"), upgrades, r.recruited, r.upgraded, r.healed,
              r.thrown, static_cast<double>(r.gameSeconds), ratio);
  std::fflush(stdout);
}

// The table of several modes: each of the first missions of a mode's map order played
// once per upgrade set, as if the missions before it in that order were won.
int PlayTable(const std::vector<int>& modes, int count, const std::vector<int>& after,
              unsigned long seed, int jobs) {
  struct UpgradeSet {
    std::string name;
    std::vector<int> ids;
  };
  std::vector<UpgradeSet> sets = {{"none", {}}};
  if (!after.empty()) {
    // What a mode-0 player owns once it has won each mission of `after`.
    const auto screen = ReadUpgradeScreen(ScreenFile(0));
    std::set<int> done, lostSinceWin, wanted(after.begin(), after.end());
    std::map<int, std::vector<int>> owned;
    std::vector<int> bought;
    for (int pick; !wanted.empty() && (pick = NextMission(0, done, lostSinceWin, 1, 48)) >= 0;) {
      for (int id : BuyUpgrades(screen)) bought.push_back(id);
      SetBaseHitPoints(done);
      engine::Random::InitState(static_cast<uint32_t>(seed + static_cast<unsigned long>(pick)));
      MissionResult r = PlayMission(0, pick, 7200);
      if (!r.won) {
        lostSinceWin.insert(pick);
        continue;
      }
      done.insert(pick);
      lostSinceWin.clear();
      if (wanted.erase(pick + 1)) {
        for (int id : BuyUpgrades(screen)) bought.push_back(id);
        owned[pick + 1] = bought;
      }
    }
    for (int n : after) {
      bool won = owned.count(n) > 0;
      sets.push_back({"m" + std::to_string(n) + (won ? "" : "*"), won ? owned[n] : bought});
    }
  }
  std::vector<int> all;
  for (const char* file : {"menu", "menuGold", "shop"})
    for (const auto& [id, r] :
         ReadUpgradeScreen(std::string(GW_SOURCE_DATA_DIR) + "/scenes/" + file + ".json"))
      all.push_back(id);
  sets.push_back({"all", all});
  for (const UpgradeSet& u : sets) {
    std::printf("%-5s %3zu upgrades:", u.name.c_str(), u.ids.size());
    if (u.name != "all")
      for (int id : u.ids) std::printf(" %d", id);
    std::printf("\n");
  }

  // Each cell is a run of its own process, as `--mission` plays it, so no state of one
  // battle (the clock, pending bosses) reaches the next and every cell can be replayed.
  char self[4096];
  ssize_t len = readlink("/proc/self/exe", self, sizeof self - 1);
  if (len <= 0) return 1;
  self[len] = 0;
  int failures = 0;
  for (int mode : modes) {
    std::printf("mode %d, seed %lu\n%-8s", mode, seed, "mission");
    for (const UpgradeSet& u : sets) std::printf(" %-14s", u.name.c_str());
    std::printf("\n");
    std::fflush(stdout);
    std::set<int> done;
    for (int k = 0; k < count; ++k) {
      int pick = NextMission(mode, done, {}, 1, 48);
      if (pick < 0) break;
      SetBaseHitPoints(done);
      std::vector<std::string> cells(sets.size());
      for (size_t first = 0; first < sets.size(); first += static_cast<size_t>(jobs)) {
        std::vector<FILE*> runs;
        for (size_t c = first; c < sets.size() && c < first + static_cast<size_t>(jobs); ++c) {
          std::string cmd = std::string(self) + " --mission " + std::to_string(pick + 1) +
                            " --mode " + std::to_string(mode) + " --seed " +
                            std::to_string(seed + static_cast<unsigned long>(pick)) +
                            " --base-hp " + std::to_string(MissionManager::baseZombieHP);
          if (!sets[c].ids.empty()) {
            cmd += " --upgrades ";
            for (int id : sets[c].ids) cmd += std::to_string(id) + ",";
          }
          runs.push_back(popen((cmd + " 2>/dev/null").c_str(), "r"));
        }
        for (size_t j = 0; j < runs.size(); ++j) {
          // The run's last line: mission, result, wave reached.
          std::string last;
          char line[512];
          while (runs[j] && std::fgets(line, sizeof line, runs[j])) last = line;
          if (runs[j]) pclose(runs[j]);
          char result[16] = "error", wave[16] = "";
          int mission = 0;
          std::sscanf(last.c_str(), "%d %15s %15s", &mission, result, wave);
          if (std::string(result) != "victory") ++failures;
          cells[first + j] = std::string(result) + " " + wave;
        }
      }
      std::printf("%-8d", pick + 1);
      for (const std::string& c : cells) std::printf(" %-14s", c.c_str());
      std::printf("\n");
      std::fflush(stdout);
      done.insert(pick);
    }
  }
  return failures;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: balance --mission N [--mode M] [--seed S] [--upgrades ID,...] [--stay B] [--base-hp "
      "H] [--verbose]\n"
      "       balance --campaign [--mode M] [--seed S] [--from N] [--to N] [--screen FILE]\n"
      "               [--verbose]\n"
      "       balance --table [--modes M,...] [--count N] [--after N,...] [--seed S] [--jobs J]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int mode = 0, mission = 0, from = 1, to = 48, stay = 0;
  unsigned long seed = 1;
  bool campaign = false, table = false, verbose = false;
  int count = 4, jobs = 1, baseHp = 50;
  std::vector<int> upgrades, modes = {1, 2, 3, 4}, after = {1, 5, 10};
  std::string screenFile;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--mission") {
      mission = std::atoi(next().c_str());
    } else if (a == "--mode") {
      mode = std::atoi(next().c_str());
    } else if (a == "--seed") {
      seed = std::strtoul(next().c_str(), nullptr, 10);
    } else if (a == "--stay") {
      stay = std::atoi(next().c_str());
    } else if (a == "--from") {
      from = std::atoi(next().c_str());
    } else if (a == "--to") {
      to = std::atoi(next().c_str());
    } else if (a == "--screen") {
      screenFile = next();
    } else if (a == "--verbose") {
      verbose = true;
    } else if (a == "--campaign") {
      campaign = true;
    } else if (a == "--table") {
      table = true;
    } else if (a == "--modes") {
      modes = ParseIds(next());
    } else if (a == "--jobs") {
      jobs = std::atoi(next().c_str());
    } else if (a == "--base-hp") {
      baseHp = std::atoi(next().c_str());
    } else if (a == "--count") {
      count = std::atoi(next().c_str());
    } else if (a == "--after") {
      after = ParseIds(next());
    } else if (a == "--upgrades") {
      upgrades = ParseIds(next());
    } else {
      return Usage();
    }
  }
  bool badModes = modes.empty() ||
                  std::any_of(modes.begin(), modes.end(), [](int m) { return m < 0 || m > 4; });
  if (mode < 0 || mode > 4 || (table && badModes) ||
      (!campaign && !table && (mission < 1 || mission > 48)))
    return Usage();

  engine::Log::SetEcho(false);
  engine::Resources::SetDataPath(GW_SOURCE_DATA_DIR);
  RegisterBattleTypes();
  char tmpl[] = "/tmp/gw-balance-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  engine::Application::SetPersistentDataPath(dir);
  engine::PlayerPrefs::Open();
  engine::Screen::SetSize(1280, 720);
  engine::Random::InitState(static_cast<uint32_t>(seed));
  for (int id : upgrades) SaveWrapper::SetInt("Upgrade" + std::to_string(id), 1);

  int failures = 0;
  if (table) {
    failures = PlayTable(modes, count, after, seed, std::max(jobs, 1));
  } else if (!campaign) {
    std::printf("mode %d, seed %lu\n", mode, seed);
    PrintHeader();
    MissionManager::baseZombieHP = baseHp;
    MissionResult r =
        PlayMission(mode, mission - 1, 7200,
                    {.thinkEvery = 0.25f, .extraWaveBlocks = stay, .verbose = verbose});
    PrintRow(mission, r, static_cast<int>(upgrades.size()));
    failures = r.won ? 0 : 1;
  } else {
    std::printf("mode %d, seed %lu\n", mode, seed);
    PrintHeader();
    if (screenFile.empty()) screenFile = ScreenFile(mode);
    const auto screen = ReadUpgradeScreen(screenFile);
    if (screen.empty()) std::printf("(no upgrade screen to buy from: playing without upgrades)\n");
    std::set<int> done;
    std::vector<int> owned;
    // The map opens a mission once its prerequisite is finished; the player takes the
    // open one with the lowest table hit points (challenges too), and gives a lost mission
    // another go once another was won, or when nothing else is open, up to three lost
    // runs in a row. A mission played again draws other numbers, as a replay does.
    std::set<int> lostSinceWin;
    std::map<int, unsigned long> runs;
    int lostInARow = 0;
    for (;;) {
      int pick = NextMission(mode, done, lostSinceWin, from, to, true);
      if (pick < 0 && !lostSinceWin.empty() && lostInARow < 3) {
        lostSinceWin.clear();
        pick = NextMission(mode, done, lostSinceWin, from, to, true);
      }
      if (pick < 0) break;
      for (int id : BuyUpgrades(screen)) owned.push_back(id);
      SetBaseHitPoints(done);
      // Each mission starts from the ending's next scene: a fresh one of its own.
      engine::Random::InitState(
          static_cast<uint32_t>(seed + static_cast<unsigned long>(pick) + 1000 * runs[pick]++));
      MissionResult r = PlayMission(mode, pick, 7200, {.verbose = verbose});
      PrintRow(pick + 1, r, static_cast<int>(owned.size()));
      if (r.won) {
        done.insert(pick);
        lostSinceWin.clear();
        lostInARow = 0;
      } else {
        ++failures;
        ++lostInARow;
        lostSinceWin.insert(pick);
      }
    }
    std::printf("won %zu missions, %d lost runs; upgrades bought:", done.size(), failures);
    for (int id : owned) std::printf(" %d", id);
    std::printf("\n");
  }
  ResetAllState();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return failures == 0 ? 0 : 1;
}
