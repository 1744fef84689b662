/*
 * Checks how OfferList::Parse turns downloaded text into offers. The text is cut at each @ into
 * pieces, every piece is cut into lines, and fields are taken by line index. A piece is first
 * judged by its length, then by its id, then by whether it was paid, and only then are its numbers
 * read. A skipped piece lets parsing go on, while a bad number ends the list.
 */
#include <gtest/gtest.h>

#include <set>

#include "services/offerwall/OfferList.h"

using P = OfferList::Piece;

namespace {
// Wraps the set of paid ids as the lookup function that Parse calls, so no stored preferences are
// involved.
OfferList Parse(const std::string& text, std::set<std::string> paid = {}) {
  return OfferList::Parse(text, [&](const std::string& id) { return paid.count(id) > 0; });
}
const std::string kA = "\nAlpha Siege\n1500\nalpha.png\ncom.maker.alpha\nhttps://store/alpha\n";
const std::string kB = "\nBeta Run\n2500\nbeta.png\ncom.maker.beta\nhttps://store/beta\n";
}  // namespace

TEST(OfferListTest, PiecesAreSlotsAndEntriesOfSixLinesOrMoreAreOffers) {
  struct Case {
    const char* what;
    std::string text;
    int slots;
    std::vector<P> pieces;
    std::vector<std::string> ids;
  } cases[] = {
      {"two entries joined by one @",
       kA + "@" + kB,
       2,
       {P::Offer, P::Offer},
       {"com.maker.alpha", "com.maker.beta"}},
      {"a trailing @ adds an empty slot",
       kA + "@" + kB + "@",
       3,
       {P::Offer, P::Offer, P::Short},
       {"com.maker.alpha", "com.maker.beta"}},
      {"a short piece is skipped",
       "header@\nx\n1\ni\ncom.a.b@" + kB,
       3,
       {P::Short, P::Short, P::Offer},
       {"com.maker.beta"}},
      {"an empty list", "", 1, {P::Short}, {}},
      {"a page that is no list",
       "<html>\n<head>\n<title>Moved</title>\n</head>\n<body>\nnot here\n</body>\n</html>",
       1,
       {P::BadId},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OfferList l = Parse(c.text);
    EXPECT_EQ(l.slots, c.slots);
    EXPECT_EQ(l.pieces, c.pieces);
    std::vector<std::string> ids;
    for (const auto& e : l.offers) ids.push_back(e.offer.ID);
    EXPECT_EQ(ids, c.ids);
    EXPECT_FALSE(l.ended);
  }
}

TEST(OfferListTest, LinesByIndexWithTheSteamNumberAndLinkFromEightLinesOn) {
  // Trailing blanks, carriage returns and commas go from every line.
  OfferList six =
      Parse("x\nAlpha Siege  ,\r\n1500,\nalpha.png \ncom.maker.alpha\r\nhttps://store/alpha,,");
  ASSERT_EQ(six.offers.size(), 1u);
  const Offer& o = six.offers[0].offer;
  EXPECT_EQ(o.name, "Alpha Siege");
  EXPECT_EQ(o.reward, 1500);
  EXPECT_EQ(six.offers[0].iconFile, "alpha.png");
  EXPECT_EQ(o.url, "https://store/alpha");
  EXPECT_EQ(o.steamAppId, 0u);
  EXPECT_EQ(o.type, OfferType::install);
  EXPECT_EQ(o.state, OfferState::open);

  OfferList seven = Parse(kA);  // the line after the last line feed is the seventh
  ASSERT_EQ(seven.offers.size(), 1u);
  EXPECT_EQ(seven.offers[0].offer.url, "https://store/alpha");
  EXPECT_EQ(seven.offers[0].offer.steamAppId, 0u);

  OfferList eight = Parse(kA + "4294967295\nhttps://steam/alpha");
  ASSERT_EQ(eight.offers.size(), 1u);
  EXPECT_EQ(eight.offers[0].offer.steamAppId, 4294967295u);
  EXPECT_EQ(eight.offers[0].offer.url, "https://steam/alpha");
}

TEST(OfferListTest, PaidOffersAndIdsThatAreNoPackageNamesAreSkipped) {
  OfferList l = Parse(kA + "@" + kB, {"com.maker.alpha"});
  EXPECT_EQ(l.pieces, (std::vector<P>{P::Paid, P::Offer}));
  // A paid offer is skipped before its numbers are read.
  l = Parse("\nA\nnot a number\na.png\ncom.maker.alpha\nhttps://a\n@" + kB, {"com.maker.alpha"});
  EXPECT_EQ(l.pieces, (std::vector<P>{P::Paid, P::Offer}));
  EXPECT_FALSE(l.ended);

  // A valid id needs at least two parts joined by dots, each starting with a letter and going on
  // with letters, digits or underscores. "com.1a" fails on its second part, "com..a" on an empty
  // one.
  for (const char* id : {"dev_mode", "../../dev_mode", "com", "com.", ".com.a", "1com.a", "com.1a",
                         "com..a", "com.a-b", "com/a.b", "com.a b", "", "\xC3\xA9.a"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(OfferList::IsPackageName(id));
    l = Parse(std::string("\nA\n10\na.png\n") + id + "\nhttps://a\n");
    EXPECT_EQ(l.pieces, std::vector<P>{P::BadId});
  }
  for (const char* id : {"com.maker.alpha", "a.b", "Com_1.x_Y2.z"})
    EXPECT_TRUE(OfferList::IsPackageName(id)) << id;
}

// The four bad entries have letters O in the reward, a word as the Steam number, a negative
// number, and 4294967296, one more than 32 bits can hold.
TEST(OfferListTest, ANumberThatIsNoNumberEndsTheListAtItsEntry) {
  for (std::string bad : {"\nBad\n15OO\nb.png\ncom.maker.bad\nhttps://b\n",
                          "\nBad\n100\nb.png\ncom.maker.bad\nhttps://b\nsteam\nhttps://s",
                          "\nBad\n100\nb.png\ncom.maker.bad\nhttps://b\n-1\nhttps://s",
                          "\nBad\n100\nb.png\ncom.maker.bad\nhttps://b\n4294967296\nhttps://s"}) {
    SCOPED_TRACE(bad);
    OfferList l = Parse(kA + "@" + bad + "@" + kB);
    // Slots count all pieces of the text, even those after the bad entry, while pieces stops at
    // it. Here that gives 3 slots but 2 judged pieces, and the valid last entry is never reached.
    EXPECT_EQ(l.slots, 3);
    EXPECT_EQ(l.pieces, (std::vector<P>{P::Offer, P::BadNumber}));
    ASSERT_EQ(l.offers.size(), 1u);
    EXPECT_EQ(l.offers[0].offer.ID, "com.maker.alpha");
    EXPECT_TRUE(l.ended);
  }
}
