#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/offerwall/Offer.h"

// The game's own offer wall of partner apps: the offer list is downloaded once per run
// from the content server, each offer with its icon; an offer whose app a later check
// finds installed becomes ready and pays its cash once per device. One per run, made in
// the first scene and kept across scene loads; a second one removes itself.
class OfferWall : public engine::Component {
 public:
  static inline engine::Ref<OfferWall> instance;
  static constexpr int defaultOffersCount = 6;
  // Slots of the wall; after a downloaded list, the number of its pieces.
  static inline int offersCount = defaultOffersCount;
  // The content server (a build setting; tests point it at their own) and the list on it.
  static std::string& contentServer();
  static constexpr const char* folder = "/Gravewatch/";
  static constexpr const char* listFile = "Offer_Data.txt";
  static constexpr size_t maxListBytes = 64u << 10;

  std::vector<Offer> offer;  // the slots; a slot of type none is free

  // Into the first free slot; dropped when none is free or there is no wall.
  static void AddOffer(const Offer& o);
  // Pays a ready offer once: its reward into "Cash", its id stored as paid.
  static void CloseOffer(Offer* o);
  static Offer* GetOffer(int i);
  static bool HasOffer();
  static int GetActiveOffersCount();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<OfferWall>& t);
  // Back to the state of a fresh process, for tests.
  static void ResetForTests();

 private:
  engine::Task LoadOffers();
};
