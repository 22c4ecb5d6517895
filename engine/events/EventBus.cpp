/*
 * Handlers sit in one list per event id, in registration order, and a second map leads from a
 * token to its id, so a removal searches a single list. Sending walks a copy of the list.
 */
#include "engine/events/EventBus.h"

#include <algorithm>

namespace engine {

EventBus::Token EventBus::add(int id, Handler handler) {
  const Token t = next_++;
  handlers_[id].push_back(std::make_shared<Slot>(Slot{t, std::move(handler), true}));
  ids_.emplace(t, id);
  return t;
}

bool EventBus::remove(Token token) {
  auto it = ids_.find(token);
  if (it == ids_.end()) return false;
  auto& list = handlers_[it->second];
  auto slot = std::find_if(list.begin(), list.end(), [token](auto& s) { return s->token == token; });
  // A running send still holds this slot in its copy, so erasing alone would not stop the call;
  // the cleared flag does.
  if (slot != list.end()) {
    (*slot)->live = false;
    list.erase(slot);
  }
  ids_.erase(it);
  return true;
}

void EventBus::send(int id, const EventArgs& args) {
  auto it = handlers_.find(id);
  if (it == handlers_.end() || it->second.empty()) return;
  // Handlers registered from here on wait for the next send.
  const std::vector<std::shared_ptr<Slot>> snapshot = it->second;
  for (const auto& slot : snapshot)
    if (slot->live && slot->fn) slot->fn(id, args);
}

size_t EventBus::handlerCount(int id) const {
  auto it = handlers_.find(id);
  return it == handlers_.end() ? 0 : it->second.size();
}

}  // namespace engine
