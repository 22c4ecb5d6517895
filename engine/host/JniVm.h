#pragma once
// The process's one Java virtual machine (a process can create only one). It
// is started by the first get() with that call's class path and kept until
// the process ends. The helpers convert texts exactly (UTF-8 here, UTF-16 in
// Java: characters outside the BMP and NUL survive, unlike "modified UTF-8")
// and turn a pending Java exception into a logged error.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

class JniVm {
 public:
  // nullptr, with *error saying why, when the JVM cannot be started (or an
  // earlier attempt failed). Extra options come from TM_JVM_OPTIONS (spaces between).
  static JniVm* get(const std::string& classPath, std::string* error);

  // The calling thread's environment; attaches the thread (as a daemon) when needed.
  JNIEnv* env();
  const std::string& classPath() const { return classPath_; }

  // When an exception is pending: logs "<what>: <the exception>", clears it, returns true.
  static bool failed(JNIEnv* env, std::string_view what);
  // A new local java.lang.String; invalid UTF-8 becomes U+FFFD. nullptr (logged) on failure.
  static jstring toJava(JNIEnv* env, std::string_view utf8);
  // The UTF-8 of a Java string; "" for null, unpaired surrogates become U+FFFD.
  static std::string fromJava(JNIEnv* env, jstring text);

 private:
  JniVm(JavaVM* vm, std::string classPath) : vm_(vm), classPath_(std::move(classPath)) {}
  JavaVM* vm_;
  std::string classPath_;
};

}  // namespace engine
