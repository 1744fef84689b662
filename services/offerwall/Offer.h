#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Material.h"

namespace engine {
template <class S>
class StructBuilder;
}

enum class OfferType { none = 0, install = 1 };
enum class OfferState { closed = 0, open = 1, rewardReady = 2 };

// One partner app of the offer wall: cash for installing it, paid once per device.
struct Offer {
  std::string ID;  // the app's package name; also the stored key that marks it paid
  std::string name;
  int reward = 0;
  std::string url;  // its store page
  std::shared_ptr<engine::Texture> icon;
  uint32_t steamAppId = 0;
  OfferType type = OfferType::none;
  OfferState state = OfferState::closed;

  static void DescribeFields(engine::StructBuilder<Offer>& b);
};
