#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/scene/Resources.h"
#include "services/content/TextureWWWDownloader.h"
#include "tests/services/ContentTestSupport.h"

using namespace engine;
using gwtest::ContentTest;
namespace fs = std::filesystem;
using Entry = std::shared_ptr<TextureWWWDownloader::DownloadedTexture>;

namespace {
class TextureCacheTest : public ContentTest {
 protected:
  static Entry Get(const std::string& path, const std::string& folder = "") {
    return TextureWWWDownloader::GetTexture(Address(path), folder);
  }
  static bool Done(const Entry& e) {
    return gwtest::FramesUntil([&] { return e->done; });
  }
  std::string CacheFile(const std::string& name) const { return dataDir + "/TextureCache/" + name; }
  // A new run: the loader of this one goes, the cache files stay.
  static void NextRun() { DestroyImmediate(TextureWWWDownloader::instance->gameObject()); }
  static int InFlight() {
    int n = 0;
    for (const auto& t : TextureWWWDownloader::instance->textures) n += t->request != nullptr;
    return n;
  }
  // Files of the cache folder, temporary ones included.
  std::vector<std::string> CacheFolder() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(dataDir + "/TextureCache", ec))
      names.push_back(f.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};
}  // namespace

TEST_F(TextureCacheTest, AMissDownloadsOnceAndLaterRunsReadTheCacheFile) {
  Put("/GamesPromo/icon.png", Png(40, 20));
  Entry e = Get("/GamesPromo/icon.png");
  EXPECT_FALSE(e->done);
  ASSERT_TRUE(Done(e));
  ASSERT_TRUE(e->texture);
  EXPECT_EQ(e->texture->width, 40);
  EXPECT_EQ(e->texture->name, "icon.png");
  EXPECT_TRUE(TextureWWWDownloader::instance->gameObject()->keptAcrossLoads());
  // The same entry for the same address, whatever its letter case.
  EXPECT_EQ(TextureWWWDownloader::GetTexture(Address("/GAMESPROMO/ICON.png")), e);
  EXPECT_EQ(Get("/GamesPromo/icon.png"), e);
  EXPECT_EQ(TextureWWWDownloader::instance->textures.size(), 1u);
  EXPECT_EQ(CacheFolder(), std::vector<std::string>{"icon.png"});  // no temporary file left
  EXPECT_EQ(fs::status(CacheFile("icon.png")).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);

  NextRun();
  Entry again = Get("/GamesPromo/icon.png");
  EXPECT_TRUE(again->done);
  ASSERT_TRUE(again->texture);
  EXPECT_EQ(again->texture->height, 20);
  EXPECT_EQ(Requests("/GamesPromo/icon.png"), 1);
}

TEST_F(TextureCacheTest, ADamagedCacheFileIsDownloadedAgainAndReplaced) {
  Put("/GamesPromo/shot.png", Png(30, 30));
  fs::create_directories(dataDir + "/TextureCache");
  for (std::string damaged : {std::string("not a picture"), Png(30, 30).substr(0, 60)}) {
    SCOPED_TRACE(damaged.size());
    std::ofstream(CacheFile("shot.png"), std::ios::binary) << damaged;
    Log::ClearCaptured();
    Entry e = Get("/GamesPromo/shot.png");
    EXPECT_FALSE(e->done);
    EXPECT_TRUE(Log::Contains("TextureWWWDownloader: Load from cache exception "));
    ASSERT_TRUE(Done(e));
    ASSERT_TRUE(e->texture);
    EXPECT_EQ(ReadFile(CacheFile("shot.png")), Png(30, 30));
    NextRun();
  }
  EXPECT_EQ(Requests("/GamesPromo/shot.png"), 2);
}

TEST_F(TextureCacheTest, AFailedOrBadDownloadIsDoneWithoutAPictureAndCachesNothing) {
  Put("/GamesPromo/page.png", "<html><body>Moved</body></html>");
  Put("/GamesPromo/huge.png", Png(5000, 2));  // wider than any picture the game shows
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"/GamesPromo/missing.png", nullptr},  // 404
      {"/GamesPromo/page.png", "Texture cast exception not a PNG or JPEG picture"},
      {"/GamesPromo/huge.png", "Texture cast exception picture of 5000x2 is over the limit"},
      {"/bytes/9000000", nullptr},  // a body over the cap fails the download
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Entry e = Get(c.path);
    ASSERT_TRUE(Done(e));
    EXPECT_FALSE(e->texture);
    if (c.error) {
      EXPECT_TRUE(Log::Contains(c.error));
    }
  }
  EXPECT_TRUE(CacheFolder().empty());
  // A failed picture is not asked for again in the run.
  Frames(10);
  EXPECT_EQ(Requests("/GamesPromo/missing.png"), 1);
}

TEST_F(TextureCacheTest, AtMostThreeDownloadsRunAtOnce) {
  const char* names[] = {"a.png", "b.png", "c.png", "d.png", "e.png"};
  std::vector<Entry> entries;
  for (const char* n : names) {
    Put(std::string("/GamesPromo/") + n, Png(4, 4));
    server->Fault({{"kind", "hold"}, {"name", n}, {"path", std::string("/GamesPromo/") + n}});
    entries.push_back(Get(std::string("/GamesPromo/") + n));
  }
  Frames(1);
  EXPECT_EQ(InFlight(), 3);
  ASSERT_TRUE(gwtest::FramesUntil([] { return Held() == 3; }));
  Frames(5);
  EXPECT_EQ(Held(), 3);
  EXPECT_EQ(Requests("/GamesPromo/d.png"), 0);
  // One ends: the fourth starts in the step that finds it done, the fifth still waits.
  Release("b.png");
  ASSERT_TRUE(Done(entries[1]));
  EXPECT_EQ(InFlight(), 3);
  EXPECT_TRUE(entries[3]->request);
  EXPECT_FALSE(entries[4]->request);
  for (const char* n : names) Release(n);
  for (const Entry& e : entries) ASSERT_TRUE(Done(e));
  for (const Entry& e : entries) EXPECT_TRUE(e->texture);
}

TEST_F(TextureCacheTest, ABuiltInPictureNeedsNeitherTheNetworkNorTheDisk) {
  std::string content = gwtest::MakeTempDir();
  fs::create_directories(content + "/textures/GamesPromo");
  std::ofstream(content + "/textures/GamesPromo/builtin.png", std::ios::binary) << Png(12, 6);
  Resources::SetDataPath(content);
  Entry e = Get("/GamesPromo/builtin.jpg", "GamesPromo");  // the extension is dropped
  EXPECT_TRUE(e->done);
  ASSERT_TRUE(e->texture);
  EXPECT_EQ(e->texture->width, 12);
  // Without the folder, or for a name not built in, the lookup goes on to the network.
  Entry other = Get("/GamesPromo/other.png", "GamesPromo");
  EXPECT_FALSE(other->done);
  Frames(3);
  EXPECT_EQ(Requests("/GamesPromo/builtin.jpg"), 0);
  EXPECT_TRUE(CacheFolder().empty());
  Resources::SetDataPath(GW_SOURCE_DATA_DIR);
  fs::remove_all(content);
}

TEST_F(TextureCacheTest, CacheNamesStayInTheCacheFolder) {
  Put("/GamesPromo/dev_mode", Png(4, 4));
  Put("/a/same.png", Png(8, 8, 10));
  Put("/b/same.png", Png(8, 8, 250));
  for (const char* path : {"/GamesPromo/", "/GamesPromo/.", "/GamesPromo/.."})
    EXPECT_EQ(TextureWWWDownloader::CacheFile(Address(path)), "") << path;
  EXPECT_EQ(TextureWWWDownloader::CacheFile(std::string("x/a\0b", 5)), "");
  EXPECT_EQ(TextureWWWDownloader::CacheFile("bare\x01name"), "");
  EXPECT_EQ(TextureWWWDownloader::CacheFile("a\\b"), "");
  EXPECT_EQ(TextureWWWDownloader::CacheFile("nofolder.png"),
            dataDir + "/TextureCache/nofolder.png");

  // An address ending in "/dev_mode" is a picture of the cache, never the developer file.
  Entry dev = Get("/GamesPromo/dev_mode");
  ASSERT_TRUE(Done(dev));
  EXPECT_TRUE(dev->texture);
  EXPECT_FALSE(fs::exists(dataDir + "/dev_mode"));
  EXPECT_TRUE(fs::exists(CacheFile("dev_mode")));

  // Two addresses with one last segment share a file: the later download wins, and a
  // later run finds that picture for both.
  server->Fault({{"kind", "hold"}, {"name", "b"}, {"path", "/b/same.png"}});
  Entry a = Get("/a/same.png");
  Entry b = Get("/b/same.png");
  ASSERT_TRUE(Done(a));
  Release("b");
  ASSERT_TRUE(Done(b));
  EXPECT_EQ(ReadFile(CacheFile("same.png")), Png(8, 8, 250));
  NextRun();
  EXPECT_EQ(Get("/a/same.png")->texture->pixelsPng, Png(8, 8, 250));
  EXPECT_EQ(CacheFolder(), (std::vector<std::string>{"dev_mode", "same.png"}));
}
