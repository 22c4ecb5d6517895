#pragma once
// A flag that lives only in the device storage: every read and every write
// goes to its key (1 for true, 0 for false).
#include "data/save/SaveStore.h"

class StoredFlag {
 public:
  constexpr StoredFlag(const char* key, bool defaultValue) : key_(key), default_(defaultValue) {}

  bool Get() const { return SaveStore::ReadFlag(key_, default_); }
  void Set(bool value) const { SaveStore::WriteFlag(key_, value); }
  operator bool() const { return Get(); }
  const StoredFlag& operator=(bool value) const {
    Set(value);
    return *this;
  }
  const char* Key() const { return key_; }

 private:
  const char* key_;
  bool default_;
};
