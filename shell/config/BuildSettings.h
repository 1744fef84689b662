#pragma once
// Addresses this build talks to or links to. They are settings of the build, kept in
// this one place so that another edition changes them here only.

namespace BuildSettings {
// The maker's content server and the game's folder on it.
inline constexpr const char* contentServer = "https://content.gravewatch.example";
inline constexpr const char* contentBase = "https://content.gravewatch.example/Gravewatch";
// The promotion list of the maker's other games.
inline constexpr const char* gamesPromoFile =
    "https://content.gravewatch.example/GamesPromo/GamesPromo.txt";
inline constexpr const char* gamesPromoVer = "7";
// Outside links offered by the link buttons.
inline constexpr const char* linkDiscord = "https://chat.gravewatch.example/invite/gravewatch";
inline constexpr const char* linkFacebook = "https://social.gravewatch.example/gravewatch";
inline constexpr const char* linkVK = "https://vk.gravewatch.example/gravewatch";
inline constexpr const char* linkTwitter = "https://micro.gravewatch.example/gravewatch_games";
inline constexpr const char* linkTshirt = "https://shop.gravewatch.example";
inline constexpr const char* linkWWW = "https://www.gravewatch.example";
// The main menu's and the extras screen's links: the store page of a book set in the
// game's world, a promoted app of another publisher, the analytics service's privacy page
// and the Steam store (an app's page is "app/" + its number there).
inline constexpr const char* linkBook =
    "https://books.gravewatch.example/gravewatch-the-first-night";
inline constexpr const char* linkPromotedApp = "https://apps.partner.example/outpost";
inline constexpr const char* linkPrivacy = "https://analytics.gravewatch.example/privacy";
inline constexpr const char* linkSteamStore = "https://store.steampowered.com/";
}  // namespace BuildSettings
