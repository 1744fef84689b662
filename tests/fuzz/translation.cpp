// A translation resource or download, parsed into the table and looked up.
#include "engine/core/Strings.h"
#include "engine/scene/Resources.h"
#include "shell/translation/Trl.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gwfuzz::FreshGame game;
  // No built-in translations: the first lookup would parse English on every input.
  engine::Resources::SetDataPath("/nonexistent");
  const std::string_view text = gwfuzz::Text(data, size);
  Trl::SetLanguageFromText(text, true);
  // Every key the text may have made, and the placeholder of lines before the first one.
  // (A key that is not in the table comes back unchanged, so only valid keys are asked.)
  auto looksUp = [](std::string_view raw) {
    const std::string key = engine::Str::ToValidUtf8(raw);
    std::string v = Trl::Get(key);
    gwfuzz::Check(engine::Str::IsValidUtf8(v), "a translation is not valid UTF-8");
    Trl::Get(key + "#suffix");
  };
  looksUp(Trl::firstKey);
  for (const std::string& line : engine::Str::Split(text, '\n'))
    if (line.starts_with("t")) looksUp(line.substr(0, line.find('=')));
  return 0;
}
