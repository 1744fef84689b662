/*
 * Names the parts of a games list row for the engine's type description and does nothing else;
 * GamesPromoListScreen copies the row template and fills these parts in each copy.
 */
#include "services/promo/GamesPromoItem.h"

#include "engine/core/Reflection.h"

void GamesPromoItem::Describe(engine::TypeBuilder<GamesPromoItem>& t) {
  t.Field("bkgNormal", &GamesPromoItem::bkgNormal)
      .Field("bkgNewGame", &GamesPromoItem::bkgNewGame)
      .Field("icon", &GamesPromoItem::icon)
      .Field("newLabel", &GamesPromoItem::newLabel)
      .Field("title", &GamesPromoItem::title)
      .Field("info", &GamesPromoItem::info)
      .Field("buttonMore", &GamesPromoItem::buttonMore)
      .Field("buttonLink", &GamesPromoItem::buttonLink)
      .Field("buttonInstall", &GamesPromoItem::buttonInstall);
}
