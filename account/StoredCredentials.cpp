/*
 * Reads and replaces one JSON record under a single key, looking the protected store up anew on
 * each call. With no current engine or no such service, read gives nothing and write gives false.
 */
#include "account/StoredCredentials.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/storage/IKeyValueStore.h"
#include "engine/storage/IProtectedStore.h"
#include "start/LOCAL_KEY_NAME.h"

namespace {
engine::IProtectedStore* store() {
  engine::Engine* e = engine::Engine::currentOrNull();
  return e ? e->service<engine::IProtectedStore>() : nullptr;
}
}  // namespace

std::optional<std::string> StoredCredentials::read() {
  engine::IProtectedStore* s = store();
  if (!s) return std::nullopt;
  return s->read(ConstValue::LOCAL_KEY_NAME::account_pwd);
}

bool StoredCredentials::write(const std::string& phone, const std::string& password) {
  engine::IProtectedStore* s = store();
  if (!s) {
    engine::logWarn("StoredCredentials@@@no protected store; the login is not remembered");
    return false;
  }
  nlohmann::ordered_json record;
  record["mIntentPhone"] = phone;
  record["mIntentPwd"] = password;
  // Only a StorageError is turned into false; any other exception raised while the record is built
  // or written reaches the caller.
  try {
    s->write(ConstValue::LOCAL_KEY_NAME::account_pwd, record.dump());
    return true;
  } catch (const engine::StorageError& e) {
    engine::logError("StoredCredentials@@@cannot store the login: {}", e.what());
    return false;
  }
}
