/*
 * Turns the messages widgets send into lines of text that a test can compare. A recorder added to
 * an object writes that object's name, the message and its argument into one list, and the fixture
 * empties the list before each test and hands it out through Sent().
 */
#pragma once
// The UI test world of the toolkit with the shell registered, and a receiver that
// records the game messages the widgets send.
#include <string>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "tests/support/GameTest.h"
#include "tests/toolkit/UiTestSupport.h"

namespace gwtest {

class GameMessageRecorder : public engine::Component {
 public:
  // One list for all recorders, so it keeps the order of messages across different objects.
  static inline std::vector<std::string> got;
  void Pressed(int v) { got.push_back(name() + ":Pressed " + std::to_string(v)); }
  // Num::Format gives the short "0.3" the tests expect, where std::to_string would give
  // "0.300000".
  void FadeOut(float s) { got.push_back(name() + ":FadeOut " + engine::Num::Format(s)); }
  void FadeIn(float s) { got.push_back(name() + ":FadeIn " + engine::Num::Format(s)); }
  void TextChanged() { got.push_back(name() + ":TextChanged"); }
  void TranslateFromStart() { got.push_back(name() + ":TranslateFromStart"); }
  void BreakNow() { got.push_back(name() + ":BreakNow"); }
  static void Describe(engine::TypeBuilder<GameMessageRecorder>& t) {
    t.Message("Pressed", &GameMessageRecorder::Pressed)
        .Message("FadeOut", &GameMessageRecorder::FadeOut)
        .Message("FadeIn", &GameMessageRecorder::FadeIn)
        .Message("TextChanged", &GameMessageRecorder::TextChanged)
        .Message("TranslateFromStart", &GameMessageRecorder::TranslateFromStart)
        .Message("BreakNow", &GameMessageRecorder::BreakNow);
  }
};

class WidgetTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    RegisterShellTypes();
    engine::Register<GameMessageRecorder>("GameMessageRecorder");
    GameMessageRecorder::got.clear();
  }
  // Returns the live list, not a copy, so it reflects messages sent later.
  static std::vector<std::string>& Sent() { return GameMessageRecorder::got; }
};

}  // namespace gwtest
