/*
 * Checks that CloudSave_setup_LineBreak, registered as derived from MUI_setup_LineBreak, wraps its
 * text once activated and again when its object gets the TextChanged message.
 */
#include <gtest/gtest.h>

#include "cloudsave/CloudSave_setup_LineBreak.h"
#include "engine/core/Reflection.h"
#include "tests/toolkit/layout/LayoutFixture.h"

using namespace engine;

namespace {
class CloudSaveLineBreakTest : public gwtest::LayoutTest {};
}  // namespace

TEST_F(CloudSaveLineBreakTest, BehavesAsTheToolkitOne) {
  Register<CloudSave_setup_LineBreak, MUI_setup_LineBreak>("CloudSave_setup_LineBreak");
  TextMesh* tm = Text("CloudInfo", nullptr, "aa bb");
  auto* lb = static_cast<MUI_setup_LineBreak*>(
      tm->gameObject()->AddComponent(TypeOf<CloudSave_setup_LineBreak>()));
  // "aa bb" is five characters wide, more than 3, so its space becomes a break.
  lb->wantedWidth = 3;
  Activate();
  Frames(1);
  EXPECT_EQ(tm->text, "aa\nbb");
  tm->text = "cc dd ee";
  tm->gameObject()->SendMessage("TextChanged");
  EXPECT_EQ(tm->text, "cc\ndd\nee");
}
