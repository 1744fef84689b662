/*
 * Converts between PNG or JPEG bytes and RGBA pixels in memory by way of the stb libraries. Load
 * reads a file and hands its bytes to Decode, Info stops at the size, and SavePng writes the
 * pixels out again. Failures to read, decode or write are reported as false.
 */
#include "engine/render/Image.h"

// The decoders' and encoder's implementations are compiled here, private to this file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "engine/scene/Resources.h"

namespace engine {

bool Image::Decode(const std::string& bytes, Image& out) {
  out = Image{};
  // The cap of 1 GiB keeps the size within the int that stb takes.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(1) << 30) return false;
  int w = 0, h = 0, n = 0;
  // Asking for 4 channels makes stb expand grey or RGB pictures, so the copy below can count on w
  // * h * 4 bytes whatever n says.
  unsigned char* data = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!data) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return true;
}

bool Image::Info(const std::string& bytes, int& width, int& height) {
  width = height = 0;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(1) << 30) return false;
  int n = 0;
  if (!stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), &width, &height, &n)) {
    width = height = 0;
    return false;
  }
  return width > 0 && height > 0;
}

bool Image::Load(const std::string& path, Image& out) {
  // A failed read leaves out as it was, while a failed decode empties it.
  auto bytes = ReadFile(path);
  return bytes && Decode(*bytes, out);
}

bool Image::SavePng(const std::string& path) const {
  // The encoder trusts the dimensions, so a buffer too short for them would be read past its end;
  // surplus bytes are ignored.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    return false;
  return stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

unsigned Image::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const unsigned char* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
  // Opaque red, stored as the bytes FF 00 00 FF, gives 0xFF0000FF on a machine of either byte
  // order.
  return static_cast<unsigned>(p[0]) << 24 | static_cast<unsigned>(p[1]) << 16 |
         static_cast<unsigned>(p[2]) << 8 | p[3];
}

}  // namespace engine
