#pragma once
// Textures of the procedural sprites, made once per sprite id from the
// catalogue's look (shape pixels plus the look's label) and kept for the
// renderer's lifetime. Also provides a white texture for plain rectangles.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontCache;

class SpriteTextures {
 public:
  SpriteTextures(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~SpriteTextures();
  SpriteTextures(const SpriteTextures&) = delete;
  SpriteTextures& operator=(const SpriteTextures&) = delete;

  // Null only when the renderer cannot make textures at all.
  SDL_Texture* texture(const std::string& id);
  SDL_Texture* white();
  // The look's nine-slice border in texture pixels (0 for most sprites).
  int border(const std::string& id);
  // False for looks with a label: mirrored, their text would read backwards.
  bool mirrorable(const std::string& id);
  size_t size() const { return textures_.size(); }
  // The texture's pixels (RGBA, top row first): the look's shape with its label.
  static std::vector<uint8_t> pixels(const std::string& id, FontCache& fonts);

 private:
  SDL_Renderer* renderer_;
  FontCache& fonts_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  std::unordered_map<std::string, int> borders_;
  std::unordered_map<std::string, bool> mirrorable_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace engine
