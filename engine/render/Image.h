#pragma once
#include <string>
#include <vector>

namespace engine {

// Pixels in memory: 8-bit RGBA, rows from the top.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;

  // Decodes PNG or JPEG bytes; false (and an empty image) when they are neither.
  static bool Decode(const std::string& bytes, Image& out);
  // The pixel size from a PNG or JPEG header, without decoding; false when the bytes are
  // neither (or their header is broken).
  static bool Info(const std::string& bytes, int& width, int& height);
  static bool Load(const std::string& path, Image& out);
  // Writes a PNG file; false when it cannot.
  bool SavePng(const std::string& path) const;
  // The pixel at x, y counted from the top left, as 0xRRGGBBAA; 0 outside.
  unsigned Pixel(int x, int y) const;
};

}  // namespace engine
