/*
 * Turns JSON layout documents into trees of GameObjects. load reads a named file, checks it with
 * Validator and caches it; buildFrom validates the document it is given, then buildElement creates
 * the objects recursively. Since validation comes first and throws LayoutError, the building
 * helpers read values and look up behaviours without checks of their own. Behaviours must be
 * registered before a layout that names them is validated. Elements are created inactive and
 * switched on once their components, children and behaviours are in place, the root last of all.
 */
#include "engine/ui/LayoutLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutProperties.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#ifndef TM_ASSETS_DIR
// Used when the build defines no folder; being relative, it is then resolved against the working
// directory.
#define TM_ASSETS_DIR "assets"
#endif

namespace engine {

using nlohmann::json;

namespace {

// Keys every element may carry, and the extra ones of each kind.
const std::set<std::string, std::less<>> kCommonKeys = {"name",  "kind",  "rect",  "pivot",  "rotation",
                                                        "scale", "active", "alpha", "props", "behaviours",
                                                        "children"};
// The transparent std::less<> lets these sets be searched with a string_view without building a
// std::string.
const std::set<std::string, std::less<>> kGraphicKeys = {"color", "sprite", "raycastTarget"};
const std::set<std::string, std::less<>> kImageKeys = {"fillMethod", "fillAmount", "fillClockwise"};
const std::set<std::string, std::less<>> kLabelKeys = {"text", "textKey", "fontSize", "align", "bold", "wrap", "textColor"};
const std::set<std::string, std::less<>> kInputKeys = {"placeholder", "contentType", "characterLimit"};

enum class Kind { Group, Image, Text, Button, Input };

// "panel" and "group" share one Kind, so buildElement goes back to the string itself where their
// default sizes differ. An unknown name returns false and leaves out as it was.
bool kindOf(std::string_view s, Kind& out) {
  if (s == "panel" || s == "group") out = Kind::Group;
  else if (s == "image") out = Kind::Image;
  else if (s == "text") out = Kind::Text;
  else if (s == "button") out = Kind::Button;
  else if (s == "input") out = Kind::Input;
  else return false;
  return true;
}

// Decides which keys an element may carry. A text element colours its letters with "color", so
// "textColor" is refused there; buttons and inputs give "color" to their image and need
// "textColor" for the label. A new key must be added here as well as where it is read, or
// validation rejects it.
bool allowedKey(Kind k, std::string_view key) {
  if (kCommonKeys.count(key)) return true;
  switch (k) {
    case Kind::Group: return kGraphicKeys.count(key) > 0;
    case Kind::Image: return kGraphicKeys.count(key) || kImageKeys.count(key);
    case Kind::Text: return key == "color" || key == "raycastTarget" || (kLabelKeys.count(key) && key != "textColor");
    case Kind::Button: return kGraphicKeys.count(key) || kImageKeys.count(key) || kLabelKeys.count(key) || key == "interactable";
    case Kind::Input:
      return kGraphicKeys.count(key) || (kLabelKeys.count(key) && key != "textKey") || kInputKeys.count(key) ||
             key == "interactable";
  }
  return false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Accepts "#RRGGBB" or "#RRGGBBAA", with alpha 255 when it is left out. The result is written only
// after every digit has parsed, so a failure leaves out unchanged.
bool parseColor(const json& v, Color& out) {
  if (!v.is_string()) return false;
  const std::string& s = v.get_ref<const std::string&>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  int c[4] = {0, 0, 0, 255};
  // i steps through the digit pairs after the '#': "#FF8000" runs with i = 0, 2 and 4 and fills c
  // with 255, 128, 0, leaving alpha at 255.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
    if (hi < 0 || lo < 0) return false;
    c[i / 2] = hi * 16 + lo;
  }
  out = Color::rgba8(c[0], c[1], c[2], c[3]);
  return true;
}

// This parser and the two below it serve twice: Validator calls them to reject a bad value, and
// building calls them again to store it. Matching is exact and case-sensitive, and a false result
// leaves out untouched.
bool fillMethodOf(const json& v, FillMethod& out) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "none") out = FillMethod::None;
  else if (s == "horizontal") out = FillMethod::Horizontal;
  else if (s == "vertical") out = FillMethod::Vertical;
  else if (s == "radial360") out = FillMethod::Radial360;
  else return false;
  return true;
}

bool alignOf(const json& v, TextAlign& out) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "left") out = TextAlign::Left;
  else if (s == "center") out = TextAlign::Center;
  else if (s == "right") out = TextAlign::Right;
  else return false;
  return true;
}

bool contentTypeOf(const json& v, InputContentType& out) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s == "standard") out = InputContentType::Standard;
  else if (s == "password") out = InputContentType::Password;
  else if (s == "integer") out = InputContentType::IntegerNumber;
  else if (s == "phone") out = InputContentType::Phone;
  else return false;
  return true;
}

bool isVec2(const json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

// Checks a whole document and throws at the first problem, so one run reports one error. It holds
// a view of the source name and a reference to the loader, and must not outlive either.
class Validator {
 public:
  Validator(std::string_view source, const LayoutLoader& loader) : source_(source), loader_(loader) {}

  // Checks an element before its children, depth first. path says how the element was reached: the
  // root's name, or "parent/children[i]" for a child, whose own name is not known yet.
  void element(const json& e, const std::string& path, bool isRoot) {
    if (!e.is_object()) fail(path, "must be an object");
    std::string name;
    if (auto it = e.find("name"); it != e.end()) {
      if (!it->is_string() || it->get_ref<const std::string&>().empty()) fail(path, "'name' must be a non-empty string");
      name = it->get<std::string>();
    } else if (!isRoot) {
      fail(path, "has no 'name'");
    }
    // From here on messages use the name instead of the index: "SamplePanel/children[2]" with the
    // name "btnClose" becomes "SamplePanel/btnClose".
    const std::string here = name.empty() ? path : (isRoot ? name : parentOf(path) + name);
    auto kit = e.find("kind");
    if (kit == e.end()) fail(here, "has no 'kind'");
    Kind kind{};
    if (!kit->is_string() || !kindOf(kit->get_ref<const std::string&>(), kind))
      fail(here, "unknown kind " + kit->dump() + " (expected panel, group, image, text, button or input)");
    // A misspelt key fails here instead of being silently ignored. The value checks below can then
    // test keys without asking for the kind, since a key the kind does not take has already
    // thrown.
    for (auto& [key, value] : e.items()) {
      (void)value;
      if (!allowedKey(kind, key)) fail(here, "unknown key '" + key + "' for kind '" + kit->get<std::string>() + "'");
    }

    if (auto it = e.find("rect"); it != e.end()) {
      if (!it->is_object()) fail(here, "'rect' must be an object with x, y, w, h");
      for (auto& [key, value] : it->items()) {
        if (key != "x" && key != "y" && key != "w" && key != "h") fail(here, "'rect' has unknown key '" + key + "'");
        if (!value.is_number()) fail(here, "'rect." + key + "' must be a number");
        // Only the sizes must be zero or more; x and y may be negative.
        if ((key == "w" || key == "h") && value.get<double>() < 0) fail(here, "'rect." + key + "' must not be negative");
      }
    }
    if (auto it = e.find("pivot"); it != e.end() && !isVec2(*it)) fail(here, "'pivot' must be [x, y]");
    if (auto it = e.find("rotation"); it != e.end() && !it->is_number()) fail(here, "'rotation' must be a number");
    if (auto it = e.find("scale"); it != e.end() && !it->is_number() && !isVec2(*it))
      fail(here, "'scale' must be a number or [x, y]");
    // flag later reads these with get<bool>, which on another type would throw a JSON exception
    // rather than a LayoutError naming the element.
    for (const char* key : {"active", "raycastTarget", "fillClockwise", "bold", "wrap", "interactable"})
      if (auto it = e.find(key); it != e.end() && !it->is_boolean()) fail(here, std::string("'") + key + "' must be true or false");
    for (const char* key : {"sprite", "text", "textKey", "placeholder"})
      if (auto it = e.find(key); it != e.end() && !it->is_string()) fail(here, std::string("'") + key + "' must be a string");
    // Scratch output, like fm, ta and ct below: the parsers run here only for their true or false.
    Color c;
    for (const char* key : {"color", "textColor"})
      if (auto it = e.find(key); it != e.end() && !parseColor(*it, c))
        fail(here, std::string("'") + key + "' must be \"#RRGGBB\" or \"#RRGGBBAA\"");
    if (auto it = e.find("alpha"); it != e.end() && (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1))
      fail(here, "'alpha' must be a number from 0 to 1");
    if (auto it = e.find("fillAmount");
        it != e.end() && (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1))
      fail(here, "'fillAmount' must be a number from 0 to 1");
    FillMethod fm;
    if (auto it = e.find("fillMethod"); it != e.end() && !fillMethodOf(*it, fm))
      fail(here, "'fillMethod' must be none, horizontal, vertical or radial360");
    TextAlign ta;
    if (auto it = e.find("align"); it != e.end() && !alignOf(*it, ta)) fail(here, "'align' must be left, center or right");
    InputContentType ct;
    if (auto it = e.find("contentType"); it != e.end() && !contentTypeOf(*it, ct))
      fail(here, "'contentType' must be standard, password, integer or phone");
    // The number must be written as an integer: 24 passes, while 24.0 is parsed as floating point
    // and is refused.
    if (auto it = e.find("fontSize"); it != e.end() && (!it->is_number_integer() || it->get<long long>() <= 0))
      fail(here, "'fontSize' must be a positive integer");
    if (auto it = e.find("characterLimit");
        it != e.end() && (!it->is_number_integer() || it->get<long long>() < 0))
      fail(here, "'characterLimit' must be a non-negative integer");
    // Only the outer shape is checked; the entries inside are left to the code that reads them.
    if (auto it = e.find("props"); it != e.end() && !it->is_object()) fail(here, "'props' must be an object");
    if (auto it = e.find("behaviours"); it != e.end()) {
      if (!it->is_array()) fail(here, "'behaviours' must be a list of names");
      for (auto& b : *it) {
        if (!b.is_string()) fail(here, "'behaviours' must be a list of names");
        // buildElement uses the result of its behaviour lookup unchecked, so an unregistered name
        // has to be stopped here.
        if (!loader_.hasBehaviour(b.get<std::string>()))
          fail(here, "unknown behaviour '" + b.get<std::string>() + "'");
      }
    }
    if (auto it = e.find("children"); it != e.end()) {
      if (!it->is_array()) fail(here, "'children' must be a list of elements");
      for (size_t i = 0; i < it->size(); ++i)
        element((*it)[i], here + "/children[" + std::to_string(i) + "]", false);
    }
  }

 private:
  static std::string parentOf(const std::string& path) {
    // path is "parent/children[i]"; the element's own path is "parent/name".
    const size_t slash = path.rfind('/');
    // The slash is kept so that the element's name can be appended directly.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  }
  [[noreturn]] void fail(const std::string& path, const std::string& what) const {
    throw LayoutError(std::string(source_) + ": element '" + path + "' " + what);
  }

  std::string_view source_;
  const LayoutLoader& loader_;
};

// Reads an optional number from a validated object. Only a missing key gives the fallback; a value
// of the wrong type would throw.
float num(const json& e, const char* key, float fallback) {
  auto it = e.find(key);
  return it == e.end() ? fallback : it->get<float>();
}
bool flag(const json& e, const char* key, bool fallback) {
  auto it = e.find(key);
  return it == e.end() ? fallback : it->get<bool>();
}

// Keys that are absent leave the component's own defaults in place.
void applyGraphic(const json& e, Graphic& g) {
  if (auto it = e.find("color"); it != e.end()) parseColor(*it, g.color);
  g.raycastTarget = flag(e, "raycastTarget", g.raycastTarget);
}

// ownColor picks the key for the letters: true for a text element, which reads "color", false for
// the label inside a button or input, which reads "textColor" because "color" belongs to the image
// behind it.
void applyLabel(const json& e, Text& t, bool ownColor) {
  if (auto it = e.find("text"); it != e.end()) t.text = it->get<std::string>();
  if (auto it = e.find("fontSize"); it != e.end()) t.fontSize = it->get<int>();
  if (auto it = e.find("align"); it != e.end()) alignOf(*it, t.align);
  t.bold = flag(e, "bold", t.bold);
  t.wrap = flag(e, "wrap", t.wrap);
  if (auto it = e.find(ownColor ? "color" : "textColor"); it != e.end()) parseColor(*it, t.color);
}

// A caption from the locale files, in the current language and after every change.
void applyTextKey(const json& e, Text& t) {
  if (auto it = e.find("textKey"); it != e.end()) t.gameObject().addComponent<LocalizedText>().key = it->get<std::string>();
}

// Horizontal margin between an input field's frame and its text, in canvas units.
constexpr float kInputInset = 16;

// A label filling its parent element.
Text& addChildLabel(Engine& engine, GameObject& parent, const char* name, Vec2 size) {
  GameObject& go = engine.createObject(name, &parent.transform());
  go.addComponent<RectTransform>().size = size;
  return go.addComponent<Text>();
}

}  // namespace

LayoutLoader::LayoutLoader(Engine& engine) : engine_(engine), dir_(std::string(TM_ASSETS_DIR) + "/layouts") {}

// Takes the complete layout folder; the "layouts" part added by the constructor is not appended
// here.
void LayoutLoader::setDirectory(std::string dir) {
  dir_ = std::move(dir);
  // The cache is keyed by name alone, so an entry from the old folder would otherwise be returned
  // for the new one. References obtained from load end here.
  cache_.clear();
}

std::string LayoutLoader::pathOf(std::string_view name) const { return dir_ + "/" + std::string(name) + ".json"; }

// Looks only for the file, so load can still throw for a name that exists. With the error_code
// overload a failed query gives false instead of an exception.
bool LayoutLoader::exists(std::string_view name) const {
  std::error_code ec;
  return std::filesystem::is_regular_file(pathOf(name), ec);
}

// Registering a name again replaces its factory. Factories are looked up at build time, so
// documents already cached use the new one from then on.
void LayoutLoader::registerBehaviour(std::string name, BehaviourFactory factory) {
  behaviours_[std::move(name)] = std::move(factory);
}

bool LayoutLoader::hasBehaviour(std::string_view name) const { return behaviours_.find(name) != behaviours_.end(); }

// source need not be a file on disk: it labels the messages, and its stem stands in for a missing
// root name, so "Shop.json" gives "Shop".
void LayoutLoader::validate(const json& doc, std::string_view source) const {
  // An unnamed root is called after its file, as build() names it.
  const std::string root = std::filesystem::path(std::string(source)).stem().string();
  Validator(source, *this).element(doc, root.empty() ? "(root)" : root, true);
}

// Only a document that has parsed and passed validation enters the cache, so a broken file is read
// again on the next call and can be corrected while the program runs. A cached file is not read
// again until setDirectory clears the cache.
const json& LayoutLoader::load(std::string_view name) {
  if (auto it = cache_.find(name); it != cache_.end()) return it->second;
  const std::string file = std::string(name) + ".json";
  // Tested before the path is put together; layouts are named without folders, so "menus/Shop" is
  // refused.
  if (name.empty() || name.find('/') != std::string_view::npos || name.find("..") != std::string_view::npos)
    throw LayoutError(file + ": not a layout name");
  const std::string path = pathOf(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw LayoutError(file + ": cannot open '" + path + "'");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::exception& e) {  // a number out of range is out_of_range, not parse_error
    throw LayoutError(file + ": not valid JSON: " + e.what());
  }
  validate(doc, file);
  // Stores the file's name as the root's name in the cached copy, so every later build finds it
  // there.
  if (!doc.contains("name")) doc["name"] = std::string(name);
  return cache_.emplace(std::string(name), std::move(doc)).first->second;
}

// Collects messages instead of stopping at the first bad file, with at most one per file because
// validation throws at its first problem. An empty result means every layout found was loaded, and
// those stay cached.
std::vector<std::string> LayoutLoader::validateAll() {
  std::vector<std::string> errors;
  std::error_code ec;
  std::vector<std::string> names;
  for (auto& entry : std::filesystem::directory_iterator(dir_, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // A folder that cannot be opened gives an iterator already at its end, so the loop above does
  // nothing and only ec tells this apart from an empty folder.
  if (ec) errors.push_back(dir_ + ": cannot list the layout folder: " + ec.message());
  // Directory order is unspecified; sorting keeps the error list in the same order from run to
  // run.
  std::sort(names.begin(), names.end());
  for (auto& n : names) {
    try {
      load(n);
    } catch (const LayoutError& e) {
      errors.emplace_back(e.what());
    }
  }
  return errors;
}

GameObject& LayoutLoader::build(std::string_view name, Transform* parent) {
  const json& doc = load(name);
  return buildFrom(doc, std::string(name) + ".json", parent);
}

GameObject& LayoutLoader::buildFrom(const json& doc, std::string_view source, Transform* parent) {
  // Runs before any object is created, so an invalid document throws without leaving half a tree
  // behind.
  validate(doc, source);
  const std::string defaultName = std::filesystem::path(std::string(source)).stem().string();
  // Build the whole tree while its root is inactive, so behaviours wake with every element in place.
  GameObject& root = buildElement(doc, defaultName, parent, true);
  root.setActive(flag(doc, "active", true));
  return root;
}

// Creates one element and everything below it, and expects e to have passed validation. The order
// matters: components first, then props, children, behaviours and finally the active flag. For the
// root that last step is left to buildFrom.
GameObject& LayoutLoader::buildElement(const json& e, const std::string& defaultName, Transform* parent,
                                       bool isRoot) {
  // Only a root can need defaultName; children are passed an empty one because validation requires
  // them to have a name.
  const std::string name = e.contains("name") ? e["name"].get<std::string>() : defaultName;
  Kind kind{};
  kindOf(e["kind"].get_ref<const std::string&>(), kind);

  GameObject& go = engine_.createObject(name, parent);
  go.setActive(false);

  auto& rt = go.addComponent<RectTransform>();
  // The string is compared because Kind no longer tells a panel from a group: a nested group
  // without a rect keeps RectTransform's default size, while a nested panel gets 720 x 1280.
  const bool fullScreenDefault = isRoot || e["kind"] == "panel";
  Vec2 size = fullScreenDefault ? Vec2{720, 1280} : rt.size;
  Vec2 pos{};
  if (auto it = e.find("rect"); it != e.end()) {
    pos = {num(*it, "x", 0), num(*it, "y", 0)};
    // Each side falls back separately: a root whose rect holds only "w": 300 becomes 300 x 1280.
    size = {num(*it, "w", size.x), num(*it, "h", size.y)};
  }
  rt.size = size;
  if (auto it = e.find("pivot"); it != e.end()) rt.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  go.transform().setLocalPosition({pos.x, pos.y, 0});
  if (auto it = e.find("rotation"); it != e.end()) go.transform().setLocalRotationZ(it->get<float>());
  // A single number scales x and y alike and z stays 1: 2 becomes {2, 2, 1}.
  if (auto it = e.find("scale"); it != e.end()) {
    if (it->is_number())
      go.transform().setLocalScale({it->get<float>(), it->get<float>(), 1});
    else
      go.transform().setLocalScale({(*it)[0].get<float>(), (*it)[1].get<float>(), 1});
  }
  // The group is added only when "alpha" is given. Its value also fades every element below,
  // because effectiveAlpha multiplies it in on the way up.
  if (auto it = e.find("alpha"); it != e.end()) go.addComponent<CanvasGroup>().alpha = it->get<float>();

  auto addImage = [&]() -> Image& {
    auto& img = go.addComponent<Image>();
    applyGraphic(e, img);
    if (auto it = e.find("sprite"); it != e.end()) img.sprite = it->get<std::string>();
    if (auto it = e.find("fillMethod"); it != e.end()) fillMethodOf(*it, img.fillMethod);
    if (auto it = e.find("fillAmount"); it != e.end()) img.setFillAmount(it->get<float>());
    img.fillClockwise = flag(e, "fillClockwise", img.fillClockwise);
    return img;
  };

  switch (kind) {
    case Kind::Group:
      // A group with neither key gets no Image, so it draws nothing and adds no raycast target of
      // its own.
      if (e.contains("color") || e.contains("sprite")) addImage();
      break;
    case Kind::Image:
      addImage();
      break;
    case Kind::Text: {
      auto& t = go.addComponent<Text>();
      applyGraphic(e, t);
      applyLabel(e, t, true);
      applyTextKey(e, t);
      break;
    }
    case Kind::Button: {
      addImage();
      auto& b = go.addComponent<Button>();
      b.interactable = flag(e, "interactable", true);
      // The caption is a separate child object named "Text", as large as the button and created
      // before the children listed in the layout. Without either key no label exists.
      if (e.contains("text") || e.contains("textKey")) {
        Text& label = addChildLabel(engine_, go, "Text", size);
        applyLabel(e, label, false);
        applyTextKey(e, label);
      }
      break;
    }
    case Kind::Input: {
      addImage();
      auto& f = go.addComponent<InputField>();
      f.interactable = flag(e, "interactable", true);
      if (auto it = e.find("placeholder"); it != e.end()) f.placeholder = it->get<std::string>();
      if (auto it = e.find("contentType"); it != e.end()) contentTypeOf(*it, f.contentType);
      if (auto it = e.find("characterLimit"); it != e.end()) f.characterLimit = it->get<int>();
      // Typed text keeps clear of the field's frame.
      const Vec2 inner{std::max(0.0f, size.x - 2 * kInputInset), size.y};
      // The inner width of a 200-unit field is 200 - 2 * 16 = 168; a field narrower than 32 gets 0
      // instead of a negative width.
      Text& label = addChildLabel(engine_, go, "Text", inner);
      applyLabel(e, label, false);
      // applyLabel has just copied "text" into this label, but the content belongs to the
      // InputField and is handed to it below.
      label.text.clear();
      // Without "align" the field is left-aligned, whatever default Text has.
      label.align = e.contains("align") ? label.align : TextAlign::Left;
      Text& placeholder = addChildLabel(engine_, go, "Placeholder", inner);
      applyLabel(e, placeholder, false);
      // Replaces the "text" value that applyLabel put here too.
      placeholder.text = f.placeholder;
      placeholder.align = label.align;
      // Halves the alpha the label colour already has, so 0.8 becomes 0.4 and the hint looks
      // fainter than typed text.
      placeholder.color.a *= 0.5f;
      // The text is kept whole even beyond characterLimit. This element's behaviours have not run
      // yet, so listeners they add do not see this first change.
      if (auto it = e.find("text"); it != e.end()) f.setText(it->get<std::string>());
      break;
    }
  }

  // Attached before the children and behaviours, so a behaviour factory can already read the
  // values from its object.
  if (auto it = e.find("props"); it != e.end()) go.addComponent<LayoutProperties>().values = *it;
  if (auto it = e.find("children"); it != e.end())
    for (auto& child : *it) buildElement(child, std::string(), &go.transform(), false);
  // Factories run in listed order, after the children are built, so one can look for its
  // descendants. The children's own factories have run by then, while the parent's are still to
  // come.
  if (auto it = e.find("behaviours"); it != e.end())
    for (auto& b : *it) behaviours_.find(b.get<std::string>())->second(go);

  // The root stays inactive until the whole tree exists (see buildFrom).
  if (!isRoot) go.setActive(flag(e, "active", true));
  return go;
}

}  // namespace engine
