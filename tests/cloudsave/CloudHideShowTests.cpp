/*
 * Builds a small template with a CloudSave_HideShow component in memory and checks that, one frame
 * after it is made, the object is active just when its flag is true.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cloudsave/CloudSaveTypes.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Template.h"
#include "tests/support/GameTest.h"

using namespace engine;

namespace {
class CloudHideShowTest : public gwtest::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The type must be registered before a template can name it as text.
    RegisterCloudSaveTypes();
  }
};
}  // namespace

TEST_F(CloudHideShowTest, AnObjectShowsExactlyWhenItAsksForTheCloudSave) {
  for (bool wanted : {true, false}) {
    auto data = std::make_shared<nlohmann::json>(nlohmann::json{
        {"components", nlohmann::json::array({{{"type", "CloudSave_HideShow"},
                                               {"showIfCloudSaveEnabled", wanted}}})}});
    GameObject* g = Instantiate(Template("CloudButton", data));
    Frames(1);
    EXPECT_EQ(g->activeSelf(), wanted);
  }
}
