#pragma once
// A font face on disk: the file and the face's index inside it (.ttc files
// hold several faces), and the family name it was found under.
#include <string>

namespace engine {

struct FontFace {
  std::string path;
  int index = 0;
  std::string family;
};

}  // namespace engine
