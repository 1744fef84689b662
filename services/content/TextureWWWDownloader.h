#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/web/WebRequest.h"

// The pictures of the promotion screens by address. A request returns at once an entry
// that is done (with or without a texture) or still loading; callers ask again, or hold
// the entry, until it is done. Each picture comes from the entries of this run, a
// picture built into the game, the cache file an earlier run wrote, or a download (at
// most three at once), which is then cached for later runs. Created on first use, on an
// object of its own kept across scene loads.
class TextureWWWDownloader : public engine::Component {
 public:
  struct DownloadedTexture {
    std::string filePath;  // the address as the caller gave it
    std::shared_ptr<engine::WebRequest> request;
    bool done = false;
    std::shared_ptr<engine::Texture> texture;
  };

  static constexpr int maxDownloads = 3;
  // The cache's own folder in the persistent-data folder.
  static constexpr const char* cacheFolder = "TextureCache";

  static inline engine::Ref<TextureWWWDownloader> instance;
  // Every picture asked for in this run, in the order first asked; never shrinks.
  std::vector<std::shared_ptr<DownloadedTexture>> textures;

  static std::shared_ptr<DownloadedTexture> GetTexture(const std::string& filePath,
                                                       const std::string& resourcesFolder = "");
  // The part after the last "/", or the whole text.
  static std::string GetFileName(const std::string& filePath);
  // The cache file of an address, or "" when its file name cannot name a file of the
  // cache folder (empty, ".", "..", a separator, NUL or another control character).
  static std::string CacheFile(const std::string& filePath);

  void StepDownloadingTextures();

  void Awake() override;
  void Update() override { StepDownloadingTextures(); }
  void OnDestroy() override;
  static void Describe(engine::TypeBuilder<TextureWWWDownloader>& t);
  static void ResetForTests() { instance = nullptr; }

 private:
  std::shared_ptr<DownloadedTexture> Lookup(const std::string& filePath,
                                            const std::string& resourcesFolder);
  // Entries by address in lower case, for the lookup that ignores letter case.
  std::unordered_map<std::string, std::shared_ptr<DownloadedTexture>> byAddress_;
};
