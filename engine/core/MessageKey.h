#pragma once
#include <string>
#include <string_view>

namespace engine {

// Interned message names: dispatch compares ids, not texts. Ids start at 1.
int MessageId(std::string_view name);
// The name of an id; empty for one that was never given out.
const std::string& MessageName(int id);

// A message name looked up once. Code that sends a message often keeps one (a static
// const) and passes it where the name would go; scene data and scripts go on naming
// messages by text.
class MessageKey {
 public:
  explicit MessageKey(std::string_view name) : id_(MessageId(name)) {}
  int id() const { return id_; }
  const std::string& name() const { return MessageName(id_); }

 private:
  int id_;
};

}  // namespace engine
