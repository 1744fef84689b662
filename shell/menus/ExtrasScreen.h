#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The extras screen's outside links. The first visit of the book link pays a one-time
// reward into the bank and hides its teaser for good.
class ExtrasScreen : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> teaser;  // entry 0: the teaser of link 1

  static constexpr int bookReward = 2000;

  void OpenLink1();
  void OpenLink2();
  void Facebook();
  // Pays `reward` once per link: "LinkClicked" + offerID remembers it.
  static void AddLinkCash(int offerID, int reward);

  void Start() override;
  static void Describe(engine::TypeBuilder<ExtrasScreen>& t);

 private:
  void HideTeaser();
};
