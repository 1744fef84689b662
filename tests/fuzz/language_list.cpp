// The content server's language list: entries "code,label,version" separated by ";", then
// optionally the marker and a configuration block.
#include <string>

#include "shell/translation/TranslateUpdater.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  std::string_view text = gwfuzz::Text(data, size);
  TranslateUpdater::LanguageList list = TranslateUpdater::ParseLanguageList(text);
  // Without a marker find gives npos, and substr then takes the whole text; the sizes compared
  // below therefore differ exactly when the marker is present.
  std::string_view before = text.substr(0, text.find(TranslateUpdater::configMarker));
  gwfuzz::Check(list.config.has_value() == (before.size() != text.size()),
                "the configuration block does not follow the marker");
  gwfuzz::Check(!list.complete || list.badEntry.empty(), "a complete list names a bad entry");
  size_t separators = 0;
  for (char c : before) separators += c == ';';
  // n separators make at most n + 1 pieces, and an incomplete list loses at least one of them to
  // the bad entry. With one separator that allows two entries if complete, one if not.
  gwfuzz::Check(list.entries.size() + (list.complete ? 0 : 1) <= separators + 1,
                "more entries than the list holds");
  for (const LanguageVersionData& e : list.entries) {
    gwfuzz::Check(e.id.find(';') == std::string::npos && e.label.find(';') == std::string::npos,
                  "an entry runs over its separator");
    // Filtering a code may drop characters but must not add any.
    gwfuzz::Check(TranslateUpdater::AsciiOnly(e.id).size() <= e.id.size(),
                  "the compared code grew");
  }
  return 0;
}
