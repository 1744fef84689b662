#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

// One question, at its first frame: is the app `bundleID` installed? The answer goes to
// `resultCallback`, then the component's object goes.
class CheckAppInstalled : public engine::Component {
 public:
  std::string bundleID;
  std::string customParam;
  bool isInstalled = false;
  std::function<void(CheckAppInstalled&)> resultCallback;

  void Start() override;
  static void Describe(engine::TypeBuilder<CheckAppInstalled>& t);
};
