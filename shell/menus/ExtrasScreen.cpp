/*
 * Opens outside links and pays once for the book link. A single stored preference ties this
 * together: AddLinkCash writes it as the mark of a paid link, and Start reads it on later visits
 * to keep the teaser hidden.
 */
#include "shell/menus/ExtrasScreen.h"

#include <cstdint>
#include <string>

#include "engine/core/Numbers.h"
#include "engine/core/Reflection.h"
#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "shell/config/BuildSettings.h"
#include "shell/menus/MainMenu.h"
#include "shell/storage/SaveKeys.h"
#include "shell/storage/SaveWrapper.h"

using namespace engine;

namespace {
std::string LinkKey(int offerID) { return "LinkClicked" + std::to_string(offerID); }
}  // namespace

void ExtrasScreen::Start() {
  if (PlayerPrefs::HasKey(LinkKey(1))) HideTeaser();
}

void ExtrasScreen::HideTeaser() {
  if (!teaser.empty())
    if (GameObject* t = teaser[0].Get()) t->SetActive(false);
}

void ExtrasScreen::OpenLink1() {
  MainMenu::OpenBookLink();
  AddLinkCash(1, bookReward);
  // Start has already run on this visit, so the teaser must be hidden here as well.
  HideTeaser();
}

void ExtrasScreen::OpenLink2() { Application::OpenURL(BuildSettings::linkPromotedApp); }

void ExtrasScreen::Facebook() { Application::OpenURL(BuildSettings::linkFacebook); }

void ExtrasScreen::AddLinkCash(int offerID, int reward) {
  // The presence of the key counts, not its value, so even a reward of 0 would mark the link as
  // paid.
  if (PlayerPrefs::HasKey(LinkKey(offerID))) return;
  PlayerPrefs::SetInt(LinkKey(offerID), reward);
  // The next save of the game store writes the bank.
  const int64_t bank = static_cast<int64_t>(SaveWrapper::GetInt(SaveKeys::Cash, 0)) + reward;
  // The sum is made in 64 bits because a bank of 2147483000 plus 2000 exceeds the int range.
  SaveWrapper::SetInt(SaveKeys::Cash, Num::SaturateToInt(bank));
}

void ExtrasScreen::Describe(TypeBuilder<ExtrasScreen>& t) {
  t.Field("teaser", &ExtrasScreen::teaser)
      .Message("OpenLink1", &ExtrasScreen::OpenLink1)
      .Message("OpenLink2", &ExtrasScreen::OpenLink2)
      .Message("Facebook", &ExtrasScreen::Facebook);
}
