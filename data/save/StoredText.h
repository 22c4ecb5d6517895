#pragma once
// A text that lives only in the device storage: every read and every write goes to its key.
#include <string>
#include <string_view>

#include "data/save/SaveStore.h"

class StoredText {
 public:
  constexpr StoredText(const char* key, const char* defaultValue) : key_(key), default_(defaultValue) {}

  std::string Get() const { return SaveStore::ReadText(key_, default_); }
  void Set(std::string_view value) const { SaveStore::WriteText(key_, value); }
  operator std::string() const { return Get(); }
  const StoredText& operator=(std::string_view value) const {
    Set(value);
    return *this;
  }
  const char* Key() const { return key_; }

 private:
  const char* key_;
  const char* default_;
};
