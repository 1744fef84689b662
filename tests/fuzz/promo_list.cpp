// The promotion list of the maker's other games, as the promotion reads it (a list text,
// then a NUL byte and the player's language code): every game listed has a link of this
// build's store or a web page, "null" is never a link, this game itself is left out, a
// game marked new is the one the list names, pictures are in the list's folder, and a
// second reading gives the same list.
#include "engine/core/Strings.h"
#include "services/promo/GamesPromoConfig.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  auto [list, language] = gwfuzz::SplitAtNul(gwfuzz::Text(data, size));
  const std::string code(language.substr(0, 8));
  GamesPromoConfig::Init([code] { return code; }, nullptr,
                         [](const std::string& key) {
                           return key == "GameID" ? std::string("own-game") : std::string();
                         },
                         nullptr);
  const std::string base = "https://cdn.example/GamesPromo/";
  GamesPromoConfig::configPath = base + "GamesPromo.txt";
  GamesPromoConfig::ReadConfig(list);
  gwfuzz::Check(GamesPromoConfig::games.has_value(), "a read list is none");
  const auto first = *GamesPromoConfig::games;
  const std::string newGame = GamesPromoConfig::newGameID;
  for (const auto& g : first) {
    gwfuzz::Check(!g.installLink.empty() || !g.openLink.empty(), "a game without a link is listed");
    gwfuzz::Check(g.openLink != "null", "\"null\" is kept as a link");
    gwfuzz::Check(!engine::Str::EqualsIgnoreCase(g.ID, "own-game"), "this game promotes itself");
    gwfuzz::Check(!g.isNew || engine::Str::EqualsIgnoreCase(g.ID, newGame),
                  "a game is new that the list does not name");
    gwfuzz::Check(g.iconFile.empty() || g.iconFile.starts_with(base),
                  "an icon outside the list's folder");
    for (const auto& s : g.screensFiles)
      gwfuzz::Check(s.starts_with(base), "a screenshot outside the list's folder");
  }
  GamesPromoConfig::ReadConfig(list);
  const auto& second = *GamesPromoConfig::games;
  bool same = second.size() == first.size() && GamesPromoConfig::newGameID == newGame;
  for (size_t i = 0; same && i < first.size(); ++i)
    same = first[i].ID == second[i].ID && first[i].title == second[i].title &&
           first[i].descr == second[i].descr && first[i].installLink == second[i].installLink &&
           first[i].openLink == second[i].openLink &&
           first[i].screensFiles == second[i].screensFiles;
  gwfuzz::Check(same, "a second reading of the list differs");
  return 0;
}
