#pragma once
// Builds UI subtrees from layout assets: DIR/NAME.json describes a tree of
// elements (name, kind, rect, colour, sprite, text, fill, active flag,
// children, ...; the format is documented in docs/layouts.md). Each file is
// read and validated once and then cached; a bad file raises a LayoutError
// naming the file and the element. Behaviours that layouts attach by name
// ("behaviours": ["DelayBtn"]) are registered here by the code that owns them.
// One loader per engine (a subsystem), so tests can point it at their own folder.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;
class GameObject;
class Transform;

class LayoutLoader : public EngineSubsystem {
 public:
  using BehaviourFactory = std::function<void(GameObject&)>;

  explicit LayoutLoader(Engine& engine);

  // Folder holding NAME.json files; defaults to the assets' "layouts" folder.
  // Changing it empties the cache.
  void setDirectory(std::string dir);
  const std::string& directory() const { return dir_; }
  std::string pathOf(std::string_view name) const;
  bool exists(std::string_view name) const;

  // The validated document of layout `name` (cached). Throws LayoutError.
  const nlohmann::json& load(std::string_view name);
  // Builds layout `name` under `parent` (null: a root object) and returns its
  // root. Behaviours below wake only once the whole tree exists. Throws LayoutError.
  GameObject& build(std::string_view name, Transform* parent = nullptr);
  // The same from a document in memory; `source` names it in error messages.
  GameObject& buildFrom(const nlohmann::json& doc, std::string_view source, Transform* parent = nullptr);
  // Throws LayoutError when `doc` is not a valid layout.
  void validate(const nlohmann::json& doc, std::string_view source) const;
  // Loads every NAME.json of the folder; returns one message per bad file.
  std::vector<std::string> validateAll();
  void clearCache() { cache_.clear(); }

  void registerBehaviour(std::string name, BehaviourFactory factory);
  bool hasBehaviour(std::string_view name) const;

 private:
  GameObject& buildElement(const nlohmann::json& e, const std::string& defaultName, Transform* parent, bool isRoot);

  Engine& engine_;
  std::string dir_;
  std::map<std::string, nlohmann::json, std::less<>> cache_;
  std::map<std::string, BehaviourFactory, std::less<>> behaviours_;
};

}  // namespace engine
