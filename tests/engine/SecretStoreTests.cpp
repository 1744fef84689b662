/*
 * Seals short texts under a name and checks that they open only with the same name and the same
 * key file. The key is kept in the data folder and also in memory, so the tests reset the store's
 * state whenever the file's own effect is to be seen.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/io/SecretStore.h"
#include "tests/support/TestWorld.h"

using engine::SecretStore;

class SecretStoreTest : public gwtest::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    SecretStore::ResetState();
  }
  void TearDown() override {
    SecretStore::ResetState();
    WorldTest::TearDown();
  }
};

TEST_F(SecretStoreTest, SealedTextOpensOnlyForItsNameAndKey) {
  std::string sealed = SecretStore::Seal("pw", "hunter2 ü");
  ASSERT_TRUE(SecretStore::IsSealed(sealed));
  EXPECT_EQ(sealed.find("hunter2"), std::string::npos);
  EXPECT_EQ(SecretStore::Open("pw", sealed).value_or("?"), "hunter2 ü");
  EXPECT_NE(SecretStore::Seal("pw", "hunter2 ü"), sealed);  // a fresh nonce each time
  EXPECT_EQ(SecretStore::Seal("pw", "").size() > 0, true);
  // The "?" stands for a failed Open, which tells it apart from an empty text that opened
  // correctly.
  EXPECT_EQ(SecretStore::Open("pw", SecretStore::Seal("pw", "")).value_or("?"), "");

  struct stat st {};
  ASSERT_EQ(::stat((dataDir + "/" + SecretStore::kKeyFileName).c_str(), &st), 0);
  // The key file may be read and written by its owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600);

  std::string damaged = sealed;
  // Swaps one character for another that is sure to differ, so the text is changed whatever it
  // held.
  damaged[damaged.size() - 3] = damaged[damaged.size() - 3] == 'A' ? 'B' : 'A';
  const std::string bad[] = {damaged, "plain", sealed.substr(0, 12),
                             std::string(SecretStore::kPrefix) + "!!!!"};
  for (const auto& b : bad) EXPECT_FALSE(SecretStore::Open("pw", b)) << b;
  EXPECT_FALSE(SecretStore::Open("other", sealed));

  // Another installation's key (a new key file) cannot open it; neither can none at all.
  std::filesystem::remove(dataDir + "/" + SecretStore::kKeyFileName);
  // Drops the key held in memory; otherwise Open could still succeed with the file gone.
  SecretStore::ResetState();
  EXPECT_FALSE(SecretStore::Open("pw", sealed));
  // Sealing makes a new key, so the next Open fails because of a different key and not a missing
  // one.
  SecretStore::Seal("pw", "x");
  EXPECT_FALSE(SecretStore::Open("pw", sealed));
}
