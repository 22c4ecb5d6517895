#pragma once
// Waits on a condition: `co_await waitUntil([&] { return op->isDone(); })`
// resumes in the first later frame in which the condition holds (and does not
// suspend at all when it already holds); waitWhile is the negation. The
// condition is kept inside the routine's frame and checked once per frame
// without any allocation.
#include <type_traits>
#include <utility>

#include "engine/routine/Routine.h"

namespace engine {

namespace routine_detail {
void waitPredicate(Routine::Handle h, bool (*check)(void*), void* context);
}

template <class F>
struct PredicateWait {
  // g++ 12 destroys the operand of a co_await twice; a condition that owns
  // something (a shared_ptr, a std::function) would be freed twice.
  static_assert(std::is_trivially_destructible_v<F>,
                "capture by reference or raw pointer: the condition must be trivially destructible");
  F predicate;
  bool expected;

  bool holds() { return static_cast<bool>(predicate()) == expected; }
  bool await_ready() { return holds(); }
  bool await_suspend(Routine::Handle h) {
    routine_detail::waitPredicate(h, &PredicateWait::check, this);
    return true;
  }
  void await_resume() const noexcept {}

 private:
  static bool check(void* self) { return static_cast<PredicateWait*>(self)->holds(); }
};

template <class F>
PredicateWait<std::decay_t<F>> waitUntil(F&& predicate) {
  return PredicateWait<std::decay_t<F>>{std::forward<F>(predicate), true};
}
template <class F>
PredicateWait<std::decay_t<F>> waitWhile(F&& predicate) {
  return PredicateWait<std::decay_t<F>>{std::forward<F>(predicate), false};
}

}  // namespace engine
