#pragma once
// A world whose content folder holds the small fake translations, with the locale
// environment cleared so the device profile names the system language.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/io/Device.h"
#include "engine/scene/Resources.h"
#include "shell/ShellTypes.h"
#include "shell/translation/Trl.h"
#include "tests/support/TestWorld.h"

namespace gwtest {

class LocaleEnv {
 public:
  LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kVars[i]);
      saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
      ::unsetenv(kVars[i]);
    }
  }
  ~LocaleEnv() {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i])
        ::setenv(kVars[i], saved_[i]->c_str(), 1);
      else
        ::unsetenv(kVars[i]);
    }
  }

 private:
  static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> saved_[3];
};

class TrlTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    RegisterShellTypes();
    env_.emplace();
    engine::Device::mutableProfile().systemLanguage = "English";
    engine::Resources::SetDataPath(GW_TEST_FIXTURES "/translation");
  }
  void TearDown() override {
    env_.reset();
    WorldTest::TearDown();
  }
  std::optional<LocaleEnv> env_;
};

}  // namespace gwtest
