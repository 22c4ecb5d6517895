#pragma once
// The save data's way into the device storage: the key-value store service of
// the current engine, looked up on every access (so each engine, and each
// test, has its own). A key holding a value of another type, or a text that
// its reader cannot parse, reads as the default and is logged with the key;
// nothing is written back, so the stored value stays until the game changes it.
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class IKeyValueStore;
}

class SaveStore {
 public:
  // Null (and logged once per engine) when the engine has no store.
  static engine::IKeyValueStore* Get();

  static int ReadInt(std::string_view key, int defaultValue);
  static float ReadFloat(std::string_view key, float defaultValue);
  // `valid` decides whether a stored text can be used.
  static std::string ReadText(std::string_view key, std::string_view defaultValue,
                              const std::function<bool(const std::string&)>& valid = {});
  // 1 reads true, any other stored integer false, absent or unreadable the default.
  static bool ReadFlag(std::string_view key, bool defaultValue);

  static void WriteInt(std::string_view key, int value);
  static void WriteFloat(std::string_view key, float value);
  static void WriteText(std::string_view key, std::string_view value);
  static void WriteFlag(std::string_view key, bool value) { WriteInt(key, value ? 1 : 0); }

  static void ReportUnreadable(std::string_view key);
};
