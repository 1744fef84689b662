/*
 * Hands out shared picture entries by address and fills them in over time. GetTexture finds or
 * creates the one component, and Lookup answers from its map, then from built-in textures, then
 * from the cache file. An entry that none of these settles is left not done, and
 * StepDownloadingTextures, run on each Update, downloads it and caches a good result. Caller and
 * component share the entry, so the outcome appears in the one the caller already holds.
 */
#include "services/content/TextureWWWDownloader.h"

#include <unistd.h>

#include <cstdlib>

#include <cstdio>
#include <filesystem>

#include "cloudsave/CloudSave_Utils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Strings.h"
#include "engine/io/Application.h"
#include "engine/scene/Resources.h"
#include "services/content/DownloadedPicture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
void LogError(const std::string& msg) { Log::Error("TextureWWWDownloader: " + msg); }

std::string CacheDir() {
  return Application::persistentDataPath() + "/" + TextureWWWDownloader::cacheFolder;
}

// Writes through a temporary file and a rename, so a run that dies mid-write leaves the
// old file or none, never half a picture. "" or what failed.
std::string WriteAtomically(const std::string& path, const std::string& bytes) {
  fs::path target(path);
  if (!Application::MakeFolders(target.parent_path().string()))
    return "cannot make the cache folder";
  // The temporary file sits in the target's own folder because rename cannot move a file across
  // file systems.
  std::string tmpl = (target.parent_path() / ".download-XXXXXX").string();
  int fd = ::mkstemp(tmpl.data());  // mode 0600
  if (fd < 0) return "cannot create a file in the cache folder";
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop continues from where it stopped. An error
  // leaves written short, which the test below catches.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n <= 0) break;
    written += static_cast<size_t>(n);
  }
  // Synced before the rename, so the final name is not given to data that has yet to reach the
  // disk.
  bool ok = written == bytes.size() && ::fsync(fd) == 0;
  // close stands first in the expression so that the descriptor is released even when writing
  // failed.
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmpl.c_str(), path.c_str()) != 0) {
    ::unlink(tmpl.c_str());
    return "cannot write " + target.filename().string();
  }
  return {};
}

// The file's bytes when it is a regular file within the picture cap.
std::optional<std::string> ReadCacheFile(const std::string& path, std::string& error) {
  std::error_code ec;
  // The size is checked before reading, so an oversized file is not loaded into memory.
  auto size = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read the file";
    return std::nullopt;
  }
  if (size > DownloadedPicture::maxBytes) {
    error = "the file is over the picture limit";
    return std::nullopt;
  }
  auto bytes = ReadFile(path);
  if (!bytes) error = "cannot read the file";
  return bytes;
}
}  // namespace

std::string TextureWWWDownloader::GetFileName(const std::string& filePath) {
  size_t slash = filePath.rfind('/');
  return slash == std::string::npos ? filePath : filePath.substr(slash + 1);
}

std::string TextureWWWDownloader::CacheFile(const std::string& filePath) {
  std::string name = GetFileName(filePath);
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return {};
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return {};
  return CacheDir() + "/" + name;
}

void TextureWWWDownloader::Awake() {
  if (TextureWWWDownloader* other = instance.Get(); other && other != this) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
}

void TextureWWWDownloader::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here and must not clear the reference to the first
  // component.
  if (instance.Get() == this) instance = nullptr;
}

std::shared_ptr<TextureWWWDownloader::DownloadedTexture> TextureWWWDownloader::GetTexture(
    const std::string& filePath, const std::string& resourcesFolder) {
  if (!instance) CreateGameObject("TextureWWWDownloader")->AddComponent<TextureWWWDownloader>();
  TextureWWWDownloader* loader = instance.Get();
  if (!loader) {
    LogError("No instance");
    auto lone = std::make_shared<DownloadedTexture>();
    lone->filePath = filePath;
    return lone;
  }
  return loader->Lookup(filePath, resourcesFolder);
}

std::shared_ptr<TextureWWWDownloader::DownloadedTexture> TextureWWWDownloader::Lookup(
    const std::string& filePath, const std::string& resourcesFolder) {
  std::string key = Str::ToLower(filePath);
  // The first request settles the entry: asking again in other letter case, or with another
  // resourcesFolder, returns the same one.
  if (auto it = byAddress_.find(key); it != byAddress_.end()) return it->second;
  auto entry = std::make_shared<DownloadedTexture>();
  entry->filePath = filePath;
  // Registered before any source is tried, so every return below leaves an entry that later calls
  // and the download step can find.
  textures.push_back(entry);
  byAddress_.emplace(std::move(key), entry);
  std::string name = GetFileName(filePath);

  if (!resourcesFolder.empty()) {
    size_t dot = name.rfind('.');
    // Only the last extension is dropped: "icon.v2.png" with folder "promo" becomes
    // "promo/icon.v2".
    std::string resource =
        resourcesFolder + "/" + (dot == std::string::npos ? name : name.substr(0, dot));
    // Only a plain path of names reaches the content folder.
    if (!Resources::FindFile("textures/" + resource, {".png", ".jpg", ".jpeg"}).empty()) {
      if (auto t = Texture::LoadAsset(resource)) {
        entry->texture = t;
        entry->done = true;
        return entry;
      }
    }
  }

  std::string cache = CacheFile(filePath);
  std::error_code ec;
  if (!cache.empty() && fs::exists(cache, ec)) {
    std::string error;
    if (auto bytes = ReadCacheFile(cache, error))
      entry->texture = DownloadedPicture::Decode(*bytes, name, error);
    if (entry->texture) {
      entry->done = true;
      return entry;
    }
    // A damaged file is downloaded again, and the download replaces it.
    LogError("Load from cache exception " + error);
  }
  // Not done and without a request is the state in which StepDownloadingTextures picks an entry
  // up.
  return entry;
}

// Finishes and starts downloads in one pass. Counting only the entries passed so far is enough
// while new ones are appended at the end, since no later entry is started ahead of a waiting one.
// With five new entries, 1 to 3 start; once 2 finishes, 1 and 3 count as running and 4 starts.
void TextureWWWDownloader::StepDownloadingTextures() {
  int running = 0;
  for (const auto& entry : textures) {
    if (entry->request) {
      WebRequest& r = *entry->request;
      if (r.isDone()) {
        if (!r.failed()) {
          std::string name = GetFileName(entry->filePath), error;
          entry->texture = DownloadedPicture::Decode(r.body(), name, error);
          // Bytes that do not decode are never cached. A failed cache write is only logged, and
          // the texture stays usable for this run.
          if (!entry->texture) {
            LogError("Texture cast exception " + error);
          } else if (std::string cache = CacheFile(entry->filePath); cache.empty()) {
            LogError("Texture save to cache exception: no cache file for \"" +
                     Str::ToValidUtf8(name) + "\"");
          } else if (std::string failed = WriteAtomically(cache, r.body()); !failed.empty()) {
            LogError("Texture save to cache exception " + failed);
          }
        }
        entry->request = nullptr;
        // Set after a failure too, so a failed address is not requested again in this run and its
        // slot goes to the next entry.
        entry->done = true;
      } else {
        ++running;
      }
    }
    if (!entry->done && !entry->request && running < maxDownloads) {
      WebOptions o;
      o.httpsOnly = true;
      o.timeoutSeconds = 60;
      // The same cap that Decode applies to the body.
      o.maxBodyBytes = DownloadedPicture::maxBytes;
      entry->request =
          WebRequest::Get(CloudSave_Utils::GetUrlWithSecureProtocol(entry->filePath), o);
      ++running;
    }
  }
}

void TextureWWWDownloader::Describe(TypeBuilder<TextureWWWDownloader>&) {}
