#pragma once
// Free-form per-element settings from a layout's "props" object, kept on the
// element's object for behaviours that read their tuning from the layout (for
// example a button's re-enable delay).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace engine {

class LayoutProperties : public Component {
 public:
  nlohmann::json values = nlohmann::json::object();

  bool has(std::string_view key) const { return values.contains(key); }
  double number(std::string_view key, double fallback) const {
    auto it = values.find(key);
    return (it != values.end() && it->is_number()) ? it->get<double>() : fallback;
  }
  std::string string(std::string_view key, std::string fallback = {}) const {
    auto it = values.find(key);
    return (it != values.end() && it->is_string()) ? it->get<std::string>() : fallback;
  }
  bool boolean(std::string_view key, bool fallback) const {
    auto it = values.find(key);
    return (it != values.end() && it->is_boolean()) ? it->get<bool>() : fallback;
  }
};

}  // namespace engine
