#include "shell/music/MusicManager.h"

void MusicManager::Play(int num) { lastClip = num; }

void MusicManager::Stop() {}
