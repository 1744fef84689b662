#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "services/offerwall/Offer.h"

// The offer list "Offer_Data.txt" of the content server: entries separated by "@" (each
// piece is one slot of the wall), lines by line feeds; an entry of six lines or more is
// the rest of the separator's line, the name, the reward, the icon's file name, the
// package name and the store link; with eight or more, a Steam app number and a link
// that replaces the first.
class OfferList {
 public:
  struct Entry {
    Offer offer;           // type install, state open, no icon yet
    std::string iconFile;  // in the list's folder
  };
  // What became of each piece, in order.
  enum class Piece { Short, BadId, Paid, Offer, BadNumber };

  int slots = 0;  // the number of pieces: the wall's new number of slots
  std::vector<Entry> offers;
  std::vector<Piece> pieces;  // up to and including the one that ended the list
  // A reward or app number that is not a number ends the list at its entry.
  bool ended = false;
  std::string endedAt;  // the text that is not a number

  // `paid(ID)` tells whether the offer was paid on this device before. Log lines go to
  // `log` (the wall writes them in debug builds only).
  static OfferList Parse(std::string_view text, const std::function<bool(const std::string&)>& paid,
                         const std::function<void(const std::string&)>& log = nullptr);
  // Two or more dot-separated segments of letters, digits and "_", each starting with a
  // letter ("com.example.game"): only such an id is used as a stored key.
  static bool IsPackageName(std::string_view id);
};
