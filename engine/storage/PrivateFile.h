#pragma once
// A new file only its owner may read (mode 0600), for keys and save backups:
// never one that exists already, and never left behind half-written.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class PrivateFile {
 public:
  // Creates `file`, writes what `contents` gives and syncs it; 0 on success,
  // else the errno. EEXIST: the file is there already and `contents` was not
  // called (so a costly key is only made when it will be kept). When
  // `contents` throws, the new file is removed and the exception goes on.
  static int createNew(const std::filesystem::path& file, const std::function<std::string()>& contents);
};

}  // namespace engine
