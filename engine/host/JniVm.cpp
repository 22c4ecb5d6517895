/*
 * Starts the process's JVM, or adopts one already running, and carries calls and texts across JNI.
 * get() settles the outcome once: it sets g_vm or g_error, and later calls answer from whichever
 * is set. With the JniVm in hand, a thread asks env() for its own JNIEnv, makes its JNI calls and
 * then calls failed(), because few JNI calls are allowed while an exception is pending. toJava()
 * and fromJava() mirror each other, both going through UTF-16 with surrogate pairs.
 */
#include "engine/host/JniVm.h"

#include <cstdlib>
#include <mutex>
#include <sstream>
#include <vector>

#include "engine/host/JniLocalRef.h"
#include "engine/log/Logger.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

// Guards g_vm and g_error. get() holds it for the whole start, so two first callers cannot both
// create a JVM.
std::mutex g_mutex;
JniVm* g_vm = nullptr;
std::string g_error;  // set once a start failed: a process cannot try again

std::vector<std::string> jvmOptions(const std::string& classPath) {
  std::vector<std::string> options = {
      "-Djava.class.path=" + classPath,
      "-Xrs",                  // the game keeps SIGINT/SIGTERM; the JVM still uses SEGV for itself
      "-XX:+UseSerialGC",      // one small heap, no GC threads per core
      "-XX:TieredStopAtLevel=1",
      "-XX:-UsePerfData",      // no hsperfdata files in /tmp
      "-Xmx128m",
      "-Djava.awt.headless=true",
  };
  // Split on white space and added last: "-Xmx256m -Xint" becomes two options, and HotSpot lets
  // the later -Xmx win over the 128m above.
  if (const char* extra = std::getenv("TM_JVM_OPTIONS")) {
    std::istringstream in(extra);
    for (std::string o; in >> o;) options.push_back(o);
  }
  return options;
}

void appendReplacement(std::u16string& out) { out.push_back(0xFFFD); }

// Decodes one sequence at a time: for E2 82 AC, cp starts as 2, grows to 0x82 and ends as U+20AC.
std::u16string utf16(std::string_view s) {
  std::u16string out;
  // Enough for any input, since no byte yields more than one UTF-16 unit (four bytes make two).
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    // min is the smallest code point that needs this length, so overlong forms fail: C0 80 decodes
    // to 0, below 0x80, and yields two U+FFFD, one per byte.
    int len = 0;
    uint32_t cp = 0, min = 0;
    if ((b0 & 0xE0) == 0xC0) len = 2, cp = b0 & 0x1F, min = 0x80;
    else if ((b0 & 0xF0) == 0xE0) len = 3, cp = b0 & 0x0F, min = 0x800;
    else if ((b0 & 0xF8) == 0xF0) len = 4, cp = b0 & 0x07, min = 0x10000;
    // len is still 0 for a stray continuation byte. A sequence cut off by the end of the text also
    // fails here, before a byte past the end is read.
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto b = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b & 0x3F);
    }
    if (!ok || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      appendReplacement(out);
      ++i;  // resynchronise on the next byte
      continue;
    }
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600 here, which gives the pair D83D DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

JniVm* JniVm::get(const std::string& classPath, std::string* error) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_vm) {
    if (classPath != g_vm->classPath_)
      logWarn("jvm: already running with class path {}; {} is not used", g_vm->classPath_, classPath);
    return g_vm;
  }
  if (!g_error.empty()) {
    if (error) *error = g_error;
    return nullptr;
  }
  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  jsize count = 0;
  // A JVM started elsewhere in the process is adopted, since a second one cannot be created. It
  // keeps its own options; jvmOptions() is not applied to it.
  if (JNI_GetCreatedJavaVMs(&vm, 1, &count) == JNI_OK && count > 0) {
    logInfo("jvm: using the virtual machine already in this process");
  } else {
    std::vector<std::string> texts = jvmOptions(classPath);
    std::vector<JavaVMOption> options(texts.size());
    // Each option points into texts, which must stay alive and unchanged until JNI_CreateJavaVM
    // returns.
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An unknown option, such as a typo in TM_JVM_OPTIONS, makes the start fail instead of being
    // skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    const jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
      g_error = "the Java virtual machine did not start (JNI_CreateJavaVM returned " + std::to_string(rc) + ")";
      if (error) *error = g_error;
      return nullptr;
    }
    logInfo("jvm: started, class path {}", classPath);
  }
  g_vm = new JniVm(vm, classPath);  // lives as long as the process, like the JVM
  return g_vm;
}

// The result is valid only on the calling thread, so ask again on each thread instead of passing
// the pointer around.
JNIEnv* JniVm::env() {
  JNIEnv* env = nullptr;
  const jint rc = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  if (rc == JNI_OK) return env;
  // A daemon thread does not hold up the JVM's shutdown. Once attached, the thread takes the
  // GetEnv path above on later calls.
  if (rc == JNI_EDETACHED && vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) == JNI_OK)
    return env;
  logError("jvm: this thread cannot use the virtual machine (GetEnv returned {})", rc);
  return nullptr;
}

bool JniVm::failed(JNIEnv* env, std::string_view what) {
  if (!env->ExceptionCheck()) return false;
  JniLocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
  env->ExceptionClear();  // no JNI call but these few may run while it is pending
  std::string text = "(no description)";
  JniLocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
  jmethodID toString = objectClass ? env->GetMethodID(objectClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
  if (toString && thrown) {
    JniLocalRef<jstring> desc(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
    // The check comes first because the result of a toString() that threw must not be used.
    if (!env->ExceptionCheck() && desc) text = fromJava(env, desc.get());
  }
  env->ExceptionClear();  // a failing toString() must not leave a second one behind
  logError("jvm: {}: {}", what, text);
  return true;
}

jstring JniVm::toJava(JNIEnv* env, std::string_view utf8) {
  const std::u16string u = utf16(utf8);
  static_assert(sizeof(jchar) == sizeof(char16_t));
  jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
  if (failed(env, "new string") || !s) return nullptr;
  return s;
}

std::string JniVm::fromJava(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize n = env->GetStringLength(text);
  // GetStringRegion copies into our buffer, so there is nothing to release afterwards.
  std::u16string u(static_cast<size_t>(n), u'\0');
  env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(u.data()));
  std::string out;
  out.reserve(u.size());
  for (size_t i = 0; i < u.size(); ++i) {
    uint32_t cp = u[i];
    // A high surrogate counts only with a low one right after it: D83D DE00 gives 0x10000 + 0xF400
    // + 0x200 = U+1F600.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (u[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    Utf8::append(out, cp);
  }
  return out;
}

}  // namespace engine
