#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Value.h"

namespace engine {

// An object tree read from data/templates/NAME.json, copied into the world by Instantiate.
class Template : public Asset {
 public:
  Template(std::string name, std::shared_ptr<const nlohmann::json> data);
  const nlohmann::json& data() const { return *data_; }

  // By name, without regard to case; nullptr (with an error line) when absent or broken.
  static std::shared_ptr<Template> LoadAsset(const std::string& name);

 private:
  std::shared_ptr<const nlohmann::json> data_;
};

}  // namespace engine
