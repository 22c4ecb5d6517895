/*
 * Checks layout building from both sides: JSON descriptions, named or in memory, become trees of
 * game objects, and bad ones end in a LayoutError whose text tells the reader where to look. Every
 * test makes its own Engine and takes the loader from it as a subsystem, so settings such as the
 * folder or the locale service do not leak between tests. Elements are then reached by
 * slash-separated paths below the returned root.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/locale/JsonLocale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LayoutProperties.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/engine/TempDir.h"
#include "engine/ui/Text.h"
#include "tests/support/engine/TempDir.h"

namespace {

using namespace engine;
using nlohmann::json;

TEST(LayoutLoader, BuildsTheSampleLayoutWithEveryKind) {
  Engine e;
  GameObject& root = e.subsystem<LayoutLoader>().build("SamplePanel");
  EXPECT_EQ(root.name(), "SamplePanel");
  auto at = [&](const char* path) {
    GameObject* go = root.findChild(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  };
  EXPECT_EQ(at("bg/title")->getComponent<Text>()->text, "Sample");
  EXPECT_FLOAT_EQ(at("bg/progress")->getComponent<Image>()->fillAmount(), 0.5f);
  EXPECT_EQ(at("bg/inputName")->getComponent<InputField>()->characterLimit, 16);
  EXPECT_EQ(at("bg/inputName/Placeholder")->getComponent<Text>()->text, "Name");
  EXPECT_EQ(at("bg/btnSure/Text")->getComponent<Text>()->text, "OK");
  EXPECT_NE(at("bg/btnSure")->getComponent<Button>(), nullptr);
  EXPECT_FALSE(at("bg/hint")->activeSelf());
  EXPECT_EQ(at("bg/hint")->getComponent<LayoutProperties>()->string("note"), "sample of free-form settings");
  EXPECT_FLOAT_EQ(at("bg")->getComponent<RectTransform>()->size.x, 600);
}

TEST(LayoutLoader, CaptionsFromLocaleKeysFollowTheLanguage) {
  test::TempDir dir;
  // The unnamed stream is destroyed at the end of the statement, which closes the file before the
  // locale reads it.
  std::ofstream(dir / "en.json") << R"({"Text_title": "Shop", "Text_go": "Go"})";
  std::ofstream(dir / "zh-CN.json") << R"({"Text_title": "商店", "Text_go": "出发"})";
  Engine e;
  auto locale = std::make_shared<JsonLocale>(dir.path(), "en");
  // Installed before the layout is built, so the captions have a language source from the start.
  e.setService<ILocale>(locale);
  const json doc = json::parse(R"({"name": "P", "kind": "panel", "rect": {"w": 100, "h": 100}, "children": [
      {"name": "title", "kind": "text", "textKey": "Text_title"},
      {"name": "go", "kind": "button", "textKey": "Text_go"}]})");
  GameObject& root = e.subsystem<LayoutLoader>().buildFrom(doc, "P.json");
  root.setActive(true);
  Text& title = *root.findChild("title")->getComponent<Text>();
  // A button's caption sits on a child named Text, so the button's textKey ends up there and not
  // on the button object.
  Text& go = *root.findChild("go/Text")->getComponent<Text>();
  EXPECT_EQ(title.text, "Shop");
  EXPECT_EQ(go.text, "Go");
  // The same Text references are read again after the switch: captions must change in place,
  // without a rebuild.
  locale->setLanguage("zh-CN");
  EXPECT_EQ(title.text, "商店");
  EXPECT_EQ(go.text, "出发");

  EXPECT_THROW(e.subsystem<LayoutLoader>().buildFrom(
                   json::parse(R"({"name": "Q", "kind": "input", "textKey": "Text_go"})"), "Q.json"),
               LayoutError)
      << "an input's text is the player's";
  e.destroy(&root);
  e.step(0);
  locale->setLanguage("en");  // no listener of the destroyed captions is left behind
}

TEST(LayoutLoader, ValidationErrorsNameTheSourceAndTheElementPath) {
  Engine e;
  auto& loader = e.subsystem<LayoutLoader>();
  struct Case {
    json doc;
    std::string expected;
  };
  // The root has no name here, so paths start with T, the source name without its extension. A
  // nameless child is addressed by its index, as in T/children[0]. In the initializers the
  // innermost braces make a key and value, the next an object and the outer ones the one-element
  // children array.
  const Case cases[] = {
      {json{{"kind", "panel"}, {"children", {{{"kind", "text"}}}}}, "T.json: element 'T/children[0]' has no 'name'"},
      {json{{"kind", "panel"}, {"children", {{{"name", "a"}, {"kind", "text"}, {"fillAmount", 1}}}}},
       "T.json: element 'T/a' unknown key 'fillAmount' for kind 'text'"},
      {json{{"kind", "panel"}, {"children", {{{"name", "a"}, {"kind", "image"}, {"color", "red"}}}}},
       "T.json: element 'T/a' 'color' must be"},
      {json{{"kind", "panel"}, {"children", {{{"name", "a"}, {"kind", "button"}, {"behaviours", {"Nope"}}}}}},
       "T.json: element 'T/a' unknown behaviour 'Nope'"},
  };
  for (const Case& c : cases) {
    try {
      loader.validate(c.doc, "T.json");
      ADD_FAILURE() << "accepted: " << c.doc.dump();
    } catch (const LayoutError& err) {
      // A substring is enough, which lets the colour case stop at "must be" without fixing the
      // rest of the wording.
      EXPECT_NE(std::string(err.what()).find(c.expected), std::string::npos) << err.what();
    }
  }
}

TEST(LayoutLoader, FilesThatAreNotJsonAreRefusedWithTheFileName) {
  // Found by fuzzing: a number beyond double's range escaped as a library exception.
  const char* texts[] = {"{\"kind\":\"panel\",\"size\":[7777E77777,1]}", "{\"kind\":", "\xff\xfe", ""};
  test::TempDir dir;
  Engine e;
  auto& loader = e.subsystem<LayoutLoader>();
  loader.setDirectory(dir.path().string());
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // One file is rewritten for every text, so each round loads only its own content.
    std::ofstream(dir / "Bad.json", std::ios::trunc) << text;
    try {
      loader.load("Bad");
      ADD_FAILURE() << "accepted";
    } catch (const LayoutError& err) {
      EXPECT_NE(std::string(err.what()).find("Bad.json: not valid JSON"), std::string::npos) << err.what();
    }
  }
}

TEST(LayoutLoader, RefusesNamesOutsideTheFolder) {
  Engine e;
  EXPECT_THROW(e.subsystem<LayoutLoader>().load("../secrets"), LayoutError);
  EXPECT_THROW(e.subsystem<LayoutLoader>().load(""), LayoutError);
}

}  // namespace
