/*
 * Turns the downloaded offer text into entries the wall can show, leaving stored data and logging
 * to the functions the caller passes in. Each piece runs through its checks in a fixed order
 * (length, package name, paid, numbers), and the first one it fails decides its Piece value. Only
 * a bad number stops the whole list; the other failures skip one piece.
 */
#include "services/offerwall/OfferList.h"

#include <cctype>

#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"

using namespace engine;

void Offer::DescribeFields(StructBuilder<Offer>& b) {
  b.Field("ID", &Offer::ID)
      .Field("name", &Offer::name)
      .Field("reward", &Offer::reward)
      .Field("url", &Offer::url)
      .Field("icon", &Offer::icon)
      .Field("steamAppId", &Offer::steamAppId)
      .Field("type", &Offer::type)
      .Field("state", &Offer::state);
}

namespace {
// Trailing blanks, carriage returns and commas go.
std::string TrimLineEnd(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\t' || s[n - 1] == '\r' || s[n - 1] == ',')) --n;
  return std::string(s.substr(0, n));
}
}  // namespace

// "com.example.game" gives three segments and passes; "game" gives one and fails, and "com..game"
// or a trailing dot fails on an empty segment.
bool OfferList::IsPackageName(std::string_view id) {
  int segments = 0;
  size_t start = 0;
  while (true) {
    size_t dot = id.find('.', start);
    std::string_view seg = id.substr(start, dot == std::string_view::npos ? id.npos : dot - start);
    // The cast is needed: a negative char is undefined input for isalpha and isalnum.
    if (seg.empty() || !std::isalpha(static_cast<unsigned char>(seg[0]))) return false;
    for (char c : seg)
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return segments >= 2;
}

OfferList OfferList::Parse(std::string_view text,
                           const std::function<bool(const std::string&)>& paid,
                           const std::function<void(const std::string&)>& log) {
  OfferList list;
  std::vector<std::string> pieces = Str::Split(text, '@');
  list.slots = static_cast<int>(pieces.size());
  for (const std::string& piece : pieces) {
    std::vector<std::string> lines = Str::Split(piece, '\n');
    if (lines.size() < 6) {
      list.pieces.push_back(Piece::Short);
      continue;
    }
    for (std::string& l : lines) l = TrimLineEnd(l);
    Entry e;
    e.offer.ID = lines[4];
    if (!IsPackageName(e.offer.ID)) {
      if (log)
        log("Offer: skipped an entry whose id is not a package name: [" +
            Str::ToValidUtf8(e.offer.ID) + "]");
      list.pieces.push_back(Piece::BadId);
      continue;
    }
    // Tested before the numbers are read, so a bad number in a paid entry does not end the list.
    if (paid && paid(e.offer.ID)) {
      list.pieces.push_back(Piece::Paid);
      continue;
    }
    e.offer.name = lines[1];
    if (log) log("parse [" + Str::ToValidUtf8(lines[2]) + "]");
    std::optional<int> reward = Num::ParseInt(lines[2]);
    std::optional<int64_t> steam;
    if (lines.size() >= 8) steam = Num::ParseLong(lines[6]);
    // The app number must fit uint32_t, 0 to 4294967295. It is held in 64 bits so that 4294967296
    // is caught here and not wrapped to 0 by the cast below.
    bool steamBad = lines.size() >= 8 && (!steam || *steam < 0 || *steam > UINT32_MAX);
    if (!reward || steamBad) {
      list.pieces.push_back(Piece::BadNumber);
      list.ended = true;
      list.endedAt = !reward ? lines[2] : lines[6];
      break;
    }
    e.offer.reward = *reward;
    e.offer.url = lines[5];
    e.offer.type = OfferType::install;
    e.offer.state = OfferState::open;
    if (lines.size() >= 8) {
      e.offer.steamAppId = static_cast<uint32_t>(*steam);
      e.offer.url = lines[7];
    }
    e.iconFile = lines[3];
    list.offers.push_back(std::move(e));
    list.pieces.push_back(Piece::Offer);
  }
  return list;
}
