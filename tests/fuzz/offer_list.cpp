// The offer list of the content server, as the offer wall reads it: every piece between
// "@" is a slot, every offer has a package name for its id and was not paid before, a
// number that is not one ends the list, and the offers read write back into a list that
// reads the same.
#include <algorithm>

#include "services/offerwall/OfferList.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Ids of an odd length count as paid before, so both ways are taken.
bool Paid(const std::string& id) { return id.size() % 2 == 1; }

std::string Write(const OfferList& list) {
  std::string text;
  for (const OfferList::Entry& e : list.offers) {
    const Offer& o = e.offer;
    text += "@\n" + o.name + "\n" + std::to_string(o.reward) + "\n" + e.iconFile + "\n" + o.ID +
            "\n" + o.url + "\n" + std::to_string(o.steamAppId) + "\n" + o.url;
  }
  return text;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  const std::string_view text = gwfuzz::Text(data, size);
  OfferList list = OfferList::Parse(text, Paid);
  using P = OfferList::Piece;
  gwfuzz::Check(list.slots == std::count(text.begin(), text.end(), '@') + 1,
                "the slots are not the pieces between the separators");
  gwfuzz::Check(list.pieces.size() <= static_cast<size_t>(list.slots), "more pieces than slots");
  gwfuzz::Check(list.ended ? !list.pieces.empty() && list.pieces.back() == P::BadNumber
                           : list.pieces.size() == static_cast<size_t>(list.slots),
                "the list ended without a bad number, or read on after one");
  gwfuzz::Check(list.offers.size() == static_cast<size_t>(std::count(list.pieces.begin(),
                                                                     list.pieces.end(), P::Offer)),
                "offers and their pieces differ");
  for (const OfferList::Entry& e : list.offers) {
    gwfuzz::Check(OfferList::IsPackageName(e.offer.ID), "an offer's id is no package name");
    gwfuzz::Check(!Paid(e.offer.ID), "an offer paid before is offered again");
    gwfuzz::Check(e.offer.type == OfferType::install && e.offer.state == OfferState::open,
                  "an offer is not an open install offer");
  }
  OfferList again = OfferList::Parse(Write(list), Paid);
  gwfuzz::Check(again.offers.size() == list.offers.size() && !again.ended,
                "the offers do not read back");
  for (size_t i = 0; i < list.offers.size() && i < again.offers.size(); ++i) {
    const Offer& a = list.offers[i].offer;
    const Offer& b = again.offers[i].offer;
    gwfuzz::Check(a.ID == b.ID && a.name == b.name && a.reward == b.reward && a.url == b.url &&
                      a.steamAppId == b.steamAppId &&
                      list.offers[i].iconFile == again.offers[i].iconFile,
                  "an offer reads back differently");
  }
  return 0;
}
