/*
 * Writes the store's save to a file as a code, or replaces the save from such a file, and turns
 * each outcome into a message and an exit code. Both directions need the key-value store service
 * to be installed already. SaveCode does the reading, encoding and importing; the code here
 * handles the files and the errors.
 */
#include "app/SaveCommands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "data/save/SaveCode.h"
#include "engine/core/Engine.h"
#include "engine/storage/DataPaths.h"
#include "engine/storage/IKeyValueStore.h"

namespace {

int fail(const std::string& what) {
  std::fprintf(stderr, "turret-merge: %s\n", what.c_str());
  return 2;
}

}  // namespace

int SaveCommands::exportTo(engine::Engine& engine, const std::string& file) {
  engine::IKeyValueStore* store = engine.service<engine::IKeyValueStore>();
  if (!store) return fail("--export-save: no store to read");
  const SaveCode::Values values = SaveCode::Read(*store);
  const std::string code = SaveCode::Encode(values);
  // Cleared so that an old error is not reported as the reason; if it is still 0 after a failure,
  // the message leaves the reason out.
  errno = 0;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << code << '\n';
  // Closed before the last check, because buffered text may reach the disk only now and a full
  // disk would otherwise go unnoticed.
  if (out) out.close();
  if (!out) {
    const int e = errno;
    return fail("--export-save: cannot write \"" + file + "\"" + (e ? std::string(": ") + std::strerror(e) : ""));
  }
  std::printf("save code with %zu keys written to %s\n", values.size(), file.c_str());
  return 0;
}

int SaveCommands::importFrom(engine::Engine& engine, const std::string& file) {
  engine::IKeyValueStore* store = engine.service<engine::IKeyValueStore>();
  if (!store) return fail("--import-save: no store to write");
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    const int e = errno;
    return fail("--import-save: cannot read \"" + file + "\"" + (e ? std::string(": ") + std::strerror(e) : ""));
  }
  // One byte past the longest code is enough to refuse it: /dev/zero or a huge file is never read whole.
  std::string text(SaveCode::kMaxLength + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer is the normal case: the read then sets the eof and fail bits,
  // and gcount tells how much arrived. That is why only bad() counts as a read error below.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) {
    const int e = errno;
    return fail("--import-save: cannot read \"" + file + "\"" + (e ? std::string(": ") + std::strerror(e) : ""));
  }
  const engine::DataPaths* paths = engine.service<engine::DataPaths>();
  const SaveCode::Outcome outcome = SaveCode::Import(*store, text, paths ? paths->dataDir : std::filesystem::path(),
                                                     engine.wallClock().nowUnixMillis() / 1000);
  if (outcome.problem != SaveCode::Problem::None)
    return fail("--import-save: \"" + file + "\" refused, nothing changed: " + SaveCode::ProblemName(outcome.problem) +
                (outcome.key.empty() ? "" : " (\"" + outcome.key + "\")"));
  // Reached only after an import without a problem, and done before success is printed.
  store->flush();
  std::printf("save imported from %s; the old save is in %s\n", file.c_str(), outcome.backupFile.c_str());
  return 0;
}
