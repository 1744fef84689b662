#pragma once
#include <string>

#include "engine/core/Component.h"

// The shop's cash label: the banked cash, refreshed every 0.5 s of game time.
class CashInShop : public engine::Component {
 public:
  void Start() override;

 private:
  engine::Task Run();
};
