/*
 * Turns the progress in the game store into one line of text and back. Writing reads the store key
 * by key; all reading of text goes through one parser, Walk, which hands each field to the
 * callbacks of a Visitor. ApplyLoadString walks the text twice, first as a pure check and then to
 * store it, and deletes the old progress in between. CountSaveData walks it once and only gathers
 * figures. The static counts upgradesNum and missionsNum bound the keys that are written and
 * deleted.
 */
#include "shell/campaign/SaveLoad.h"

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Strings.h"
#include "shell/campaign/MissionManager.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

using engine::Log;
namespace Num = engine::Num;

namespace {
// Keywords followed by one value that must be a number. A key listed here makes Walk consume the
// piece after it.
constexpr const char* intKeys[] = {SaveKeys::Cash, SaveKeys::Shield, SaveKeys::AnyUnit,
                                   SaveKeys::OtherSaveChanges};
// Keywords followed by one value taken as it stands, without any check.
constexpr const char* textKeys[] = {SaveKeys::CloudSaveUserId, SaveKeys::SaveUID};
constexpr std::string_view upgList = "Upg", misList = "Mis", listEnd = "End";

bool IsOneOf(std::string_view piece, std::span<const char* const> keys) {
  for (const char* k : keys)
    if (piece == k) return true;
  return false;
}

// The pieces between the "&" separators; the empty piece after the closing "&" is the
// end of the text, not a value.
std::vector<std::string_view> Pieces(std::string_view text) {
  // The pieces are views into the caller's text, which must outlive them. "a&&b" keeps its empty
  // middle piece, and "Cash&5" without the closing "&" still gives both pieces.
  std::vector<std::string_view> p;
  size_t start = 0;
  while (true) {
    size_t amp = text.find('&', start);
    if (amp == std::string_view::npos) {
      if (start < text.size()) p.push_back(text.substr(start));
      break;
    }
    p.push_back(text.substr(start, amp - start));
    start = amp + 1;
  }
  return p;
}

// What a walk over the text hands out, field by field.
struct Visitor {
  // Each callback may be left unset and is then skipped, so an empty Visitor turns Walk into a
  // test of the form alone.
  std::function<void(std::string_view key, int value)> intField;
  std::function<void(std::string_view key, std::string_view value)> textField;
  std::function<void(int id)> upgrade;
  std::function<void(int k, int score, int wave)> mission;
};

// The index counts pieces from 0. The piece is a view into the walked text, so the error must be
// described while that text still exists.
struct WalkError {
  size_t index;
  std::string_view piece;
  std::string reason;
};

// Walks the text in order and calls the visitor for every well-formed field, up to the
// first bad piece, which it returns.
std::optional<WalkError> Walk(std::string_view text, const Visitor& v) {
  const std::vector<std::string_view> p = Pieces(text);
  const size_t n = p.size();
  auto number = [&](size_t i) { return Num::ParseInt(p[i]); };
  for (size_t i = 0; i < n; ++i) {
    const std::string_view piece = p[i];
    if (IsOneOf(piece, intKeys) || IsOneOf(piece, textKeys)) {
      if (i + 1 >= n) return WalkError{i, piece, "no value follows"};
      if (IsOneOf(piece, textKeys)) {
        if (v.textField) v.textField(piece, p[i + 1]);
      } else {
        auto value = number(i + 1);
        if (!value) return WalkError{i + 1, p[i + 1], "is not a number"};
        if (v.intField) v.intField(piece, *value);
      }
      // Steps over the value, so a text value that happens to read "Upg" or "Cash" is not taken
      // for a keyword.
      ++i;
    } else if (piece == upgList) {
      const size_t listStart = i;
      // Leaves i on "End", and the outer loop then moves past it. Running out of pieces is
      // reported at the start of the list, not at the end of the text.
      for (++i;; ++i) {
        if (i >= n) return WalkError{listStart, piece, "list has no \"End\""};
        if (p[i] == listEnd) break;
        auto id = number(i);
        if (!id) return WalkError{i, p[i], "is not a number"};
        if (v.upgrade) v.upgrade(*id);
      }
    } else if (piece == misList) {
      const size_t listStart = i;
      // Takes three pieces per round. For "Mis&3&500&12&End" the callback gets (3, 500, 12), then
      // i lands on "End" and the list closes.
      for (++i;; i += 3) {
        if (i >= n) return WalkError{listStart, piece, "list has no \"End\""};
        if (p[i] == listEnd) break;
        int t[3];
        for (size_t j = 0; j < 3; ++j) {
          if (i + j >= n) return WalkError{listStart, piece, "list has no \"End\""};
          // An "End" in the second or third place means a cut triple. At the first place it was
          // already accepted above as the end of the list.
          if (j > 0 && p[i + j] == listEnd)
            return WalkError{listStart, piece, "list is not made of triples"};
          auto x = number(i + j);
          if (!x) return WalkError{i + j, p[i + j], "is not a number"};
          t[j] = *x;
        }
        if (v.mission) v.mission(t[0], t[1], t[2]);
      }
    }
    // Any other piece is skipped on its own.
  }
  return std::nullopt;
}

std::string Describe(const WalkError& e) {
  // Cuts the piece to 40 characters so that one huge piece does not fill the log line.
  std::string piece(e.piece.substr(0, 40));
  if (e.piece.size() > 40) piece += "...";
  return "piece " + std::to_string(e.index) + " \"" + piece + "\" " + e.reason;
}

std::string Key(const char* prefix, int i) { return SaveKeys::WithIndex(prefix, i); }

// Every mission key of the campaign, in text order: by mission, then by mode.
template <class F>
void ForEachMissionKey(F&& f) {
  // Refreshed on each pass, so writing and deleting cover the missions of the current catalogue
  // whatever value was left here before.
  SaveLoad::missionsNum = MissionManager::GetMissionsNum();
  for (int m = 0; m < SaveLoad::missionsNum; ++m)
    for (int mode = 0; mode < MissionManager::modesNum; ++mode)
      f(MissionManager::MissionKey(mode, m));
}

void DeleteIfPresent(const std::string& key) {
  if (SaveWrapper::HasKey(key)) SaveWrapper::DeleteKey(key);
}

// Removes the owned upgrades, scores and best waves in every mode. Cash and the other single
// fields are left to the caller, and so is saving.
void DeleteUpgradesAndMissions() {
  for (int n = 0; n < SaveLoad::upgradesNum; ++n) DeleteIfPresent(Key(SaveKeys::Upgrade, n));
  ForEachMissionKey([](int k) {
    DeleteIfPresent(Key(SaveKeys::Mission, k));
    DeleteIfPresent(Key(SaveKeys::WaveMax, k));
  });
}

// A fresh identity for this line of play: random, spread further by the wall clock.
uint32_t NewSaveUID() {
  // Seeded once per run; later calls continue the same sequence.
  static std::mt19937 rng{std::random_device{}()};
  float r = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng);
  auto now = std::chrono::system_clock::now().time_since_epoch();
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  float second = static_cast<float>((ms / 1000) % 60);
  float milli = static_cast<float>(ms % 1000);
  // Three parts, each of at most about 1, so the result stays near 30 million at most and fits 32
  // bits. A draw of 0.5 at second 30 and 250 ms gives 1.25, hence 12500001. The added 1 keeps the
  // result from being 0.
  r = r + second / 60.0f + milli / 1000.0f;
  return static_cast<uint32_t>(r * 10000000.0f + 1.0f);
}
}  // namespace

std::string SaveLoad::CreateSaveString() {
  std::string s;
  auto put = [&s](std::string_view piece) {
    s += piece;
    s += '&';
  };
  auto putInt = [&](const char* key) {
    put(key);
    put(std::to_string(SaveWrapper::GetInt(key)));
  };

  putInt(SaveKeys::Cash);
  put(upgList);
  // Only owned ids are listed, and the key's presence is what counts. An id missing from the text
  // means not owned.
  for (int n = 0; n < upgradesNum; ++n)
    if (SaveWrapper::HasKey(Key(SaveKeys::Upgrade, n))) put(std::to_string(n));
  put(listEnd);
  put(misList);
  ForEachMissionKey([&](int k) {
    std::string mission = Key(SaveKeys::Mission, k);
    // A mission without a score is left out entirely, even if a best wave is stored for it.
    if (!SaveWrapper::HasKey(mission)) return;
    put(std::to_string(k));
    put(std::to_string(SaveWrapper::GetInt(mission)));
    put(std::to_string(SaveWrapper::GetInt(Key(SaveKeys::WaveMax, k))));
  });
  put(listEnd);
  putInt(SaveKeys::Shield);
  putInt(SaveKeys::AnyUnit);
  putInt(SaveKeys::OtherSaveChanges);

  // Remembers that the account id was written just now, so that it gets saved even when the save
  // identity already exists.
  bool storedId = false;
  put(SaveKeys::CloudSaveUserId);
  // A stored id wins over the logged-in account, so logging in elsewhere does not move the
  // progress to another owner.
  if (SaveWrapper::HasKey(SaveKeys::CloudSaveUserId)) {
    put(SaveWrapper::GetString(SaveKeys::CloudSaveUserId));
  } else {
    uint32_t id = loggedAccountId ? loggedAccountId() : 0;
    // 0 goes into the text but is not stored, so a later login can still claim this progress.
    if (id != 0) {
      SaveWrapper::SetString(SaveKeys::CloudSaveUserId, std::to_string(id));
      storedId = true;
    }
    put(std::to_string(id));
  }

  put(SaveKeys::SaveUID);
  if (SaveWrapper::HasKey(SaveKeys::SaveUID)) {
    put(SaveWrapper::GetString(SaveKeys::SaveUID));
    if (storedId) SaveWrapper::Save();
  } else {
    std::string uid = std::to_string(NewSaveUID());
    SaveWrapper::SetString(SaveKeys::SaveUID, uid);
    // This one save also covers an account id stored just above.
    SaveWrapper::Save();
    put(uid);
  }

  Log::Debug("SaveLoad: progress text " + s);
  return s;
}

bool SaveLoad::ApplyLoadString(std::string_view input) {
  // The text comes from the cloud or an import: its identity texts are stored as they are.
  const std::string text = engine::Str::ToValidUtf8(input);
  // A trial run without callbacks over the whole text. Nothing has been deleted yet, so a bad text
  // costs the player nothing.
  if (auto err = Walk(text, {})) {
    Log::Error("SaveLoad: malformed progress text, nothing applied: " + Describe(*err));
    return false;
  }
  // The text names only what is owned. Without this step, local upgrades and missions that it
  // lacks would survive and mix with the loaded ones.
  DeleteUpgradesAndMissions();
  DeleteIfPresent(SaveKeys::CloudSaveUserId);
  DeleteIfPresent(SaveKeys::SaveUID);

  Visitor store;
  store.intField = [](std::string_view key, int v) { SaveWrapper::SetInt(key, v); };
  store.textField = [](std::string_view key, std::string_view v) {
    SaveWrapper::SetString(key, v);
  };
  store.upgrade = [](int id) { SaveWrapper::SetInt(Key(SaveKeys::Upgrade, id), 1); };
  store.mission = [](int k, int score, int wave) {
    SaveWrapper::SetInt(Key(SaveKeys::Mission, k), score);
    SaveWrapper::SetInt(Key(SaveKeys::WaveMax, k), wave);
  };
  // The result needs no test: the same text has just passed the same walk.
  Walk(text, store);
  SaveWrapper::Save();
  return true;
}

// Cash and "OtherSaveChanges" replace their slot, while the other figures are added to what the
// caller left there, so the starting values matter.
void SaveLoad::CountSaveData(std::string_view input, std::span<int> ints,
                             std::span<std::string> texts) {
  // Spans that are too short are refused before any slot is written.
  if (ints.size() < 5 || texts.size() < 2) {
    Log::Error("SaveLoad: CountSaveData needs 5 figures and 2 texts");
    return;
  }
  // Sums in 64 bits, stored saturated: a text from outside can carry any scores.
  auto add = [](int& slot, int64_t v) { slot = Num::SaturateToInt(int64_t{slot} + v); };
  Visitor count;
  count.intField = [&](std::string_view key, int v) {
    if (key == SaveKeys::Cash)
      ints[0] = v;
    else if (key == SaveKeys::OtherSaveChanges && ints.size() > 5)
      ints[5] = v;
  };
  count.textField = [&](std::string_view key, std::string_view v) {
    // The parser passes only two text keys, so whatever is not the account id is the save
    // identity.
    texts[key == SaveKeys::CloudSaveUserId ? 0 : 1] = std::string(v);
  };
  count.upgrade = [&](int) { add(ints[1], 1); };
  count.mission = [&](int k, int score, int wave) {
    add(ints[2], 1);
    add(ints[3], MissionManager::GetStars(k, wave));
    add(ints[4], score);
  };
  const std::string text = engine::Str::ToValidUtf8(input);
  if (auto err = Walk(text, count))
    Log::Warning("SaveLoad: progress text counted up to its bad " + Describe(*err));
}

uint32_t SaveLoad::GetSaveCloudUserId() {
  if (!SaveWrapper::HasKey(SaveKeys::CloudSaveUserId)) return 0;
  // Parsed wider than 32 bits because valid ids go beyond int: 4000000000 is accepted, while a
  // negative number or one past the unsigned range gives 0.
  auto id = Num::ParseLong(SaveWrapper::GetString(SaveKeys::CloudSaveUserId));
  if (!id || *id < 0 || *id > int64_t{UINT32_MAX}) return 0;
  return static_cast<uint32_t>(*id);
}

// Unlike ApplyLoadString it also deletes the number fields, since no text follows to overwrite
// them.
void SaveLoad::DeleteSave() {
  SaveWrapper::DeleteKey(SaveKeys::Cash);
  DeleteUpgradesAndMissions();
  for (const char* key : {SaveKeys::Shield, SaveKeys::AnyUnit, SaveKeys::OtherSaveChanges,
                          SaveKeys::CloudSaveUserId, SaveKeys::SaveUID})
    SaveWrapper::DeleteKey(key);
  SaveWrapper::Save();
}

// Repeats the starting values from the class declaration; the two places must be changed together.
void SaveLoad::ResetForTests() {
  upgradesNum = 500;
  missionsNum = 48;
  loggedAccountId = nullptr;
}
