#pragma once
#include <string>

// One entry of the content server's language list: a language and the version of its
// newest translation there.
struct LanguageVersionData {
  std::string id = "EN";
  std::string label = "English";
  int version = 1;

  std::string ToString() const {
    return "id=" + id + ", label=" + label + ", version=" + std::to_string(version);
  }
};
