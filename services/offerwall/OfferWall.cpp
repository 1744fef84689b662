/*
 * Loads the offers into a row of slots and pays them. Start runs LoadOffers, which sizes the slots
 * from the parsed list and fills them through AddOffer as each icon arrives. Other components
 * reach a slot by GetOffer, change the offer's state in place and hand the same pointer to
 * CloseOffer. The static calls on offers go through `instance` and give null, zero or nothing
 * while there is no wall.
 */
#include "services/offerwall/OfferWall.h"

#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "services/content/DownloadedPicture.h"
#include "services/offerwall/OfferList.h"
#include "shell/config/BuildSettings.h"
#include "shell/storage/SaveWrapper.h"

using namespace engine;

std::string& OfferWall::contentServer() {
  static std::string s = BuildSettings::contentServer;
  return s;
}

void OfferWall::ResetForTests() {
  instance = nullptr;
  offersCount = defaultOffersCount;
  contentServer() = BuildSettings::contentServer;
}

void OfferWall::Awake() {
  if (OfferWall* other = instance.Get(); other && other != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void OfferWall::Start() {
  // A duplicate that Awake has marked for destruction must not download the list a second time.
  if (instance.Get() != this) return;
  DontDestroyOnLoad(gameObject());
  StartCoroutine(LoadOffers());
}

void OfferWall::OnDestroy() {
  // The end of a duplicate must not clear the reference to the wall that stays.
  if (instance.Get() == this) instance = nullptr;
}

Task OfferWall::LoadOffers() {
  WebOptions options;
  options.httpsOnly = true;
  options.timeoutSeconds = 30;
  options.maxBodyBytes = maxListBytes;
  std::string base = contentServer() + folder;
  auto list = WebRequest::Get(CloudSave_Utils::GetUrlWithSecureProtocol(base + listFile), options);
  co_await WaitForRequest(list);
  if (list->failed()) {
    Log::Debug(std::string(listFile) + "  " + list->error());
    co_return;
  }
  std::string text = Str::ToValidUtf8(list->body());
  list.reset();
  Log::Debug("Offer: " + text);
  OfferList parsed = OfferList::Parse(
      text, [](const std::string& id) { return PlayerPrefs::HasKey(id); },
      [](const std::string& line) { Log::Debug(line); });
  offersCount = parsed.slots;
  // Each slot starts as type none and state closed. Pointers from an earlier GetOffer are invalid
  // from here on.
  offer.assign(static_cast<size_t>(offersCount), Offer{});
  Log::Debug("Offercount: " + std::to_string(offersCount));

  WebOptions pictures = options;
  pictures.maxBodyBytes = DownloadedPicture::maxBytes;
  // One icon at a time, so the offers take their slots in list order. The slots cannot run out
  // here, since each entry comes from one of the pieces that were counted.
  for (OfferList::Entry& e : parsed.offers) {
    auto icon =
        WebRequest::Get(CloudSave_Utils::GetUrlWithSecureProtocol(base + e.iconFile), pictures);
    co_await WaitForRequest(icon);
    std::string error = icon->failed() ? icon->error() : std::string();
    if (error.empty()) e.offer.icon = DownloadedPicture::Decode(icon->body(), e.iconFile, error);
    if (!e.offer.icon) {
      // The offer is left out for this run.
      Log::Debug("[" + std::to_string(e.offer.reward) + "]  " + error);
      continue;
    }
    AddOffer(e.offer);
  }
  if (parsed.ended)
    Log::Warning("Offer: the list ends at an entry whose number is not a number: [" +
                 parsed.endedAt + "]");
}

void OfferWall::AddOffer(const Offer& o) {
  OfferWall* w = instance.Get();
  if (!w) return;
  for (Offer& slot : w->offer)
    if (slot.type == OfferType::none) {
      slot = o;
      Log::Info("Offer Added " + o.ID);
      return;
    }
}

void OfferWall::CloseOffer(Offer* o) {
  OfferWall* w = instance.Get();
  // Only a pointer into the current slots is accepted; a copy of an offer pays nothing.
  if (!w || !o || o < w->offer.data() || o >= w->offer.data() + w->offer.size()) return;
  if (o->state != OfferState::rewardReady) return;
  Log::Info(o->ID + " closed delivered  $" + std::to_string(o->reward));
  SaveWrapper::SetInt("Cash", Num::SaturateToInt(int64_t{SaveWrapper::GetInt("Cash")} + o->reward));
  // The closed state stops a second payment in this run; the stored key makes Parse skip the offer
  // in later ones.
  o->state = OfferState::closed;
  PlayerPrefs::SetInt(o->ID, 1);
}

Offer* OfferWall::GetOffer(int i) {
  OfferWall* w = instance.Get();
  // Before the list is loaded offersCount is already 6 while the vector may be empty, so both
  // limits are needed.
  if (!w || i < 0 || i >= offersCount || i >= static_cast<int>(w->offer.size())) return nullptr;
  return &w->offer[static_cast<size_t>(i)];
}

bool OfferWall::HasOffer() { return GetActiveOffersCount() > 0; }

int OfferWall::GetActiveOffersCount() {
  OfferWall* w = instance.Get();
  if (!w) return 0;
  int n = 0;
  for (const Offer& o : w->offer) n += o.state != OfferState::closed;
  return n;
}

void OfferWall::Describe(TypeBuilder<OfferWall>& t) { t.Field("offer", &OfferWall::offer); }
