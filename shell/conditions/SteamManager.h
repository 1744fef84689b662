#pragma once
#include <functional>

#include "engine/core/Component.h"

// Stands in for the Steam layer, which this edition does not have: it never starts, and
// handlers of its overlay notice are never called.
class SteamManager : public engine::Component {
 public:
  int gameAppId = 0;

  static bool Initialized() { return false; }
  // Adding or removing an overlay handler does nothing.
  static void AddOverlayActivated(const std::function<void(bool)>&) {}
  static void RemoveOverlayActivated(const std::function<void(bool)>&) {}

  static void Describe(engine::TypeBuilder<SteamManager>& t);
};
