// The balance tool: plays missions headless with the scripted player and prints what
// became of them, so the authored numbers in data/ (unit stats, prices, enemies) are set
// by what a plain player reaches rather than by guess.
//
//   balance --mission N [--mode M] [--seed S] [--upgrades ID,ID,...] [--stay B]
//       plays mission N (1-48) once with the upgrades given owned
//   balance --campaign [--mode M] [--seed S] [--from N] [--to N] [--screen FILE]
//       plays the mode's missions in the order the map opens them, banking the cash of
//       each victory and buying upgrades with it in between at the prices of the mode's
//       upgrade screen (scenes/menu.json for mode 0, menuGold.json above; FILE for another)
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
// regeneration, and the rest of each row.
const std::vector<int> kWishList = {5,  10, 1,   51,  12,  6,   21,  14,  2,   31,  52, 11, 7,  22,
                                    13, 3,  30,  53,  61,  32,  81,  8,   84,  87,  18, 23, 15, 54,
                                    62, 4,  35,  24,  19,  148, 9,   63,  64,  16,  73, 74, 33, 34,
                                    36, 37, 130, 131, 132, 133, 158, 161, 149, 150, 28, 29};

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

void PrintHeader() {
  std::printf("%-8s %-8s %-8s %8s %8s %9s %6s %7s %6s %6s %8s %8s\n", "mission", "result", "wave",
              "banked", "bank", "upgrades", "units", "levels", "heals", "throws", "game s",
              "x wall");
}

void PrintRow(int mission, const MissionResult& r, int upgrades) {
  char wave[32];
  std::snprintf(wave, sizeof wave, "%d/%d", r.wave, r.maxWave);
  double ratio = r.wallSeconds > 0 ? r.gameSeconds / r.wallSeconds : 0;
  std::printf("%-8d %-8s %-8s %8d %8d %9d %6d %7d %6d %6d %8.0f %8.0f\n", mission,
              r.won      ? "victory"
              : r.failed ? "failure"
                         : "timeout",
              wave, r.banked, SaveWrapper::GetInt("Cash"), upgrades, r.recruited, r.upgraded,
              r.healed, r.thrown, static_cast<double>(r.gameSeconds), ratio);
  std::fflush(stdout);
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: balance --mission N [--mode M] [--seed S] [--upgrades ID,...] [--stay B]\n"
      "       balance --campaign [--mode M] [--seed S] [--from N] [--to N] [--screen FILE]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int mode = 0, mission = 0, from = 1, to = 48, stay = 0;
  unsigned long seed = 1;
  bool campaign = false;
  std::vector<int> upgrades;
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
    } else if (a == "--campaign") {
      campaign = true;
    } else if (a == "--upgrades") {
      std::stringstream ss(next());
      for (std::string id; std::getline(ss, id, ',');)
        if (!id.empty()) upgrades.push_back(std::atoi(id.c_str()));
    } else {
      return Usage();
    }
  }
  if (mode < 0 || mode > 4 || (!campaign && (mission < 1 || mission > 48))) return Usage();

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

  std::printf("mode %d, seed %lu\n", mode, seed);
  PrintHeader();
  int failures = 0;
  if (!campaign) {
    MissionResult r =
        PlayMission(mode, mission - 1, 7200, {.thinkEvery = 0.25f, .extraWaveBlocks = stay});
    PrintRow(mission, r, static_cast<int>(upgrades.size()));
    failures = r.won ? 0 : 1;
  } else {
    if (screenFile.empty())
      screenFile = std::string(GW_SOURCE_DATA_DIR) + "/scenes/" +
                   (mode <= 0 ? "menu" : "menuGold") + ".json";
    const auto screen = ReadUpgradeScreen(screenFile);
    if (screen.empty()) std::printf("(no upgrade screen to buy from: playing without upgrades)\n");
    std::set<int> done;
    std::vector<int> owned;
    // The map opens a mission once its prerequisite is finished; the player takes the
    // lowest regular one open (a challenge only when no regular one is), and gives a lost
    // mission another go once another was won.
    std::set<int> lostSinceWin;
    for (;;) {
      int pick = -1;
      for (int pass = 0; pass < 2 && pick < 0; ++pass)
        for (int i = from - 1; i < to && pick < 0; ++i) {
          if (done.count(i) || lostSinceWin.count(i)) continue;
          if (MissionManager::IsChallenge(i) != (pass == 1)) continue;
          if ((mode == 2 || mode == 4) && MissionManager::IsChallenge(i)) continue;
          int prev = MissionManager::mPrevious[static_cast<size_t>(i)] - 1;
          if (prev >= 0 && prev >= from - 1 && !done.count(prev)) continue;
          pick = i;
        }
      if (pick < 0) break;
      for (int id : BuyUpgrades(screen)) owned.push_back(id);
      // Each mission starts from the ending's next scene: a fresh one of its own.
      engine::Random::InitState(static_cast<uint32_t>(seed + static_cast<unsigned long>(pick)));
      MissionResult r = PlayMission(mode, pick, 7200);
      PrintRow(pick + 1, r, static_cast<int>(owned.size()));
      if (r.won) {
        done.insert(pick);
        lostSinceWin.clear();
      } else {
        ++failures;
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
