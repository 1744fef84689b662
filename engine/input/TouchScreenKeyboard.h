#pragma once
#include <memory>
#include <string>

namespace engine {

enum class TouchScreenKeyboardType { Default, EmailAddress };

// The device's own touch-screen keyboard, as phones and tablets have it. No platform
// keyboard exists in this build: this one stands in for it, the way the simulated ads
// network stands in for the ads SDK. The game opens it and reads its text and status;
// the device side (a test, or a platform layer) types into it and finishes or cancels
// it. Only a device with a touch screen has one.
class TouchScreenKeyboard {
 public:
  enum class Status { Visible, Done, Canceled, LostFocus };

  static bool isSupported();
  // The keyboard hides its own input line; the game then shows what is typed itself.
  static inline bool hideInput = false;

  // Opens the keyboard with a text (closing one that is open) and gives it.
  static std::shared_ptr<TouchScreenKeyboard> Open(const std::string& text,
                                                   TouchScreenKeyboardType type,
                                                   bool autocorrection, bool multiline, bool secure,
                                                   bool alert, const std::string& placeholder);
  // The keyboard on screen, or none.
  static std::shared_ptr<TouchScreenKeyboard> visible();

  std::string text;
  TouchScreenKeyboardType type = TouchScreenKeyboardType::Default;
  bool secure = false;
  bool multiline = false;
  bool inputHidden = false;  // hideInput when it was opened
  std::string placeholder;

  bool active() const { return status_ == Status::Visible; }
  Status status() const { return status_; }
  // Closing it from the game leaves it as lost focus.
  void Close();

  // The device side: the player confirms or cancels what was typed.
  void Finish();
  void Cancel();

  static void Reset();

 private:
  Status status_ = Status::Visible;
};

}  // namespace engine
