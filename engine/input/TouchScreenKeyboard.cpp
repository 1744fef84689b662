/*
 * Keeps the latest keyboard in one shared slot, so at most one is visible through it. Open fills
 * the slot and hands the same object to the caller, who watches its text and status while the
 * device side finishes or cancels it. Once a status has left Visible, later calls to Close, Finish
 * or Cancel do not change it.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/io/Device.h"

namespace engine {

namespace {
std::shared_ptr<TouchScreenKeyboard>& Shown() {
  static std::shared_ptr<TouchScreenKeyboard> k;
  return k;
}
}  // namespace

bool TouchScreenKeyboard::isSupported() { return Device::profile().hasTouch; }

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(
    const std::string& text, TouchScreenKeyboardType type, bool /*autocorrection*/, bool multiline,
    bool secure, bool /*alert*/, const std::string& placeholder) {
  // The earlier holder sees LostFocus; its object lives on while that pointer is kept.
  if (auto& open = Shown(); open && open->active()) open->Close();
  auto k = std::make_shared<TouchScreenKeyboard>();
  k->text = text;
  k->type = type;
  k->multiline = multiline;
  k->secure = secure;
  k->placeholder = placeholder;
  // Copied here, so changing hideInput later affects only the next keyboard.
  k->inputHidden = hideInput;
  Shown() = k;
  return k;
}

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::visible() {
  auto& k = Shown();
  return k && k->active() ? k : nullptr;
}

void TouchScreenKeyboard::Close() {
  if (status_ == Status::Visible) status_ = Status::LostFocus;
}

void TouchScreenKeyboard::Finish() {
  if (status_ == Status::Visible) status_ = Status::Done;
}

void TouchScreenKeyboard::Cancel() {
  if (status_ == Status::Visible) status_ = Status::Canceled;
}

void TouchScreenKeyboard::Reset() {
  Shown().reset();
  hideInput = false;
}

}  // namespace engine
