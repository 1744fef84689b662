#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/Material.h"

// Pictures from the content server (offer icons, promoted games' icons and screenshots):
// PNG or JPEG bytes become a texture only within the size caps, checked on the header
// before anything is decoded, and only when the whole picture decodes.
class DownloadedPicture {
 public:
  static constexpr size_t maxBytes = 8u << 20;
  static constexpr int maxSide = 4096;
  static constexpr long long maxPixels = 4096LL * 4096;

  // The texture named `name`, or none with the reason in `error`.
  static std::shared_ptr<engine::Texture> Decode(const std::string& bytes, const std::string& name,
                                                 std::string& error);
};
