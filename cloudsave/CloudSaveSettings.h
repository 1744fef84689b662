#pragma once
// The cloud server this build talks to and the two values it shares with it. Settings of
// the build, kept in this one place; never written to the log.

namespace CloudSaveSettings {
// The cloud endpoint, stored with the plain-web scheme; requests go to its https form.
inline constexpr const char* serverAddress = "http://cloud.gravewatch.example/Game/Server.php";
// The client key that identifies this game to the server (56 letters and digits).
inline constexpr const char* clientKey = "RcY5HhGmzwHsLjMqgqAu9r1gXu5tbKNm4e6mhIDy3UeZgAbgLUBW2zCQ";
// The salt of the save digest (32 letters), shared with the server.
inline constexpr const char* saveSalt = "KGkYOAoXIKUgZnymiiOFgJTDaDEMhHEq";
}  // namespace CloudSaveSettings
