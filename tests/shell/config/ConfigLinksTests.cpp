/*
 * Checks that a link button whose url is "#" plus a configuration key stays active and ends up
 * with that key's value as its url, while an unknown key leaves the button inactive.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "shell/config/GameConfig.h"
#include "tests/support/GameTest.h"
#include "toolkit/MUI_click_OpenUrl.h"

using namespace engine;

// The game's start-up connects link buttons to the real configuration.
class ConfigLinksTest : public gwtest::GameTest {
 protected:
  static GameObject* Link(const char* url) {
    GameObject* g = CreateGameObject("Link");
    // Activation has to see the finished url, so it is set while inactive.
    g->SetActive(false);
    g->AddComponent<MUI_click_OpenUrl>()->url = url;
    g->SetActive(true);
    return g;
  }
};

TEST_F(ConfigLinksTest, BuiltInLinkKeysShowTheirButtonAndUnknownKeysHideIt) {
  GameObject* discord = Link("#Link_Discord");
  EXPECT_TRUE(discord->activeSelf());
  EXPECT_EQ(discord->GetComponent<MUI_click_OpenUrl>()->url,
            GameConfig::GetConfigValue("Link_Discord"));
  EXPECT_FALSE(Link("#Link_NoSuchPage")->activeSelf());
}
