/*
 * Reads and writes the consent flag and the account record in the current engine's stores. Each
 * method asks storeOrWarn for its store and makes the store call inside a try block, so a missing
 * store or a std::exception from the call ends in a log entry and, for reads, a default value.
 */
#include "start/session/DeviceKeys.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/log/Logger.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/IProtectedStore.h"
#include "start/session/LOCAL_KEY_NAME.h"

namespace {

// Looks the store up afresh on each call, so one set later is picked up. Without a current engine
// the result is null as well.
template <class I>
I* storeOrWarn(const char* what) {
  engine::Engine* e = engine::Engine::currentOrNull();
  I* s = e ? e->service<I>() : nullptr;
  if (!s) engine::logWarn("DeviceKeys@@@ no {} available", what);
  return s;
}

}  // namespace

int DeviceKeys::readAgreePerson() {
  auto* store = storeOrWarn<engine::IKeyValueStore>("key-value store");
  if (!store) return 0;
  try {
    // A failed read gives the same 0 as a missing flag, so it can't be taken for consent.
    return store->getInt(ConstValue::LOCAL_KEY_NAME::isAgreePerson, 0);
  } catch (const std::exception& e) {
    engine::logError("DeviceKeys@@@ reading {} failed: {}", ConstValue::LOCAL_KEY_NAME::isAgreePerson, e.what());
    return 0;
  }
}

void DeviceKeys::writeAgreePerson(int value) {
  auto* store = storeOrWarn<engine::IKeyValueStore>("key-value store");
  if (!store) return;
  try {
    store->setInt(ConstValue::LOCAL_KEY_NAME::isAgreePerson, value);
  } catch (const std::exception& e) {
    engine::logError("DeviceKeys@@@ writing {} failed: {}", ConstValue::LOCAL_KEY_NAME::isAgreePerson, e.what());
  }
}

std::string DeviceKeys::readAccountPwd() {
  auto* store = storeOrWarn<engine::IProtectedStore>("protected store");
  if (!store) return {};
  try {
    return store->read(ConstValue::LOCAL_KEY_NAME::account_pwd).value_or(std::string());
  } catch (const std::exception& e) {
    engine::logError("DeviceKeys@@@ reading {} failed: {}", ConstValue::LOCAL_KEY_NAME::account_pwd, e.what());
    return {};
  }
}

void DeviceKeys::writeAccountPwd(const std::string& phone, const std::string& password) {
  auto* store = storeOrWarn<engine::IProtectedStore>("protected store");
  if (!store) return;
  engine::JsonObject record = engine::JsonObject::object();
  engine::Json::set(record, "mIntentPhone", phone);
  engine::Json::set(record, "mIntentPwd", password);
  try {
    // A failed write leaves only the log entry; the caller is not told. The entry names the key,
    // not the record.
    store->write(ConstValue::LOCAL_KEY_NAME::account_pwd, engine::Json::dump(record));
  } catch (const std::exception& e) {
    engine::logError("DeviceKeys@@@ writing {} failed: {}", ConstValue::LOCAL_KEY_NAME::account_pwd, e.what());
  }
}
