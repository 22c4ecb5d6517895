#pragma once
// A routine is a C++20 coroutine that the engine resumes frame by frame: the
// game's countdowns, once-a-second ticks, loading loops, server requests and
// timed sequences. Write one as a function returning Routine and suspend it
// with the waits of RoutineWait.h and PredicateWait.h:
//
//   Routine Countdown() {
//     while (seconds_ > 0) { co_await waitForSecondsRealtime(1); --seconds_; }
//   }
//   startRoutine(Countdown());            // on a Behaviour: stopped with it
//
// A Routine does nothing until it is started (Behaviour::startRoutine,
// RoutineScheduler::start or TimerService::runSequence); it then runs at once
// up to its first suspension. `co_await OtherRoutine()` starts another routine
// as a child and waits until it ends; stopping the parent stops the child.
// A member-function routine may use `this` freely when it is owned by that
// behaviour; a lambda routine must not capture by reference what may die first.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class RoutineScheduler;

class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    uint32_t slot = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // Logs the exception; the routine ends there and the frame goes on.
    void unhandled_exception() noexcept;
    // Frames come from a pool, so a routine that keeps starting short child
    // routines does not allocate once the pool has warmed up.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(h_); }
  // Hands the coroutine to its new owner (the scheduler).
  Handle release() { return std::exchange(h_, {}); }

  // `co_await child()` inside a routine: start the child, resume when it ends.
  // The awaiter keeps the child's bare handle (Routine is incomplete here) and
  // owns it until the scheduler takes it over.
  struct ChildAwaiter {
    Handle child;
    explicit ChildAwaiter(Handle h) noexcept : child(h) {}
    ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(ChildAwaiter&&) = delete;
    ~ChildAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child; }
    // False when the child ended before its first wait: the parent goes straight on.
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

}  // namespace engine
