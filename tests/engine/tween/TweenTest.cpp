/*
 * Drives the tween manager through a real engine in fixed steps and checks property values,
 * callback frames and handle state after a known number of steps. A test sets a start value, makes
 * a tween or sequence, steps the driver, then reads the property or the trace of marked callbacks.
 * Tweens run linearly where a midpoint is checked, so expected values follow from elapsed time
 * alone. The later tests cover ownership: what ends a tween, what a sequence does to the tweens
 * inside it, and what an old handle may still touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/time/FixedStepDriver.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Member order matters: driver, tweens, go and t all refer to e or to things reached through it,
// so e must be built first and destroyed last. One step is 0.1 s, so ten steps make a second at
// time scale 1.
struct TweenFixture : ::testing::Test {
  Engine e;
  FixedStepDriver driver{e, 0.1};
  TweenManager& tweens = e.subsystem<TweenManager>();
  GameObject& go = e.createObject("target");
  Transform& t = go.transform();
  std::vector<std::string> trace;

  // Records the frame along with the name, so one comparison of trace checks both the order and
  // the timing. A callback that runs in the first step is marked "@1".
  void mark(const std::string& what) { trace.push_back(what + "@" + std::to_string(e.clock().frameCount())); }
};

// --- one property per kind of tween -----------------------------------------

struct KindCase {
  const char* name;
  // Sets the start value, starts a 1 s linear tween to the end value, and
  // returns a reader of the property.
  std::function<std::function<float()>(TweenManager&, GameObject&)> start;
  // The tween is linear, so after five of its ten steps the property must read (from + to) / 2.
  float from, to;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

// TweenFixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TweenKinds : public TweenFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKinds, StartHalfwayAndEndValues) {
  const KindCase& c = GetParam();
  // The reader holds a reference to the object or component, or shares the value, so it can be
  // called after each batch of steps.
  auto read = c.start(tweens, go);
  EXPECT_FLOAT_EQ(read(), c.from);  // nothing moves before the first step
  driver.step(5);
  EXPECT_NEAR(read(), (c.from + c.to) / 2, 1e-4f);
  driver.step(5);
  EXPECT_FLOAT_EQ(read(), c.to);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TweenKinds,
    ::testing::Values(
        KindCase{"Move",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   // The parent at x = 100 keeps world and local position apart. A tween that
                   // wrote the local position instead would not read 2 to 4 here.
                   auto& parent = g.engine().createObject("parent");
                   parent.transform().setPosition({100, 0, 0});
                   g.transform().setParent(&parent.transform());
                   g.transform().setPosition({2, 0, 0});
                   tw.move(g.transform(), {4, 0, 0}, 1).setEase(Ease::Linear);
                   return [&g] { return g.transform().position().x; };
                 },
                 2, 4},
        KindCase{"LocalMove",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   g.transform().setLocalPosition({0, -10, 0});
                   tw.localMove(g.transform(), {0, 10, 0}, 1).setEase(Ease::Linear);
                   return [&g] { return g.transform().localPosition().y; };
                 },
                 -10, 10},
        KindCase{"LocalRotate",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   // No start value is set: the case relies on a new object having rotation 0.
                   tw.localRotate(g.transform(), 90, 1).setEase(Ease::Linear);
                   return [&g] { return g.transform().localRotationZ(); };
                 },
                 0, 90},
        KindCase{"Scale",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   g.transform().setLocalScale({0, 0, 0});
                   tw.scale(g.transform(), 2.0f, 1).setEase(Ease::Linear);
                   return [&g] { return g.transform().localScale().y; };
                 },
                 0, 2},
        KindCase{"CanvasGroupAlpha",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   auto& cg = g.addComponent<CanvasGroup>();
                   // Starts from the alpha of a new canvas group, which the first read expects to
                   // be 1.
                   tw.fade(cg, 0, 1).setEase(Ease::Linear);
                   return [&cg] { return cg.alpha; };
                 },
                 1, 0},
        KindCase{"GraphicAlpha",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   auto& img = g.addComponent<Image>();
                   img.color.a = 0.2f;
                   tw.fade(img, 1, 1).setEase(Ease::Linear);
                   return [&img] { return img.color.a; };
                 },
                 0.2f, 1},
        KindCase{"GraphicColour",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   auto& img = g.addComponent<Image>();
                   // Green is the channel read back, because it ends at 0.5 and not at a limit:
                   // from 1 it passes 0.75 halfway.
                   tw.color(img, Color{0, 0.5f, 1, 1}, 1).setEase(Ease::Linear);
                   return [&img] { return img.color.g; };
                 },
                 1, 0.5f},
        KindCase{"FillAmount",
                 [](TweenManager& tw, GameObject& g) -> std::function<float()> {
                   auto& img = g.addComponent<Image>();
                   img.setFillAmount(0);
                   tw.fill(img, 1, 1).setEase(Ease::Linear);
                   return [&img] { return img.fillAmount(); };
                 },
                 0, 1},
        KindCase{"Value",
                 [](TweenManager& tw, GameObject&) -> std::function<float()> {
                   // Shared between the setter and the reader, since both outlive this function.
                   auto v = std::make_shared<float>(0);
                   tw.value(10, 30, 1, [v](float x) { *v = x; }).setEase(Ease::Linear);
                   // The setter has not run before the first step, so the stored 0 stands for the
                   // start value of 10. The tween itself stays between 10 and 30 and cannot
                   // produce a 0.
                   return [v] { return *v == 0 ? 10 : *v; };
                 },
                 10, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// --- ease overshoot and loops -----------------------------------------------

TEST_F(TweenFixture, BackOutOvershootsThenSettlesAndCompletesOnce) {
  t.setLocalScale({0, 0, 0});
  int completed = 0;
  // The extra five steps at the end show that a finished tween does not complete a second time.
  tweens.scale(t, 1.0f, 1).setEase(Ease::OutBack).onComplete([&] { ++completed; });
  driver.step(7);
  EXPECT_NEAR(t.localScale().x, 1.0802f, 1e-4f);
  driver.step(3);
  EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
  EXPECT_EQ(completed, 1);
  driver.step(5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, BackInDipsBelowTheStartBeforeFlyingAway) {
  t.setLocalPosition({0, 0, 0});
  tweens.localMove(t, {0, 100, 0}, 1).setEase(Ease::InBack);
  driver.step(3);
  // InBack at 0.3 is -0.0802, and the distance is 100, hence -8.02.
  EXPECT_NEAR(t.localPosition().y, -8.020f, 1e-2f);
  driver.step(7);
  EXPECT_FLOAT_EQ(t.localPosition().y, 100);
}

// The cycle number decides the direction of a yoyo: counting from 0, even cycles run forward and
// odd ones back. After 13 frames the second cycle is 0.3 done, so the value is 1 - 0.3 = 0.7.
// After 114 frames cycle 11 is 0.4 done, which gives 0.6.
struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  int frames;  // of 0.1 s; one cycle is 1 s, 0 -> 1
  float expected;
  bool stillActive;
};

void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAfterFrames) {
  const LoopCase& c = GetParam();
  float v = -1;
  int completed = 0;
  tweens.value(0, 1, 1, [&](float x) { v = x; })
      .setEase(Ease::Linear)
      .setLoops(c.loops, c.type)
      .onComplete([&] { ++completed; });
  driver.step(c.frames);
  EXPECT_NEAR(v, c.expected, 1e-4f);
  // An ended tween must have left the manager and completed once for all its loops together, not
  // once per cycle. The 25-frame case runs past its end to show that the value stays put.
  EXPECT_EQ(tweens.activeCount() == 1, c.stillActive);
  EXPECT_EQ(completed, c.stillActive ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenLoops,
                         ::testing::Values(LoopCase{"RestartSecondCycle", 3, LoopType::Restart, 13, 0.3f, true},
                                           LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 20, 1.0f, false},
                                           LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 13, 0.7f, true},
                                           LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 25, 0.0f, false},
                                           LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 30, 1.0f, false},
                                           LoopCase{"ForeverRestart", -1, LoopType::Restart, 104, 0.4f, true},
                                           LoopCase{"ForeverYoyo", -1, LoopType::Yoyo, 114, 0.6f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- time ---------------------------------------------------------------------

TEST_F(TweenFixture, GameTimeFreezesAtScaleZeroRealTimeGoesOn) {
  float game = 0, real = 0;
  tweens.value(0, 1, 1, [&](float x) { game = x; }).setEase(Ease::Linear);
  tweens.value(0, 1, 1, [&](float x) { real = x; }).setEase(Ease::Linear).setRealTime();
  driver.step(2);
  // Game time gains 0.2 s before the freeze, nothing during it, then 2 * 0.2 s at double speed:
  // 0.6. Real time ignores the scale and gains 0.1 s in each of the seven steps: 0.7.
  e.clock().setTimeScale(0);
  driver.step(3);
  EXPECT_NEAR(game, 0.2f, 1e-5f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  e.clock().setTimeScale(2);
  driver.step(2);
  EXPECT_NEAR(game, 0.6f, 1e-5f);
  EXPECT_NEAR(real, 0.7f, 1e-5f);
}

TEST_F(TweenFixture, DelayWaitsAndTakesTheStartValueWhenItEnds) {
  t.setLocalPosition({0, 0, 0});
  tweens.localMove(t, {10, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5);
  driver.step(3);
  EXPECT_FLOAT_EQ(t.localPosition().x, 0);
  // The delay is 0.3 s old here. The start value is read when the delay ends, so the tween runs
  // from 5 to 10 and is at 7.5 halfway; a start value taken at creation would give 5.
  t.setLocalPosition({5, 0, 0});  // moved by something else during the delay
  driver.step(2);
  EXPECT_FLOAT_EQ(t.localPosition().x, 5);
  driver.step(5);
  EXPECT_NEAR(t.localPosition().x, 7.5f, 1e-4f);
}

TEST_F(TweenFixture, DelayedCallsRunInTheirFrameInGameOrRealTime) {
  // At half speed a step adds 0.05 s of game time, so 0.5 s takes ten frames in game time and five
  // in real time. The call with no delay waits for the first step instead of running inside
  // delayedCall.
  e.clock().setTimeScale(0.5f);
  tweens.delayedCall(0.5, [&] { mark("game"); });
  tweens.delayedCall(0.5, [&] { mark("real"); }, TimeMode::Real);
  tweens.delayedCall(0, [&] { mark("zero"); });
  driver.step(12);
  EXPECT_EQ(trace, (std::vector<std::string>{"zero@1", "real@5", "game@10"}));
}

TEST_F(TweenFixture, MadeDuringAFrameStartsOnTheNext) {
  // Makes its tween from Start, that is, while the first frame is running.
  struct Starter : Behaviour {
    TweenManager* tw = nullptr;
    float v = -1;
    void Start() override {
      tw->value(0, 1, 1, [this](float x) { v = x; }).setEase(Ease::Linear);
    }
  };
  auto& s = e.createObject("s").addComponent<Starter>();
  s.tw = &tweens;
  driver.step(1);
  // Still the initial -1: the setter has not been called in the frame that made the tween. The ten
  // steps that follow cover its full second.
  EXPECT_FLOAT_EQ(s.v, -1);
  driver.step(10);
  EXPECT_FLOAT_EQ(s.v, 1);
}

// --- ending -------------------------------------------------------------------

TEST_F(TweenFixture, CompleteKillAndKillWithComplete) {
  t.setLocalScale({0, 0, 0});
  int done = 0;
  Tween a = tweens.scale(t, 2.0f, 1).onComplete([&] { ++done; });
  driver.step(2);
  // Writes the end value and runs onComplete inside the call, with no step needed.
  a.complete();
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a.isActive());
  a.complete();  // stale handle: nothing
  EXPECT_EQ(done, 1);

  Tween b = tweens.scale(t, 4.0f, 1).setEase(Ease::Linear).onComplete([&] { ++done; });
  driver.step(5);
  // A plain kill leaves the property where it was: halfway from 2 to 4 is 3. The ten steps after
  // it show that nothing moves on and onComplete stays silent.
  b.kill();
  driver.step(10);
  EXPECT_NEAR(t.localScale().x, 3, 1e-4f);
  EXPECT_EQ(done, 1);

  // An endless tween has no last cycle to jump to. It is in its first cycle, which runs forward,
  // so completing it lands on 5.
  Tween c = tweens.scale(t, 5.0f, 1).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++done; });
  driver.step(3);
  c.kill(true);  // endless: completes the cycle it is in
  EXPECT_FLOAT_EQ(t.localScale().x, 5);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenFixture, KilledWithoutCompletingWhenTheTargetDies) {
  auto& img = go.addComponent<Image>();
  int done = 0;
  Tween m = tweens.localMove(t, {1, 1, 0}, 1).onComplete([&] { ++done; });
  Tween f = tweens.fill(img, 0, 1).onComplete([&] { ++done; });
  auto& other = e.createObject("other");
  // A delayed call has no target of its own, so the link is what ties its life to an object.
  Tween linked = tweens.delayedCall(0.5, [&] { ++done; }).setLink(other);
  driver.step(2);
  // The handles are checked before another step is taken, so a tween must count as ended as soon
  // as its object is destroyed.
  e.destroy(&go);
  e.destroy(&other);
  EXPECT_FALSE(m.isActive());
  EXPECT_FALSE(f.isActive());
  EXPECT_FALSE(linked.isActive());
  driver.step(20);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, KillByTargetLeavesOtherTargetsRunning) {
  auto& other = e.createObject("other");
  auto& cg = go.addComponent<CanvasGroup>();
  tweens.localMove(t, {1, 0, 0}, 1);
  tweens.fade(cg, 0, 1);
  tweens.scale(other.transform(), 2.0f, 1);
  // Killing by transform takes the move and leaves the fade, whose target is the canvas group, and
  // the scale of the other object. Killing by game object then reaches the fade through its
  // component. The return value is the number of tweens killed.
  EXPECT_EQ(tweens.kill(t), 1);
  EXPECT_EQ(tweens.activeCount(), 2u);
  EXPECT_EQ(tweens.kill(go), 1);  // the canvas group is a component of the object
  EXPECT_EQ(tweens.activeCount(), 1u);
  tweens.killAll();
  EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenFixture, KillingItselfFromItsOwnCallbackIsSafe) {
  Sequence s = tweens.sequence();
  // The lambda holds s by reference, which is fine because s lives until the test ends. The second
  // callback sits at the same 0.3 s as this one, so the kill must stop the sequence in the middle
  // of a step.
  s.appendInterval(0.3).appendCallback([&] {
    mark("cb");
    s.kill();
    // Made in frame 3, so its time starts to count in frame 4, where the 0.1 s is already up.
    tweens.delayedCall(0.1, [&] { mark("new"); });  // may reuse the freed record
  });
  s.appendCallback([&] { mark("never"); });
  s.onComplete([&] { mark("never complete"); });
  driver.step(6);
  EXPECT_EQ(trace, (std::vector<std::string>{"cb@3", "new@4"}));
}

// --- text typing --------------------------------------------------------------

struct TextCase {
  const char* name;
  const char* from;
  const char* to;
  int frames;  // of 0.1 s; the tween takes 1 s, linear
  const char* expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

// Typing replaces the old text from the front and keeps what has not been reached yet: halfway
// through "xy" over "abcd" one character is typed, giving "xbcd". At the end the new text stands
// alone, even if it is shorter.
class TextTyping : public TweenFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextTyping, ShowsThePrefix) {
  // Progress counts visible characters, not bytes: half of four Chinese characters is two. Tags
  // are copied along without being counted, so half of "<b>ab</b>cd" is "<b>ab".
  const TextCase& c = GetParam();
  auto& text = go.addComponent<Text>();
  text.text = c.from;
  tweens.typeText(text, c.to, 1).setEase(Ease::Linear);
  driver.step(c.frames);
  EXPECT_EQ(text.text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TextTyping,
                         ::testing::Values(TextCase{"ChineseFromEmptyHalf", "", "你好世界", 5, "你好"},
                                           TextCase{"AppendDotBeforeHalf", "加载中", "加载中.", 4, "加载中"},
                                           TextCase{"AppendDotAtEnd", "加载中", "加载中.", 10, "加载中."},
                                           TextCase{"ReplaceKeepsTheRestOfTheOld", "abcd", "xy", 5, "xbcd"},
                                           TextCase{"ShorterEndStandsAlone", "abcd", "xy", 10, "xy"},
                                           TextCase{"RichTextTagsCountAsNothing", "", "<b>ab</b>cd", 5, "<b>ab"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- sequences ----------------------------------------------------------------

TEST_F(TweenFixture, SequenceRunsTweensAndCallbacksInTheirFrames) {
  t.setLocalPosition({0, 0, 0});
  t.setLocalScale({1, 1, 1});
  Sequence s = tweens.sequence();
  // The parts lie on one time line: the move from 0 to 0.5, A at 0.5, a gap to 0.8, then B, with
  // the scale and the joined rotation from 0.8 to 1.0. The inserted value runs from 0.2 to 0.3,
  // whatever was appended before it.
  s.insertCallback(0, [&] { mark("start"); })
      .append(tweens.localMove(t, {1, 0, 0}, 0.5).setEase(Ease::Linear).onComplete([&] { mark("moved"); }))
      .appendCallback([&] { mark("A"); })
      .appendInterval(0.3)
      .appendCallback([&] { mark("B"); })
      .append(tweens.scale(t, 3.0f, 0.2).setEase(Ease::Linear))
      .join(tweens.localRotate(t, 90, 0.2).setEase(Ease::Linear))
      .insert(0.2, tweens.value(0, 1, 0.1, [](float) {}).onComplete([&] { mark("inserted"); }));
  s.onComplete([&] { mark("done"); });
  // join and insert do not lengthen the sequence here, since both end no later than the appended
  // parts: 0.5 + 0.3 + 0.2 = 1.0.
  EXPECT_EQ(s.duration(), 1.0);
  driver.step(4);
  EXPECT_EQ(trace, (std::vector<std::string>{"start@1", "inserted@3"}));
  // 0.4 s into a move of 0.5 s.
  EXPECT_NEAR(t.localPosition().x, 0.8f, 1e-5f);
  driver.step(4);
  EXPECT_NEAR(t.localScale().x, 1, 1e-5f);  // the scale tween starts at 0.8
  driver.step(1);
  EXPECT_NEAR(t.localScale().x, 2, 1e-5f);
  EXPECT_NEAR(t.localRotationZ(), 45, 1e-4f);
  driver.step(1);
  EXPECT_NEAR(t.localScale().x, 3, 1e-5f);
  // At 0.5 s the move completes before A runs, so a callback appended after a tween finds that
  // tween finished.
  EXPECT_EQ(trace, (std::vector<std::string>{"start@1", "inserted@3", "moved@5", "A@5", "B@8", "done@10"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(TweenFixture, SequenceAppendTakesStartValuesWhenReached) {
  t.setLocalPosition({0, 0, 0});
  Sequence s = tweens.sequence();
  s.append(tweens.localMove(t, {10, 0, 0}, 1).setEase(Ease::Linear));
  // By the time this one is reached x is already 10, so only y changes. Had it read its start at
  // creation, it would begin at x = 0 and show 5 here.
  s.append(tweens.localMove(t, {10, 20, 0}, 1).setEase(Ease::Linear));
  driver.step(15);
  EXPECT_NEAR(t.localPosition().x, 10, 1e-4f);
  EXPECT_NEAR(t.localPosition().y, 10, 1e-4f);
}

TEST_F(TweenFixture, LoadingLabelSequenceTypesAndRestartsForever) {
  auto& text = go.addComponent<Text>();
  text.text = "old";
  Sequence s = tweens.sequence();
  // Resets the label at the start of each cycle, so the first typing tween takes its start text
  // from here and not from the three dots of the cycle before.
  s.appendCallback([&] { text.text = "加载中"; })
      .append(tweens.typeText(text, "加载中.", 1).setEase(Ease::Linear))
      .append(tweens.typeText(text, "加载中..", 1).setEase(Ease::Linear))
      .append(tweens.typeText(text, "加载中...", 1).setEase(Ease::Linear))
      .setLoops(-1, LoopType::Restart);
  // With steps of 0.1 s the third dot would first appear on the cycle's last step, where the
  // restart already resets the text.
  driver.setDt(0.05);  // the last dot shows for the final twelfth of a tween only
  std::vector<std::string> seen;
  for (int i = 0; i < 140; ++i) {
    driver.step(1);
    // Keeps a text only when it differs from the one before. 140 steps are 7 s: two full cycles of
    // 3 s with four texts each, then 1 s of the third with two more. "old" does not show up
    // because the callback at 0 runs in the first step.
    if (seen.empty() || seen.back() != text.text) seen.push_back(text.text);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"加载中", "加载中.", "加载中..", "加载中...", "加载中", "加载中.",
                                            "加载中..", "加载中...", "加载中", "加载中."}));
  EXPECT_TRUE(s.isActive());
}

TEST_F(TweenFixture, YoyoSequenceRunsCallbacksBothWaysAndRestoresStarts) {
  t.setLocalScale({1, 1, 1});
  t.setLocalPosition({0, 0, 0});
  Sequence s = tweens.sequence();
  s.append(tweens.localMove(t, {1, 0, 0}, 0.5).setEase(Ease::Linear))
      .appendCallback([&] { mark("mid"); })
      .append(tweens.scale(t, 2.0f, 0.5).setEase(Ease::Linear))
      .setLoops(2, LoopType::Yoyo);
  // 1.3 s in, the second cycle has come back to 0.7 s on the time line. The scale tween covers 0.5
  // to 1.0, so it stands at 0.4 of its way: 1.4.
  driver.step(13);  // on the way back, inside the scale tween
  EXPECT_NEAR(t.localScale().x, 1.4f, 1e-4f);
  driver.step(7);
  EXPECT_NEAR(t.localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-4f);
  // The callback sits at 0.5 s, which is passed on the way out and again on the way back at 1.5 s.
  EXPECT_EQ(trace, (std::vector<std::string>{"mid@5", "mid@15"}));
  EXPECT_FALSE(s.isActive());
}

TEST_F(TweenFixture, ASequenceRefusesStaleOrForeignTweens) {
  ScopedLogCapture log;
  Tween stepped = tweens.localMove(t, {1, 0, 0}, 1);
  // One step is enough to make the tween too old to be nested.
  driver.step(1);
  Sequence s = tweens.sequence();
  s.append(stepped);
  // An empty handle is refused as well, and neither refusal adds to the duration.
  s.append(Tween{});
  EXPECT_TRUE(log.contains("fresh tween"));
  EXPECT_EQ(s.duration(), 0.0);
  EXPECT_FALSE(stepped.isNested());
  Tween inner = tweens.delayedCall(1, [] {});
  // Accepted, since it has not been stepped yet; it gives the sequence its length of 1 s.
  s.append(inner);
  driver.step(1);
  // The duration still being 1 afterwards shows that the interval was refused along with the
  // callback.
  s.appendCallback([&] { mark("late callback"); }).appendInterval(5);  // refused once started
  EXPECT_TRUE(log.contains("callbacks cannot be added"));
  EXPECT_EQ(s.duration(), 1.0);
  // A nested tween ends with its sequence, so its own handle cannot take it out; the kill of s
  // below does.
  inner.kill();  // driven by the sequence: ignored
  EXPECT_TRUE(inner.isActive());
  s.kill();
  EXPECT_FALSE(inner.isActive());
}

}  // namespace

namespace {

// An exception from a callback or a setter must not leave the step, or the tweens after it would
// miss their frame. "fine@3" shows that the last call still ran on time, and the empty manager
// that neither throwing tween stayed behind.
TEST_F(TweenFixture, AThrowingCallbackIsLoggedAndTheOthersGoOn) {
  ScopedLogCapture log;
  tweens.delayedCall(0.1, [] { throw std::runtime_error("bad callback"); });
  tweens.value(0, 1, 0.2, [](float) { throw std::runtime_error("bad setter"); });
  tweens.delayedCall(0.3, [&] { mark("fine"); });
  driver.step(5);
  EXPECT_TRUE(log.contains("bad callback"));
  EXPECT_TRUE(log.contains("bad setter"));
  EXPECT_EQ(trace, std::vector<std::string>{"fine@3"});
  EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace

namespace {

// mid is a direction and is compared modulo 360; end is the exact number the rotation must hold
// afterwards.
struct RotateCase {
  const char* name;
  float from, to;
  RotateMode mode;
  float mid, end;
};

void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

class Rotations : public TweenFixture, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(Rotations, TakeTheWayAsked) {
  const RotateCase& c = GetParam();
  t.setLocalRotationZ(c.from);
  tweens.localRotate(t, c.to, 1, c.mode).setEase(Ease::Linear);
  driver.step(5);
  // The remainder treats 0 and 360 as the same angle, so it does not matter whether a turn from
  // 350 to 10 counts up to 370 or starts from -10.
  EXPECT_NEAR(std::remainder(t.localRotationZ() - c.mid, 360.0f), 0, 1e-3f);
  driver.step(5);
  // Compared as a plain number: the end value is kept as asked, 350 and not -10, and 720 and not
  // 0.
  EXPECT_FLOAT_EQ(t.localRotationZ(), c.end);
}

// Shortest crosses the wrap, so 350 to 10 passes through 0. Beyond360 goes through the numbers
// between the two, so the same pair passes through 180.
INSTANTIATE_TEST_SUITE_P(Table, Rotations,
                         ::testing::Values(RotateCase{"SwingThroughZero", 20, -20, RotateMode::Shortest, 0, -20},
                                           RotateCase{"AcrossTheWrap", 350, 10, RotateMode::Shortest, 0, 10},
                                           RotateCase{"BackAcrossTheWrap", 10, 350, RotateMode::Shortest, 0, 350},
                                           RotateCase{"TwoFullTurns", 0, 720, RotateMode::Beyond360, 360, 720},
                                           RotateCase{"LongWayAsNumbers", 350, 10, RotateMode::Beyond360, 180, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, SwingLoopsBetweenPlusAndMinusTwenty) {
  t.setRotationZ(20);
  // One leg lasts 2 s, or 20 steps: at -20 after the first, then back through 0 to 20 during the
  // second.
  tweens.localRotate(t, -20, 2).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
  driver.step(20);
  EXPECT_NEAR(t.localRotationZ(), -20, 1e-3f);
  driver.step(10);
  EXPECT_NEAR(t.localRotationZ(), 0, 1e-3f);
  driver.step(10);
  EXPECT_NEAR(t.localRotationZ(), 20, 1e-3f);
}

TEST_F(TweenFixture, PunchAndShakeKickThenSettleExactlyWhereTheyStarted) {
  t.setLocalScale({1, 1, 1});
  t.setLocalPosition({3, 4, 0});
  float peak = 1;
  Tween p = tweens.punchScale(t, {0.1f, 0.1f, 0.1f}, 0.2, 2);
  Tween s = tweens.shakePosition(t, {1, 1, 0}, 0.2, 5);
  for (int i = 0; i < 4; ++i) {
    // Four steps of 0.025 s cover the first half of the 0.2 s effects. The usual 0.1 s step would
    // give a single sample there and could miss the kick.
    driver.setDt(0.025);
    driver.step(1);
    peak = std::max(peak, t.localScale().x);
  }
  EXPECT_GT(peak, 1.03f);
  EXPECT_NE(t.localPosition(), (Vec3{3, 4, 0}));
  driver.step(4);
  EXPECT_FALSE(p.isActive());
  EXPECT_FALSE(s.isActive());
  // Compared exactly, without a tolerance: the end must put back the stored start values, or small
  // errors would add up over repeated punches and shakes.
  EXPECT_EQ(t.localScale(), (Vec3{1, 1, 1}));
  EXPECT_EQ(t.localPosition(), (Vec3{3, 4, 0}));
}

}  // namespace

namespace {

TEST_F(TweenFixture, NestedSequenceReplaysItsCallbacksOnEveryOuterCycle) {
  t.setLocalPosition({0, 0, 0});
  Sequence inner = tweens.sequence();
  inner.appendInterval(0.2).appendCallback([&] { mark("inner"); });
  inner.append(tweens.localMove(t, {1, 0, 0}, 0.2).setEase(Ease::Linear));
  Sequence outer = tweens.sequence();
  // The inner sequence takes 0.2 + 0.2 s and the interval 0.1 s, so an outer cycle lasts 0.5 s.
  // The inner callback at 0.2 s therefore runs in frame 2 and again in frame 7, and the whole
  // completes once, in frame 10.
  outer.appendCallback([&] { mark("outer"); }).append(inner).appendInterval(0.1).setLoops(2, LoopType::Restart);
  outer.onComplete([&] { mark("done"); });
  driver.step(4);
  EXPECT_NEAR(t.localPosition().x, 1, 1e-5f);
  driver.step(1);  // the cycle ends and the next begins in the same step: back to the start
  EXPECT_NEAR(t.localPosition().x, 0, 1e-5f);
  driver.step(8);
  EXPECT_EQ(trace, (std::vector<std::string>{"outer@1", "inner@2", "outer@5", "inner@7", "done@10"}));
  EXPECT_FALSE(inner.isActive());
}

}  // namespace

namespace {

// --- handles, slots and order -------------------------------------------------

TEST_F(TweenFixture, KillingASequenceEndsEveryTweenAndSequenceInsideIt) {
  int calls = 0;
  float seen = -1;
  Sequence inner = tweens.sequence();
  Tween value = tweens.value(0, 10, 1, [&](float v) { seen = v; }).setEase(Ease::Linear).onComplete([&] { ++calls; });
  inner.append(value).appendCallback([&] { ++calls; });
  Tween move = tweens.localMove(t, {5, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++calls; });
  Sequence outer = tweens.sequence();
  outer.append(move).append(inner).onComplete([&] { ++calls; });
  // Nested tweens are not counted: of the four handles, only the outer sequence is at the top
  // level.
  EXPECT_EQ(tweens.activeCount(), 1u);
  // The one call so far comes from the move, which ended at 1 s; the value then ran for 0.5 s and
  // reached 5.
  driver.step(15);  // the move is done, the value is halfway
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(seen, 5, 1e-4f);
  outer.kill();
  // The sequence handles are copied into plain Tween handles, which still refer to the same
  // sequences.
  for (const Tween& h : {Tween(outer), Tween(inner), value, move}) EXPECT_FALSE(h.isActive());
  EXPECT_EQ(tweens.activeCount(), 0u);
  driver.step(20);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(seen, 5, 1e-4f);
  // Killing the outer sequence does not undo the move that had already finished inside it.
  EXPECT_FLOAT_EQ(t.localPosition().x, 5);
  // The freed slots serve new tweens; the old handles stay inert.
  float fresh = 0;
  Tween next = tweens.value(0, 1, 0.2, [&](float v) { fresh = v; });
  // Asking an old handle to complete its tween must neither finish the new one nor run the old
  // onComplete, so fresh still reaches 1 by stepping and calls stays at 1.
  value.kill(true);
  inner.kill();
  EXPECT_TRUE(next.isActive());
  driver.step(2);
  EXPECT_FLOAT_EQ(fresh, 1);
  EXPECT_EQ(calls, 1);
}

// end must leave the handle it is given inactive, by whatever route; the test asserts this before
// going on.
struct EndCase {
  const char* name;
  std::function<void(Tween&, GameObject&, FixedStepDriver&)> end;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class EndedHandles : public TweenFixture, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndedHandles, NeverReachTheTweenThatReusesTheirSlot) {
  auto& holder = e.createObject("holder");
  int oldDone = 0, newDone = 0;
  Tween old = tweens.localMove(holder.transform(), {1, 0, 0}, 0.5).onComplete([&] { ++oldDone; });
  GetParam().end(old, holder, driver);
  // The count depends on the route: 1 after running out or completing, 0 after a kill or the loss
  // of the target. The final check therefore compares with this value and not with a constant.
  const int oldAfterEnd = oldDone;
  ASSERT_FALSE(old.isActive());

  Tween next = tweens.localMove(t, {4, 0, 0}, 1).setEase(Ease::Linear);
  // Each setting would show if it reached the new tween: another curve or a delay changes the
  // halfway value, endless loops keep it active, and the link would tie it to holder.
  old.setEase(Ease::InBack).setDelay(5).setLoops(-1).setTimeMode(TimeMode::Real).setLink(holder);
  // Adds 100 so that a wrongly run callback stands out from the ordinary count of 0 or 1.
  old.onComplete([&] { oldDone += 100; });
  old.kill(true);
  old.complete();
  EXPECT_FALSE(old.isActive());
  EXPECT_FALSE(old == next);
  EXPECT_TRUE(next.isActive());
  driver.step(5);
  EXPECT_NEAR(t.localPosition().x, 2, 1e-4f);  // still linear, no delay
  // Set while the tween is already half done, and it still runs at the end.
  next.onComplete([&] { ++newDone; });
  driver.step(5);
  EXPECT_FLOAT_EQ(t.localPosition().x, 4);
  EXPECT_EQ(newDone, 1);
  EXPECT_EQ(oldDone, oldAfterEnd);
  EXPECT_EQ(tweens.activeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndedHandles,
    ::testing::Values(EndCase{"RanToTheEnd", [](Tween&, GameObject&, FixedStepDriver& d) { d.step(5); }},
                      EndCase{"Killed", [](Tween& h, GameObject&, FixedStepDriver&) { h.kill(); }},
                      EndCase{"Completed", [](Tween& h, GameObject&, FixedStepDriver&) { h.complete(); }},
                      EndCase{"TargetDestroyed",
                              [](Tween&, GameObject& g, FixedStepDriver& d) {
                                g.engine().destroy(&g);
                                d.step(1);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenFixture, ATweenAndASequenceInTheSameSlotNumberAreDistinct) {
  Tween tw = tweens.localMove(t, {1, 0, 0}, 1);
  Sequence s = tweens.sequence();
  s.appendInterval(1).appendCallback([&] { mark("sequence"); });
  // Equality must tell the two kinds apart, not just compare slot numbers.
  EXPECT_FALSE(tw == s);
  tw.kill();
  EXPECT_TRUE(s.isActive());
  s.kill();
  EXPECT_FALSE(s.isActive());
  Tween again = tweens.delayedCall(0.2, [&] { mark("call"); });
  EXPECT_TRUE(again.isActive());
  // 1.5 s is past the point where the killed sequence would have run its callback, so the trace
  // would show it.
  driver.step(15);
  EXPECT_EQ(trace, std::vector<std::string>{"call@2"});
}

TEST_F(TweenFixture, TopLevelTweensStepInTheOrderTheyWereMadeEvenInReusedSlots) {
  // name is captured by value because the returned lambda outlives this call.
  auto logger = [&](const char* name) { return [this, name](float) { mark(name); }; };
  Tween a = tweens.value(0, 1, 0.1, logger("a"));
  tweens.value(0, 1, 0.1, logger("b"));
  a.kill();
  tweens.value(0, 1, 0.1, logger("c"));  // takes a's slot
  // Each tween lasts one step, so its setter marks the trace once. c comes after b because it was
  // made later, although it sits in the earlier slot.
  driver.step(1);
  EXPECT_EQ(trace, (std::vector<std::string>{"b@1", "c@1"}));
}

}  // namespace
