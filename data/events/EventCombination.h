#pragma once
// The combined listeners of one event name, in registration order. Removing
// takes out the most recent registration of that listener, so a listener
// registered twice and removed once is still called once.
#include <algorithm>
#include <any>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/events/EventCallback.h"

class EventCombination {
 public:
  void Register(const std::string& name, const EventCallback& callback) {
    auto& list = table_[name];
    if (callback) list.push_back(callback);
  }

  void Remove(const std::string& name, const EventCallback& callback) {
    auto it = table_.find(name);
    if (it == table_.end()) return;
    auto& list = it->second;
    auto found = std::find(list.rbegin(), list.rend(), callback);
    if (found != list.rend()) list.erase(std::next(found).base());
  }

  void Post(const std::string& name, const std::any& argument) {
    auto it = table_.find(name);
    if (it == table_.end()) return;
    if (it->second.empty()) {
      table_.erase(it);
      return;
    }
    // Listeners may register or remove while we call; the set read now is the one called.
    const std::vector<EventCallback> snapshot = it->second;
    for (const auto& cb : snapshot) cb(argument);
  }

  void Clear() { table_.clear(); }
  bool HasEntry(const std::string& name) const { return table_.count(name) != 0; }
  size_t CountOf(const std::string& name) const {
    auto it = table_.find(name);
    return it == table_.end() ? 0 : it->second.size();
  }

 private:
  std::unordered_map<std::string, std::vector<EventCallback>> table_;
};
