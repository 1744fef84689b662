#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Form fields of a POST, sent URL-encoded in the order they were added. A field with an
// empty value is still sent (its name followed by "=").
class WebForm {
 public:
  void AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
  }
  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }
  // "a=1&b=x%20y": names and values escaped as EscapeURL does.
  std::string Encode() const;

  // Percent-escapes every byte outside the unreserved set (letters, digits, "-._~").
  static std::string EscapeURL(std::string_view text);

 private:
  std::vector<std::pair<std::string, std::string>> fields_;
};

}  // namespace engine
