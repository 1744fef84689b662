/*
 * Finds sound files by name and measures WAV lengths from their headers. LoadAsset caches each
 * clip it finds, so later calls share one object until ClearCache; a missing file is not cached
 * and is looked up again. WavLength walks the file's chunks, taking the byte rate from one and the
 * amount of sound from another.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <map>

#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::map<std::string, std::shared_ptr<AudioClip>> c;
  return c;
}
// Reads four bytes, lowest first: 44 AC 00 00 in hex gives 44100. The caller must make sure that
// at + 4 lies within the string. The unsigned casts stop bytes above 127 from spreading their sign
// into the upper bits.
uint32_t Le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
}  // namespace

float AudioClip::WavLength(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return 0;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    std::string id = b.substr(at, 4);
    uint32_t size = Le32(b, at + 4);
    // The byte rate sits 8 bytes into the chunk's body, after its 8-byte header, hence at + 16 and
    // the check up to at + 20.
    if (id == "fmt " && at + 20 <= b.size()) byteRate = Le32(b, at + 16);
    if (id == "data") {
      // A header may claim more data than the file holds; count what is there.
      uint64_t avail = b.size() - (at + 8);
      uint64_t n = size < avail ? size : avail;
      // At 176400 bytes per second, 88200 bytes of data make 0.5 s. Without a byte rate read
      // before this chunk the length is 0.
      return byteRate ? static_cast<float>(static_cast<double>(n) / byteRate) : 0;
    }
    at += 8 + size + (size & 1);
  }
  return 0;
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string file = Resources::FindFile("sounds/" + name, {".wav", ".ogg"});
  if (file.empty()) {
    Log::Error("AudioClip '" + name + "' not found");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(name);
  clip->file = file;
  // An .ogg file has no RIFF header, so its length stays 0.
  if (auto bytes = ReadFile(file)) clip->length = WavLength(*bytes);
  cache[name] = clip;
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace engine
