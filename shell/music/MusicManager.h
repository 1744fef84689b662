#pragma once
// The menu music player's static side, which the battle calls: a battle selects a track
// above 0 at its start, which keeps the music silent, and track 0 again at its end, which
// lets the menu music start from its beginning. The player itself (the component that
// plays the clips across scenes) is not built yet; until it is, selecting a track only
// records it.
class MusicManager {
 public:
  // The selected track: 0 = the menu music, above 0 = a battle (silence).
  static inline int lastClip = 0;

  static void Play(int num);
  static void Stop();

  static void ResetForTests() { lastClip = 0; }
};
