#pragma once
// A query's extra test on each collider it would report: a non-owning
// reference to any callable `bool(const Collider2D&)`, so passing a lambda
// costs no allocation. Valid only for the call it is passed to; keep a
// Physics2D::Filter (a std::function) to store one. An empty std::function
// is no filter.
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Collider2D;

class ColliderFilter {
 public:
  using Function = std::function<bool(const Collider2D&)>;

  ColliderFilter() = default;
  ColliderFilter(const Function& f)  // NOLINT: as the callable itself
      : object_(f ? const_cast<Function*>(&f) : nullptr),
        call_(f ? &callFunction : nullptr) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ColliderFilter> &&
                                              !std::is_same_v<std::decay_t<F>, Function> &&
                                              std::is_invocable_r_v<bool, F&, const Collider2D&>>>
  ColliderFilter(F&& f)  // NOLINT: converts from any fitting callable, as std::function does
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        call_([](void* o, const Collider2D& c) -> bool { return (*static_cast<std::remove_reference_t<F>*>(o))(c); }) {}

  explicit operator bool() const { return call_ != nullptr; }
  bool operator()(const Collider2D& c) const { return call_(object_, c); }

 private:
  static bool callFunction(void* o, const Collider2D& c) { return (*static_cast<Function*>(o))(c); }

  void* object_ = nullptr;
  bool (*call_)(void*, const Collider2D&) = nullptr;
};

}  // namespace engine
