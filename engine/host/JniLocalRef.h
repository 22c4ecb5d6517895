#pragma once
// Owns one JNI local reference and deletes it when it goes out of scope, so a
// long-lived native frame (the game's main loop) never piles references up.
#include <jni.h>

namespace engine {

template <class T>
class JniLocalRef {
 public:
  JniLocalRef(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
  ~JniLocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  JniLocalRef(const JniLocalRef&) = delete;
  JniLocalRef& operator=(const JniLocalRef&) = delete;

  T get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  T ref_;
};

}  // namespace engine
