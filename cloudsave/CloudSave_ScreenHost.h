#pragma once
#include <functional>

class CloudSave_Screen;

// What the cloud screens ask of the one who shows them (the cloud controller), so that a
// screen reaches it without knowing the controller's class.
class CloudSave_ScreenHost {
 public:
  virtual ~CloudSave_ScreenHost() = default;
  // The live host, or none.
  static inline CloudSave_ScreenHost* current = nullptr;

  virtual void ShowScreen(CloudSave_Screen* screen) = 0;
  virtual void On_MessageScreen_Closed(CloudSave_Screen* backToScreen,
                                       const std::function<void(bool)>& resultCallback,
                                       bool result) = 0;
};
