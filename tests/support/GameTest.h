#pragma once
// A fresh game for each test: the world of WorldTest with the component classes of the
// shell and everything below it registered. A fixture of a layer above the shell derives
// from it and registers its own layer's types in its SetUp.
#include "shell/ShellTypes.h"
#include "tests/support/TestWorld.h"

namespace gwtest {

class GameTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterShellTypes();
  }
};

}  // namespace gwtest
