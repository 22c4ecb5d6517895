// Frame time of the gallery in the software renderer (720 x 1280, no window),
// as shown and grown to 200 extra labels and 500 extra sprites, and the label cache's hit
// rate: with every label unchanged, and with a tenth of them changing each
// frame the way counters and timers do.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchRun.h"
#include "engine/core/Engine.h"
#include "engine/log/Logger.h"
#include "engine/platform/GalleryScene.h"
#include "engine/platform/sdl/LabelCache.h"
#include "engine/platform/sdl/OffscreenRenderer.h"
#include "engine/platform/sdl/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// The label count also fixes the grid built below: five columns and 200 / 5 = 40 rows.
constexpr int kLabels = 200;
constexpr int kSprites = 500;

// Owns the engine and its scene. `labels` holds plain pointers to components created in that
// engine, and stays empty when the scene isn't crowded, which the frame loop checks before it
// changes texts. Both paths through the constructor end with one engine step; no later step is
// taken, so the timed frames draw a world that stands still.
struct Crowd {
  Engine engine;
  std::vector<Text*> labels;

  explicit Crowd(bool crowded) {
    engine.scenes().addScene(0, GalleryScene::kName, GalleryScene::build);
    engine.scenes().loadScene(0);
    if (!crowded) {
      engine.step(1.0 / 60);
      return;
    }
    GameObject& canvas = engine.createObject("crowd");
    canvas.addComponent<Canvas>().sortingOrder = 10;
    canvas.addComponent<RectTransform>().size = {720, 1280};
    for (int i = 0; i < kLabels; ++i) {
      GameObject& go = engine.createObject("label", &canvas.transform());
      // Column is i % 5 and row is i / 5: label 7 sits in column 2, row 1, at (0, -570), and the
      // last row is at y = 570.
      go.transform().setLocalPosition({-300.0f + (i % 5) * 150, -600.0f + (i / 5) * 30, 0});
      go.addComponent<RectTransform>().size = {140, 28};
      Text& t = go.addComponent<Text>();
      // i * 37 gives each label a different text, and the two prefixes bring both Chinese and
      // Latin glyphs into the run.
      t.text = (i % 2 ? "金币 " : "Coins ") + std::to_string(i * 37);
      t.fontSize = 20;
      labels.push_back(&t);
    }
    Random& rnd = engine.random();
    for (int i = 0; i < kSprites; ++i) {
      GameObject& go = engine.createObject("sprite");
      go.transform().setPosition({rnd.range(-3.5f, 3.5f), rnd.range(-6.2f, 6.2f), 0});
      go.transform().setRotationZ(rnd.range(0.0f, 360.0f));
      auto& s = go.addComponent<SpriteRenderer>();
      s.sprite = "turret_" + std::to_string(rnd.range(1, 31));
      s.size = {0.5f, 0.5f};
      s.sortingOrder = rnd.range(0, 10);
    }
    engine.step(1.0 / 60);
  }
};

void renderFrames(benchmark::State& state, bool crowded, int changingEvery) {
  Logger::instance().setLevel(LogLevel::Warn);
  Crowd crowd(crowded);
  OffscreenRenderer out(720, 1280);
  if (!out.ok()) {
    state.SkipWithError(out.error().c_str());
    return;
  }
  out.render(crowd.engine);  // textures and labels made once, outside the timing
  LabelCache& cache = out.scene().labels();
  // The untimed first frame has already used the cache, so its counts are dropped here and the hit
  // rate covers the timed frames alone.
  cache.resetCounters();
  long long frame = 0;
  for (auto _ : state) {
    // With changingEvery = 10, frame 3 changes labels 3, 13, up to 193, which is 20 of the 200,
    // and each label gets a new text once in ten frames. As i stays below 1000, frame * 1000 + i
    // never repeats among the changed texts. Building these strings is part of the measured time.
    if (changingEvery > 0 && !crowd.labels.empty())
      for (int i = static_cast<int>(frame % changingEvery); i < kLabels; i += changingEvery)
        crowd.labels[i]->text = "Coins " + std::to_string(frame * 1000 + i);
    out.render(crowd.engine);
    ++frame;
  }
  const double lookups = static_cast<double>(cache.hits() + cache.renders());
  // A run without lookups reports 0 instead of dividing by zero.
  state.counters["label_hit_rate"] = lookups > 0 ? cache.hits() / lookups : 0;
  // Both drawn counts come from the last frame only; they are not averages.
  state.counters["labels_drawn"] = out.scene().lastFrame().labels;
  state.counters["sprites_drawn"] = out.scene().lastFrame().sprites;
}

void BM_GalleryAsShown(benchmark::State& state) { renderFrames(state, false, 0); }
void BM_GalleryUnchangedLabels(benchmark::State& state) { renderFrames(state, true, 0); }
void BM_GalleryTenthOfLabelsChanging(benchmark::State& state) { renderFrames(state, true, 10); }

BENCHMARK(BM_GalleryAsShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryUnchangedLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GalleryTenthOfLabelsChanging)->Unit(benchmark::kMillisecond);

}  // namespace

TM_BENCH_MAIN()
