/*
 * Turns picture bytes into a texture through checks in rising order of cost: byte count, header
 * dimensions, then a full decode.
 */
#include "services/content/DownloadedPicture.h"

#include "engine/render/Image.h"

using namespace engine;

std::shared_ptr<Texture> DownloadedPicture::Decode(const std::string& bytes,
                                                   const std::string& name, std::string& error) {
  error.clear();
  if (bytes.size() > maxBytes) {
    error = "picture of " + std::to_string(bytes.size()) + " bytes is over the limit";
    return nullptr;
  }
  int w = 0, h = 0;
  if (!Image::Info(bytes, w, h)) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  // One side is widened before multiplying, so the product cannot overflow int; 4096x4096 just
  // passes, 4097x1 fails on its side.
  if (w > maxSide || h > maxSide || static_cast<long long>(w) * h > maxPixels) {
    error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " is over the limit";
    return nullptr;
  }
  // A body cut short still has a good header: only a whole decode counts.
  Image img;
  if (!Image::Decode(bytes, img) || img.width != w || img.height != h) {
    error = "the picture does not decode";
    return nullptr;
  }
  auto t = std::make_shared<Texture>(name, w, h);
  // Keeps the bytes as received, JPEG included; the decoded image was only a test.
  t->pixelsPng = bytes;
  return t;
}
