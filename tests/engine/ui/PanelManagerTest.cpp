/*
 * Drives panels through PanelManager using small layout files written to a temporary folder. The
 * fixture points the loader at that folder, opening a panel type builds the layout of the same
 * name, and the panel's callbacks then bind elements and react to the data passed in. Dialog
 * writes its callbacks to a journal that the tests read and empty between actions. Closing takes a
 * panel off the open list at once, but its objects go with a later engine step, so tests step
 * before they look for the removal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutError.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// A folder of layout files for one test, removed afterwards.
class LayoutDir {
 public:
  // The process id keeps parallel test runs apart, and the counter separates the folders made
  // within one process.
  LayoutDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("tm_layouts_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~LayoutDir() {
    // The error_code overload reports a failed removal without throwing, which matters because an
    // exception leaving a destructor ends the program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  void write(const std::string& name, const std::string& json) const {
    std::ofstream(path_ / (name + ".json")) << json;
  }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Written for three panel types. Dialog finds both elements, Broken asks for a button that is
// absent, and WrongKind asks for the title as a button.
const char* kDialog = R"({
  "kind": "panel",
  "children": [
    { "name": "title", "kind": "text", "text": "Hello" },
    { "name": "btnClose", "kind": "button", "rect": { "w": 72, "h": 72 } }
  ]
})";

struct DialogData : PanelData {
  std::string text;
};

// Records every lifecycle call into a shared journal.
class Dialog : public Panel {
 public:
  static constexpr const char* Name = "Dialog";
  // Static because the manager constructs the panels, leaving a test no chance to hand the journal
  // to an instance. Null turns recording off.
  static inline std::vector<std::string>* journal = nullptr;
  static inline bool closeInOpen = false;

  // Runs once for each built panel, not on reuse, so the click listener is added a single time. It
  // captures this and closes the panel from within its own button.
  void OnInit(const PanelDataPtr& data) override {
    note("OnInit", data);
    title = &bind<Text>("title");
    bind<Button>("btnClose").addListener([this] { Close(); });
  }
  void OnOpen(const PanelDataPtr& data) override {
    note("OnOpen", data);
    // The cast yields null for missing data or another data type, and the title then keeps the
    // layout's text.
    if (auto d = std::dynamic_pointer_cast<DialogData>(data)) title->text = d->text;
    // Closes before the manager gets to OnShow, the case where a panel ends its own opening.
    if (closeInOpen) Close();
  }
  void OnShow() override { note("OnShow"); }
  void OnHide() override { note("OnHide"); }
  void OnClose() override { note("OnClose"); }
  void ClearUIComponents() override {
    note("ClearUIComponents");
    title = nullptr;
  }

  Text* title = nullptr;

 private:
  // Adds the text when the data is a DialogData: "OnOpen" with "b" becomes "OnOpen(b)", while
  // calls without data are logged by name alone.
  void note(const std::string& what, const PanelDataPtr& data = nullptr) {
    std::string line = what;
    if (auto d = std::dynamic_pointer_cast<DialogData>(data)) line += "(" + d->text + ")";
    if (journal) journal->push_back(line);
  }
};

class Banner : public Panel {
 public:
  static constexpr const char* Name = "Banner";
  static constexpr PanelLayer Layer = PanelLayer::Top;
};

// Binds an element the layout does not have.
class Broken : public Panel {
 public:
  static constexpr const char* Name = "Broken";
  void OnInit(const PanelDataPtr&) override { bind<Button>("btnMissing"); }
};

// Binds a text element as a button.
class WrongKind : public Panel {
 public:
  static constexpr const char* Name = "WrongKind";
  void OnInit(const PanelDataPtr&) override { bind<Button>("title"); }
};

class PanelManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write("Dialog", kDialog);
    dir.write("Banner", R"({ "kind": "panel" })");
    dir.write("Broken", kDialog);
    dir.write("WrongKind", kDialog);
    engine.subsystem<LayoutLoader>().setDirectory(dir.str());
    Dialog::journal = &journal;
    // A static outlives the test that set it, so each test starts by clearing it.
    Dialog::closeInOpen = false;
  }
  // The journal is declared last and therefore destroyed first. Clearing the pointer here keeps
  // panels that go down with the engine from writing to a dead vector.
  void TearDown() override { Dialog::journal = nullptr; }

  std::shared_ptr<DialogData> data(std::string text) {
    auto d = std::make_shared<DialogData>();
    d->text = std::move(text);
    return d;
  }
  // Reads and empties in one move, so each expectation covers just the calls since the previous
  // one.
  std::vector<std::string> take() { return std::exchange(journal, {}); }

  LayoutDir dir;
  Engine engine;
  // Bound during construction, so engine has to stay declared above it.
  PanelManager& panels = engine.subsystem<PanelManager>();
  std::vector<std::string> journal;
};

TEST_F(PanelManagerTest, LifecycleOrderThroughOpenReopenHideShowAndClose) {
  Dialog* d = panels.open<Dialog>(data("a"), true);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(take(), (std::vector<std::string>{"OnInit(a)", "OnOpen(a)", "OnShow"}));

  // The true asks for a single instance: the open panel comes back with new data, so OnOpen and
  // OnShow repeat but OnInit does not.
  EXPECT_EQ(panels.open<Dialog>(data("b"), true), d);
  EXPECT_EQ(take(), (std::vector<std::string>{"OnOpen(b)", "OnShow"}));

  // Hiding only deactivates the panel. It stays open, and showing it again does not go through
  // OnOpen.
  EXPECT_TRUE(panels.hide(*d));
  EXPECT_FALSE(d->gameObject().activeSelf());
  EXPECT_TRUE(panels.show(*d));
  EXPECT_EQ(take(), (std::vector<std::string>{"OnHide", "OnShow"}));

  // Closing from inside, through the layout's own button.
  WeakRef<GameObject> object(&d->gameObject());
  // Binding again returns the button that OnInit already gave a listener, so the click reaches
  // Close().
  ASSERT_TRUE(d->bind<Button>("btnClose").click());
  EXPECT_EQ(take(), (std::vector<std::string>{"OnHide", "OnClose", "ClearUIComponents"}));
  EXPECT_FALSE(panels.isOpen(Dialog::Name));
  engine.step(1.0 / 60);
  EXPECT_FALSE(object);
  // The panel was destroyed in the step above, so the pointer must not be used any more.
  d = nullptr;

  // A later opening builds a fresh panel and initialises it again.
  ASSERT_NE(panels.open<Dialog>(data("c"), true), nullptr);
  EXPECT_EQ(take(), (std::vector<std::string>{"OnInit(c)", "OnOpen(c)", "OnShow"}));
}

TEST_F(PanelManagerTest, SingleInstanceReusesTheOpenPanelWhileOtherOpeningsStack) {
  Dialog* first = panels.open<Dialog>(data("one"));
  Dialog* second = panels.open<Dialog>(data("two"));
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(panels.openPanels().size(), 2u);

  // The topmost one is reused and gets the new data; nothing new is built.
  const size_t objects = engine.objectCount();
  // With two dialogs open the upper one is taken: its title goes from "two" to "three" and the
  // lower one keeps "one".
  Dialog* reused = panels.open<Dialog>(data("three"), true);
  EXPECT_EQ(reused, second);
  EXPECT_EQ(second->title->text, "three");
  EXPECT_EQ(first->title->text, "one");
  EXPECT_EQ(engine.objectCount(), objects);

  // Reusing the lower one brings it to the front.
  second->Close();
  engine.step(1.0 / 60);
  Dialog* third = panels.open<Dialog>(data("four"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(panels.open<Dialog>(data("five"), true), third);
  EXPECT_EQ(panels.openPanels().back(), third);
}

TEST_F(PanelManagerTest, ReopeningBringsThePanelToTheFrontWithinItsLayer) {
  Banner* banner = panels.open<Banner>(nullptr, true);
  Dialog* a = panels.open<Dialog>(data("a"));
  Dialog* b = panels.open<Dialog>(data("b"));
  ASSERT_TRUE(banner && a && b);
  // Lists the canvas children from back to front by label. A child that is none of the three shows
  // as "?", so a stray object fails the comparison too.
  auto order = [&] {
    std::vector<std::string> names;
    for (Transform* c : panels.root().transform().children()) {
      Panel* p = c->gameObject().getComponent<Panel>();
      names.push_back(p == banner ? "banner" : p == a ? "a" : p == b ? "b" : "?");
    }
    return names;
  };
  // The top layer stays above panels opened after it.
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "banner"}));
  EXPECT_EQ(panels.open<Dialog>(data("a2"), true), b);
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "b", "banner"}));
  // With b closed, a is the topmost dialog and the next single-instance opening falls to it. The
  // step removes b's object from the child list first.
  panels.close(*b);
  engine.step(1.0 / 60);
  EXPECT_EQ(panels.open<Dialog>(data("a3"), true), a);
  EXPECT_EQ(order(), (std::vector<std::string>{"a", "banner"}));
}

TEST_F(PanelManagerTest, PanelClosingItselfDuringOpenIsNotReturned) {
  Dialog::closeInOpen = true;
  EXPECT_EQ(panels.open<Dialog>(data("x")), nullptr);
  // Neither OnShow nor OnHide appears, because the panel was never shown.
  EXPECT_EQ(take(), (std::vector<std::string>{"OnInit(x)", "OnOpen(x)", "OnClose", "ClearUIComponents"}));
  EXPECT_TRUE(panels.openPanels().empty());
}

TEST_F(PanelManagerTest, BindingErrorsNameTheFileAndTheElementAndOpenNothing) {
  struct Case {
    std::function<Panel*()> open;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {[&] { return panels.open<Broken>(); }, "Broken.json: the panel needs an element named 'btnMissing'"},
      {[&] { return panels.open<WrongKind>(); }, "WrongKind.json: element 'title' is not a Button"},
  };
  for (const auto& c : cases) {
    // A new capture for each case, so a message from the previous one cannot satisfy the check.
    ScopedLogCapture log;
    const size_t before = engine.objectCount();
    EXPECT_EQ(c.open(), nullptr) << c.expected;
    EXPECT_TRUE(log.contains(c.expected)) << log.sink().joined();
    EXPECT_TRUE(panels.openPanels().empty());
    engine.step(1.0 / 60);
    // An upper bound and not an equality, since only the first opening adds the canvas; in the
    // second case it is already counted in before.
    EXPECT_LE(engine.objectCount(), before + 1) << "the half-built panel must be destroyed";  // +1: the root canvas
  }
}

TEST_F(PanelManagerTest, BindThrowsForDirectUse) {
  Dialog* d = panels.open<Dialog>();
  ASSERT_NE(d, nullptr);
  try {
    d->bind<Text>("nothing");
    FAIL() << "bind of a missing element must throw";
  } catch (const LayoutError& e) {
    EXPECT_NE(std::string(e.what()).find("Dialog.json"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("'nothing'"), std::string::npos);
  }
  // find is the lenient counterpart of bind: a missing element gives null where bind throws.
  EXPECT_EQ(d->find<Text>("nothing"), nullptr);
}

TEST_F(PanelManagerTest, UnknownNamesAndMissingOrBadLayoutsAreRefusedWithAReason) {
  dir.write("Bad", R"({ "kind": "panel", "children": [ { "name": "x", "kind": "slider" } ] })");
  panels.registerPanel("Bad", [](GameObject& go) -> Panel& { return go.addComponent<Panel>(); });
  panels.registerPanel("Absent", [](GameObject& go) -> Panel& { return go.addComponent<Panel>(); });
  struct Case {
    const char* name;
    const char* expected;
  };
  for (const Case& c : {Case{"Nope", "no panel registered as 'Nope'"}, Case{"Absent", "Absent.json: cannot open"},
                        Case{"Bad", "Bad.json: element 'Bad/x' unknown kind \"slider\""}}) {
    ScopedLogCapture log;
    EXPECT_EQ(panels.open(c.name), nullptr);
    EXPECT_TRUE(log.contains(c.expected)) << c.name << ": " << log.sink().joined();
  }
  // init() reports every registered panel without a usable layout.
  const auto problems = panels.init();
  // Bad and Absent, the two names registered above. Nope was never registered, so init() has
  // nothing to report for it.
  ASSERT_EQ(problems.size(), 2u);
}

TEST_F(PanelManagerTest, PanelsSurviveASceneSwitch) {
  engine.scenes().addScene(0, "A", [](Engine&) {});
  engine.scenes().addScene(1, "B", [](Engine&) {});
  engine.scenes().loadScene(0);
  engine.step(1.0 / 60);
  Dialog* d = panels.open<Dialog>(data("kept"), true);
  ASSERT_NE(d, nullptr);
  engine.scenes().loadScene(1);
  engine.step(1.0 / 60);
  engine.step(1.0 / 60);
  // Comparing the pointer shows that the same panel lived on, not that a new one was opened in the
  // second scene.
  EXPECT_EQ(panels.find<Dialog>(), d);
}

}  // namespace
