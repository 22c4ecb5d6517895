#pragma once
// The combined listeners of one event name, in registration order. Removing
// takes out the most recent registration of that listener, so a listener
// registered twice and removed once is still called once.
// A post calls the listeners as they were when it began: one registered during
// the post is not called by it, one removed during it still is. The list is
// shared with a running post and copied only when changed during one, so a
// post that changes nothing copies nothing.
#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/events/EventCallback.h"

class EventCombination {
 public:
  void Register(const std::string& name, const EventCallback& callback) {
    auto& list = table_[name];
    if (callback) writable(list).push_back(callback);
  }

  void Remove(const std::string& name, const EventCallback& callback) {
    auto it = table_.find(name);
    if (it == table_.end() || !it->second) return;
    const auto& current = *it->second;
    auto found = std::find(current.rbegin(), current.rend(), callback);
    if (found == current.rend()) return;
    const auto index = std::distance(current.begin(), std::next(found).base());
    auto& list = writable(it->second);
    list.erase(list.begin() + index);
  }

  void Post(const std::string& name, const std::any& argument) {
    auto it = table_.find(name);
    if (it == table_.end()) return;
    if (!it->second || it->second->empty()) {
      table_.erase(it);
      return;
    }
    // Holding the list keeps it whole while listeners change the table.
    const std::shared_ptr<const std::vector<EventCallback>> listeners = it->second;
    for (const auto& cb : *listeners) cb(argument);
  }

  void Clear() { table_.clear(); }
  bool HasEntry(const std::string& name) const { return table_.count(name) != 0; }
  size_t CountOf(const std::string& name) const {
    auto it = table_.find(name);
    return it == table_.end() || !it->second ? 0 : it->second->size();
  }

 private:
  using List = std::shared_ptr<std::vector<EventCallback>>;

  // The list to change: a fresh copy when a running post still reads it.
  static std::vector<EventCallback>& writable(List& list) {
    if (!list) {
      list = std::make_shared<std::vector<EventCallback>>();
    } else if (list.use_count() > 1) {
      list = std::make_shared<std::vector<EventCallback>>(*list);
    }
    return *list;
  }

  std::unordered_map<std::string, List> table_;
};
