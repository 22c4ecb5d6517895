/*
 * Carries the game's host calls into Java classes over JNI and brings the Java host's messages
 * back. The constructor obtains the virtual machine, looks up each class and member once and binds
 * the native OnCallback; later calls convert their strings, invoke Java and check for an
 * exception. In the other direction Java threads put messages into an Inbox found by listener id,
 * and poll() hands them to the C++ listeners on the main thread. Settings travel as Java system
 * properties, which pushSettings() refreshes ahead of the calls that may depend on them.
 */
#include "engine/host/JniHostRuntime.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/host/JniLocalRef.h"
#include "engine/host/JniVm.h"
#include "engine/log/Logger.h"

#ifndef TM_JVM_CLASSPATH
#define TM_JVM_CLASSPATH ""
#endif

namespace engine {

namespace {

constexpr const char* kHelper = "pers/study/android2vexa/Helper";
constexpr const char* kListenerType = "Lpers/study/android2vexa/AndroidSendMessageToVexaListener;";
constexpr const char* kActivity = "turretmerge/host/HostActivity";
constexpr const char* kAdHttpRequest = "com/tovr/gamebox/ad/AdHttpRequest";
constexpr const char* kUriEncoder = "com/tovr/gamebox/ad/URIEncoder";
constexpr const char* kRsaUtils = "com/tovr/gamebox/ad/RSAUtils";
constexpr const char* kHostCore = "turretmerge/host/HostCore";
constexpr const char* kGameListener = "turretmerge/engine/JniHostListener";
constexpr const char* kSettingsProperty = "turretmerge.host.settings";
constexpr const char* kKeyFileProperty = "turretmerge.host.rsaKeyFile";
constexpr const char* kStringToString = "(Ljava/lang/String;)Ljava/lang/String;";

// Filled by Java threads (through the native OnCallback), drained by poll() on the main thread.
struct Inbox {
  std::mutex mutex;
  // Wakes waitForMessage(); poll() never waits on it.
  std::condition_variable arrived;
  // Listener id and JSON text, in order of arrival. The id lets poll() pick the listener the
  // message was meant for.
  std::deque<std::pair<jlong, std::string>> messages;
};

// Listener id -> inbox. A listener outlives its runtime in the Java host, so a
// late message looks its inbox up and is dropped when the runtime is gone.
std::mutex g_registryMutex;
// Weak, so that an entry does not keep the inbox of a destroyed runtime alive. Guarded by
// g_registryMutex.
std::unordered_map<jlong, std::weak_ptr<Inbox>> g_registry;
std::atomic<jlong> g_nextListenerId{1};
// Ids start at 1, so 0 means that no listener is recorded.
std::atomic<jlong> g_listenerInJava{0};  // the id of the listener the Java host holds
// Written by the constructor on the main thread and read by Java threads in nativeOnCallback(),
// hence atomic.
std::atomic<jfieldID> g_listenerIdField{nullptr};

// Runs on the host's Java threads: it touches the inbox only, never the engine.
void JNICALL nativeOnCallback(JNIEnv* env, jobject self, jstring json) {
  const jfieldID idField = g_listenerIdField.load();
  if (!idField) return;
  const jlong id = env->GetLongField(self, idField);
  std::shared_ptr<Inbox> inbox;
  {
    // The registry lock covers the lookup alone. lock() yields a shared_ptr, so the inbox stays
    // valid below even if the runtime is destroyed meanwhile.
    std::lock_guard<std::mutex> lock(g_registryMutex);
    auto it = g_registry.find(id);
    if (it != g_registry.end()) inbox = it->second.lock();
  }
  if (!inbox) return;
  // Converted before the inbox is locked, so poll() does not wait on a Java string conversion.
  std::string text = JniVm::fromJava(env, json);
  {
    std::lock_guard<std::mutex> lock(inbox->mutex);
    inbox->messages.emplace_back(id, std::move(text));
  }
  inbox->arrived.notify_all();
}

// Writes the settings in the shape HostSettings::fromJson() reads, with "appInfo" and
// "rewardVideo" at the top. An answer field missing from videoOutcome is missing here too, and an
// appInfo that is not an object goes out as an empty one.
std::string settingsJson(const HostSettings& s) {
  JsonObject video = JsonObject::object();
  video["seconds"] = s.videoSeconds;
  if (s.videoOutcome.is_object())
    for (auto it = s.videoOutcome.begin(); it != s.videoOutcome.end(); ++it) Json::set(video, it.key(), it.value());
  JsonObject root = JsonObject::object();
  root["appInfo"] = s.appInfo.is_object() ? s.appInfo : JsonObject::object();
  root["rewardVideo"] = std::move(video);
  return Json::dump(root);
}

}  // namespace

// The runtime's JNI state, shared with its helpers, which refer to it weakly. The classes are
// global references, because local ones end with the native call or thread that made them; holding
// the classes also keeps the member ids valid. If the constructor throws halfway, the destructor
// still releases whatever was found by then.
struct JniHostRuntime::Impl {
  JniVm* vm = nullptr;
  jclass helper = nullptr, activity = nullptr, adHttp = nullptr, encoder = nullptr, rsa = nullptr, core = nullptr,
         gameListener = nullptr, system = nullptr;
  jmethodID helperNew = nullptr, setListener = nullptr, getMessage = nullptr, inisdk = nullptr, relayUser = nullptr,
            relayGame = nullptr, encode = nullptr, entryData = nullptr, listenerNew = nullptr, setProperty = nullptr,
            gameMessages = nullptr, userAnswers = nullptr;
  jfieldID currentActivity = nullptr;

  std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>();
  // Entries stay until the runtime ends, so a message queued under an earlier id still finds its
  // listener after a new one is registered.
  std::map<jlong, std::shared_ptr<IHostListener>> listeners;  // main thread only
  // The values Java was last given; pushSettings() compares against them.
  std::string pushedSettings, pushedKeyFile;
  // False until the first push, which makes both properties go out once whatever their values are.
  bool pushed = false;

  ~Impl() {
    {
      // The ids leave the registry first, so Java threads find no inbox for them from here on.
      std::lock_guard<std::mutex> lock(g_registryMutex);
      for (const auto& entry : listeners) g_registry.erase(entry.first);
    }
    JNIEnv* env = vm ? vm->env() : nullptr;
    if (!env) return;
    for (jclass c : {helper, activity, adHttp, encoder, rsa, core, gameListener, system})
      if (c) env->DeleteGlobalRef(c);
  }

  JNIEnv* env() const { return vm->env(); }

  // Returns a global reference that the caller stores and ~Impl() deletes; the local one goes at
  // the end of the scope. The exception check comes straight after the lookup, since JNI permits
  // few calls while an exception is pending.
  jclass findClass(JNIEnv* env, const char* name) {
    JniLocalRef<jclass> local(env, env->FindClass(name));
    if (JniVm::failed(env, std::string("looking up ") + name) || !local)
      throw std::runtime_error(std::string("Java host class ") + name + " not found on the class path " +
                               vm->classPath());
    auto global = static_cast<jclass>(env->NewGlobalRef(local.get()));
    if (!global) throw std::runtime_error("out of JNI references");
    return global;
  }

  // sig is a JNI descriptor, such as "(J)V" for a long argument and no result. Static and instance
  // members have separate lookups, so isStatic must match the Java declaration. A mismatch throws
  // here, during construction, and not at the first call.
  jmethodID method(JNIEnv* env, jclass c, const char* name, const char* sig, bool isStatic) {
    jmethodID id = isStatic ? env->GetStaticMethodID(c, name, sig) : env->GetMethodID(c, name, sig);
    if (JniVm::failed(env, std::string("looking up ") + name) || !id)
      throw std::runtime_error(std::string("Java host member ") + name + sig + " not found");
    return id;
  }

  void setSystemProperty(JNIEnv* env, const char* key, const std::string& value) {
    JniLocalRef<jstring> k(env, JniVm::toJava(env, key));
    JniLocalRef<jstring> v(env, JniVm::toJava(env, value));
    if (!k || !v) return;
    // System.setProperty returns the previous value; it is wrapped just so that its local
    // reference is released.
    JniLocalRef<jobject> old(env, env->CallStaticObjectMethod(system, setProperty, k.get(), v.get()));
    JniVm::failed(env, std::string("System.setProperty ") + key);
  }

  // A static String -> String member; "" when it throws.
  std::string callStatic(jclass c, jmethodID m, const std::string& text, const char* what) {
    JNIEnv* e = env();
    if (!e) return {};
    JniLocalRef<jstring> in(e, JniVm::toJava(e, text));
    if (!in) return {};
    // The call is variadic and unchecked: c and m must belong together and m must take one String
    // and return a String, or the behaviour is undefined.
    JniLocalRef<jstring> out(e, static_cast<jstring>(e->CallStaticObjectMethod(c, m, in.get())));
    if (JniVm::failed(e, what)) return {};
    return JniVm::fromJava(e, out.get());
  }

  // Gives the listener a new id, files it on the C++ side and then passes Java an object carrying
  // that id. A null listener is passed on as a Java null and gets no id.
  void registerListener(jobject javaHelper, std::shared_ptr<IHostListener> listener) {
    JNIEnv* e = env();
    if (!e) return;
    if (!listener) {
      e->CallVoidMethod(javaHelper, setListener, nullptr);
      JniVm::failed(e, "setAndroudForVexaListener");
      return;
    }
    const jlong id = g_nextListenerId++;
    {
      std::lock_guard<std::mutex> lock(g_registryMutex);
      // Both tables are filled before Java sees the object, because a Java thread may call
      // OnCallback as soon as it holds it, and a message with an unknown id is dropped.
      g_registry[id] = inbox;
    }
    listeners[id] = std::move(listener);
    JniLocalRef<jobject> javaListener(e, e->NewObject(gameListener, listenerNew, id));
    if (JniVm::failed(e, "new JniHostListener") || !javaListener) return;
    e->CallVoidMethod(javaHelper, setListener, javaListener.get());
    // Recorded once Java has accepted the listener; ~JniHostRuntime() reads it to tell whether the
    // one Java holds is its own.
    if (!JniVm::failed(e, "setAndroudForVexaListener")) g_listenerInJava = id;
  }
};

namespace {

// The game's handle on one Java Helper object. It does not keep the runtime alive: once that is
// gone, registering a listener just logs a warning.
class JniHostHelper final : public IHostHelper {
 public:
  JniHostHelper(std::weak_ptr<JniHostRuntime::Impl> impl, JniVm* vm, jobject helper)
      : impl_(std::move(impl)), vm_(vm), helper_(helper) {}
  ~JniHostHelper() override {
    // Goes through vm_ and not impl_, so the reference can be deleted even after the runtime has
    // ended. The JniVm therefore has to outlive the helper.
    if (helper_)
      if (JNIEnv* env = vm_->env()) env->DeleteGlobalRef(helper_);
  }
  JniHostHelper(const JniHostHelper&) = delete;
  JniHostHelper& operator=(const JniHostHelper&) = delete;

  void setAndroudForVexaListener(std::shared_ptr<IHostListener> listener) override {
    auto impl = impl_.lock();
    if (!impl || !helper_) {
      logWarn("host (jvm): no helper object, the listener is not registered");
      return;
    }
    impl->registerListener(helper_, std::move(listener));
  }

 private:
  std::weak_ptr<JniHostRuntime::Impl> impl_;
  // Not owned.
  JniVm* vm_;
  // Null when newHelper() could not create the Java object.
  jobject helper_;  // global reference
};

}  // namespace

std::string JniHostRuntime::defaultClassPath() { return TM_JVM_CLASSPATH; }

// The order matters: the virtual machine comes first, then the classes, then their members, and
// the native method last. The first thing missing throws, so a constructed runtime has every class
// and id it uses.
JniHostRuntime::JniHostRuntime(HostSettings settings, JniHostOptions options)
    : settings_(std::move(settings)), rsaKeyFile_(std::move(options.rsaKeyFile)), impl_(std::make_shared<Impl>()) {
  const std::string classPath = options.classPath.empty() ? defaultClassPath() : options.classPath;
  std::string error;
  impl_->vm = JniVm::get(classPath, &error);
  if (!impl_->vm) throw std::runtime_error(error);
  JNIEnv* env = impl_->vm->env();
  if (!env) throw std::runtime_error("this thread cannot use the Java virtual machine");
  Impl& j = *impl_;
  j.helper = j.findClass(env, kHelper);
  j.activity = j.findClass(env, kActivity);
  j.adHttp = j.findClass(env, kAdHttpRequest);
  j.encoder = j.findClass(env, kUriEncoder);
  j.rsa = j.findClass(env, kRsaUtils);
  j.core = j.findClass(env, kHostCore);
  j.gameListener = j.findClass(env, kGameListener);
  j.system = j.findClass(env, "java/lang/System");

  j.helperNew = j.method(env, j.helper, "<init>", "()V", false);
  // The descriptor is put together from kListenerType as "(" + type + ")V". The temporary string
  // lives until the call returns, so its c_str() stays valid.
  j.setListener = j.method(env, j.helper, "setAndroudForVexaListener", (std::string("(") + kListenerType + ")V").c_str(), false);
  j.getMessage = j.method(env, j.helper, "getMessageFormVexa", "(Ljava/lang/String;)V", true);
  j.currentActivity = env->GetStaticFieldID(j.activity, "currentActivity", "Lturretmerge/host/HostActivity;");
  if (JniVm::failed(env, "looking up currentActivity") || !j.currentActivity)
    throw std::runtime_error("Java host member currentActivity not found");
  // An instance method, called on the object found in the static field currentActivity.
  j.inisdk = j.method(env, j.activity, "inisdk", "()V", false);
  j.relayUser = j.method(env, j.adHttp, "requestByPostAndEntryUser", "(Ljava/lang/String;Ljava/lang/String;)V", true);
  j.relayGame = j.method(env, j.adHttp, "requestByPostAndEntryGame",
                         "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", true);
  j.encode = j.method(env, j.encoder, "encodeURIComponent", kStringToString, true);
  j.entryData = j.method(env, j.rsa, "getEntryData", kStringToString, true);
  j.listenerNew = j.method(env, j.gameListener, "<init>", "(J)V", false);
  j.setProperty = j.method(env, j.system, "setProperty", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", true);
  j.gameMessages = j.method(env, j.core, "gameMessages", "()[Ljava/lang/String;", true);
  j.userAnswers = j.method(env, j.core, "userRelayAnswers", "()[Ljava/lang/String;", true);

  const jfieldID idField = env->GetFieldID(j.gameListener, "id", "J");
  if (JniVm::failed(env, "looking up JniHostListener.id") || !idField)
    throw std::runtime_error("JniHostListener.id not found");
  // Stored before OnCallback is bound, since nativeOnCallback() drops a message when it has no
  // field id to read the listener's id with.
  g_listenerIdField = idField;
  // Binding by table ties OnCallback to a function in this file's anonymous namespace, with no
  // exported symbol named after the Java class.
  const JNINativeMethod natives[] = {
      {const_cast<char*>("OnCallback"), const_cast<char*>("(Ljava/lang/String;)V"),
       reinterpret_cast<void*>(&nativeOnCallback)},
  };
  if (env->RegisterNatives(j.gameListener, natives, 1) != JNI_OK || JniVm::failed(env, "RegisterNatives"))
    throw std::runtime_error("cannot register the native OnCallback");
  logInfo("host (jvm): Java host classes found");
}

JniHostRuntime::~JniHostRuntime() {
  // The Java host keeps its listener for the process: let it wait for the
  // next runtime's listener rather than hold one whose inbox is gone.
  if (impl_->listeners.count(g_listenerInJava.load())) {
    JNIEnv* env = impl_->env();
    if (env) {
      // Any Helper will do, as the host keeps the listener apart from the helper that set it. This
      // block is skipped when a newer runtime has registered: with ids 1 here and 2 there,
      // g_listenerInJava is 2 and the newer listener stays in place.
      JniLocalRef<jobject> helper(env, env->NewObject(impl_->helper, impl_->helperNew));
      if (!JniVm::failed(env, "new Helper") && helper) {
        env->CallVoidMethod(helper.get(), impl_->setListener, nullptr);
        JniVm::failed(env, "setAndroudForVexaListener");
      }
    }
    g_listenerInJava = 0;
  }
}

// Sends just what changed since the last push, so calling it ahead of each request costs a
// comparison and not two Java calls. A change to settings_ thus reaches Java with the next call
// that pushes.
void JniHostRuntime::pushSettings() {
  JNIEnv* env = impl_->env();
  if (!env) return;
  std::string text = settingsJson(settings_);
  if (!impl_->pushed || text != impl_->pushedSettings) {
    impl_->setSystemProperty(env, kSettingsProperty, text);
    impl_->pushedSettings = std::move(text);
  }
  if (!impl_->pushed || rsaKeyFile_.string() != impl_->pushedKeyFile) {
    impl_->setSystemProperty(env, kKeyFileProperty, rsaKeyFile_.string());
    impl_->pushedKeyFile = rsaKeyFile_.string();
  }
  impl_->pushed = true;
}

// Always returns a helper object. When Java fails to make its counterpart the reference inside is
// null, and the failure shows up as a warning on registration.
std::unique_ptr<IHostHelper> JniHostRuntime::newHelper() {
  JNIEnv* env = impl_->env();
  jobject global = nullptr;
  if (env) {
    JniLocalRef<jobject> helper(env, env->NewObject(impl_->helper, impl_->helperNew));
    // Ownership of the global reference passes to the JniHostHelper, which deletes it.
    if (!JniVm::failed(env, "new Helper") && helper) global = env->NewGlobalRef(helper.get());
  }
  return std::make_unique<JniHostHelper>(impl_, impl_->vm, global);
}

void JniHostRuntime::getMessageFormVexa(const std::string& json) {
  pushSettings();
  JNIEnv* env = impl_->env();
  if (!env) return;
  JniLocalRef<jstring> text(env, JniVm::toJava(env, json));
  if (!text) return;
  // A static member of Helper, so messages can be sent without holding a helper object.
  env->CallStaticVoidMethod(impl_->helper, impl_->getMessage, text.get());
  JniVm::failed(env, "getMessageFormVexa");
}

void JniHostRuntime::inisdk() {
  pushSettings();
  JNIEnv* env = impl_->env();
  if (!env) return;
  // Read afresh on each call, because the field can change or be null.
  JniLocalRef<jobject> activity(env, env->GetStaticObjectField(impl_->activity, impl_->currentActivity));
  if (JniVm::failed(env, "currentActivity")) return;
  if (!activity) {
    logError("host (jvm): there is no current activity to start the SDK on");
    return;
  }
  env->CallVoidMethod(activity.get(), impl_->inisdk);
  JniVm::failed(env, "inisdk");
}

// Has no result to hand back; the answers recorded on the Java side are read through
// userRelayAnswers().
void JniHostRuntime::requestByPostAndEntryUser(const std::string& path, const std::string& json) {
  pushSettings();
  JNIEnv* env = impl_->env();
  if (!env) return;
  JniLocalRef<jstring> p(env, JniVm::toJava(env, path));
  JniLocalRef<jstring> body(env, JniVm::toJava(env, json));
  if (!p || !body) return;
  env->CallStaticVoidMethod(impl_->adHttp, impl_->relayUser, p.get(), body.get());
  JniVm::failed(env, "requestByPostAndEntryUser " + path);
}

// Returns an empty string on failure, which the caller cannot tell from an empty answer.
std::string JniHostRuntime::requestByPostAndEntryGame(const std::string& path, const std::string& json) {
  pushSettings();
  JNIEnv* env = impl_->env();
  if (!env) return {};
  JniLocalRef<jstring> p(env, JniVm::toJava(env, path));
  JniLocalRef<jstring> body(env, JniVm::toJava(env, json));
  if (!p || !body) return {};
  JniLocalRef<jstring> answer(
      env, static_cast<jstring>(env->CallStaticObjectMethod(impl_->adHttp, impl_->relayGame, p.get(), body.get())));
  if (JniVm::failed(env, "requestByPostAndEntryGame " + path)) return {};
  return JniVm::fromJava(env, answer.get());
}

// Does not push the settings, unlike getEntryData().
std::string JniHostRuntime::encodeURIComponent(const std::string& text) {
  return impl_->callStatic(impl_->encoder, impl_->encode, text, "encodeURIComponent");
}

std::string JniHostRuntime::getEntryData(const std::string& text) {
  // Makes sure the key file property is set before Java encrypts.
  pushSettings();
  return impl_->callStatic(impl_->rsa, impl_->entryData, text, "getEntryData");
}

void JniHostRuntime::poll() {
  // Messages that arrive while the listeners run wait for the next frame.
  std::deque<std::pair<jlong, std::string>> batch;
  {
    // The lock is held for the swap alone. Java threads can go on queueing while the listeners
    // run, and a listener whose call into Java leads straight back to OnCallback does not block on
    // this mutex.
    std::lock_guard<std::mutex> lock(impl_->inbox->mutex);
    batch.swap(impl_->inbox->messages);
  }
  for (auto& [id, json] : batch) {
    auto it = impl_->listeners.find(id);
    // No listener of this runtime has that id, so the message is dropped.
    if (it == impl_->listeners.end()) continue;
    // Copy: the listener may register another while handling the message.
    std::shared_ptr<IHostListener> listener = it->second;
    // Caught per message, so one that makes its listener throw does not cost the rest of the
    // batch.
    try {
      listener->OnCallback(json);
    } catch (const std::exception& e) {
      logError("host (jvm): the listener threw on a message: {}", e.what());
    }
  }
}

// Blocks for at most the given time and returns true as soon as something is queued, at once if it
// already is. It takes nothing out; poll() still has to deliver the message.
bool JniHostRuntime::waitForMessage(double seconds) {
  std::unique_lock<std::mutex> lock(impl_->inbox->mutex);
  return impl_->inbox->arrived.wait_for(lock, std::chrono::duration<double>(seconds),
                                        [&] { return !impl_->inbox->messages.empty(); });
}

// Counts what poll() has not yet taken; a batch being delivered is no longer included.
size_t JniHostRuntime::queuedForGame() const {
  std::lock_guard<std::mutex> lock(impl_->inbox->mutex);
  return impl_->inbox->messages.size();
}

// Copies a String array out of HostCore. Any name other than "gameMessages" selects the relay
// answers, and the name also labels a failure in the exception check.
std::vector<std::string> JniHostRuntime::readRecord(const char* which) {
  std::vector<std::string> out;
  JNIEnv* env = impl_->env();
  if (!env) return out;
  jmethodID m = std::string(which) == "gameMessages" ? impl_->gameMessages : impl_->userAnswers;
  JniLocalRef<jobjectArray> items(env, static_cast<jobjectArray>(env->CallStaticObjectMethod(impl_->core, m)));
  if (JniVm::failed(env, which) || !items) return out;
  const jsize n = env->GetArrayLength(items.get());
  for (jsize i = 0; i < n; ++i) {
    // Released on each turn, so a long array does not pile up local references.
    JniLocalRef<jstring> item(env, static_cast<jstring>(env->GetObjectArrayElement(items.get(), i)));
    // Stops at the first failure and returns the entries read up to then.
    if (JniVm::failed(env, which)) break;
    out.push_back(JniVm::fromJava(env, item.get()));
  }
  return out;
}

std::vector<std::string> JniHostRuntime::messagesSeenByHost() { return readRecord("gameMessages"); }
std::vector<std::string> JniHostRuntime::userRelayAnswers() { return readRecord("userRelayAnswers"); }

}  // namespace engine
