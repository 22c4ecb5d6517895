/*
 * Resolves family names to font files in two rounds: fontconfig for the whole list, then a small
 * table of fixed paths. A face is returned only if its file existed when it was looked up. Answers
 * from fontconfig are kept in an unlocked static map, so calls should stay on one thread.
 */
#include "engine/platform/sdl/FontLocator.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <filesystem>

namespace engine {

namespace {

// The name goes into a shell command line: only plain family names pass.
bool plainFamilyName(const std::string& family) {
  // A single quote in the name would end the quoted pattern that askFontconfig builds, so it must
  // not pass.
  if (family.empty() || family.size() > 64) return false;
  for (unsigned char c : family)
    if (!std::isalnum(c) && c != ' ' && c != '-' && c != '_') return false;
  return true;
}

std::optional<FontFace> askFontconfig(const std::string& family) {
  if (!plainFamilyName(family)) return std::nullopt;
  // Prints one "path|index" line per match. The doubled backslash leaves the line break for
  // fc-list to expand, and its error output is dropped, so a missing tool just yields no output.
  const std::string cmd = "fc-list -f '%{file}|%{index}\\n' ':family=" + family + "' 2>/dev/null";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  std::string out;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  // Only the first match counts; without a line break, npos makes substr take the whole output.
  const auto nl = out.find('\n');
  const std::string first = out.substr(0, nl);
  // Searching from the end keeps a bar inside the path: "/a|b.ttc|2" splits into "/a|b.ttc" and 2.
  // Empty output has no bar and means not found.
  const auto bar = first.rfind('|');
  if (bar == std::string::npos) return std::nullopt;
  FontFace f{first.substr(0, bar), 0, family};
  try {
    // stoi throws when there is no number to read; the file's first face is used then.
    f.index = std::stoi(first.substr(bar + 1));
  } catch (...) {
    f.index = 0;
  }
  if (!std::filesystem::exists(f.path)) return std::nullopt;
  return f;
}

std::optional<FontFace> knownPath(const std::string& family) {
  struct Known {
    const char* family;
    const char* path;
    int index;
  };
  static const Known known[] = {
      {"WenQuanYi Micro Hei", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0},
      {"Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
  };
  for (const auto& k : known)
    if (family == k.family && std::filesystem::exists(k.path)) return FontFace{k.path, k.index, family};
  return std::nullopt;
}

}  // namespace

const std::vector<std::string>& FontLocator::preferredFamilies() {
  static const std::vector<std::string> families{"WenQuanYi Micro Hei", "Noto Sans CJK SC"};
  return families;
}

std::optional<FontFace> FontLocator::find(const std::vector<std::string>& families) {
  // fc-list takes a while; every renderer asks, so each family is asked once per process.
  static std::map<std::string, std::optional<FontFace>> asked;
  for (const auto& f : families) {
    auto it = asked.find(f);
    // Misses are stored as well, so a font installed while the program runs is not seen by this
    // round.
    if (it == asked.end()) it = asked.emplace(f, askFontconfig(f)).first;
    if (it->second) return it->second;
  }
  // Reached only when fontconfig knew none of the families, so a later family it finds wins over
  // an earlier one at a fixed path.
  for (const auto& f : families)
    if (auto face = knownPath(f)) return face;
  return std::nullopt;
}

}  // namespace engine
