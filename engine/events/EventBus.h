#pragma once
// The publisher layer's in-process event bus: an event is an integer id
// (usually an enumeration value) sent with an argument list; handlers take the
// id and the list. Registering returns a token that removes exactly that
// registration (registering the same function twice makes two registrations).
//
// Re-entrancy, for handlers that register, remove or send while a send runs:
//   - a removal takes effect at once: a removed handler that the running send
//     has not reached yet is not called;
//   - a registration takes effect from the next send of that id;
//   - a handler may send again (the nested send runs to completion first).
// One bus per engine (a subsystem), so tests never share handlers.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSubsystem.h"

namespace engine {

class Engine;

using EventArgs = std::vector<std::any>;

class EventBus : public EngineSubsystem {
 public:
  using Handler = std::function<void(int id, const EventArgs& args)>;
  // 0 is never handed out, so a default token removes nothing.
  using Token = std::uint64_t;

  explicit EventBus(Engine&) {}

  Token add(int id, Handler handler);
  // False when the token is unknown or already removed.
  bool remove(Token token);
  void send(int id, const EventArgs& args = {});

  size_t handlerCount(int id) const;

  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  Token add(E id, Handler handler) {
    return add(static_cast<int>(id), std::move(handler));
  }
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  void send(E id, const EventArgs& args = {}) {
    send(static_cast<int>(id), args);
  }
  template <class E, class = std::enable_if_t<std::is_enum_v<E>>>
  size_t handlerCount(E id) const {
    return handlerCount(static_cast<int>(id));
  }

 private:
  struct Slot {
    Token token;
    Handler fn;
    bool live = true;
  };
  // Slots are shared so that a send in progress keeps the handler it is
  // running alive even when that handler removes itself.
  std::unordered_map<int, std::vector<std::shared_ptr<Slot>>> handlers_;
  std::unordered_map<Token, int> ids_;
  Token next_ = 1;
};

}  // namespace engine
