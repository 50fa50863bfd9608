// One tick of a full star field on the headless image, against the floor of
// a full redraw: one fill and one copy of the whole frame.
#include <benchmark/benchmark.h>

#include "saver/star_field.h"
#include "startup/headless/headless.h"
#include "startup/numeric.h"

namespace noctaris {
namespace {

struct NoHandlers final : platform::FormHandlers {};

platform::FormStyle bareStyle() {
  platform::FormStyle style;
  style.borderStyle = 0;
  return style;
}

// A star anywhere on the screen, drawn the way a spawn draws one.
StarSlot anyStar(RandomSource& random, int width, int height, bool atTop) {
  StarSlot star;
  star.x = static_cast<std::int16_t>(intFloor(random.next() * width));
  star.y = static_cast<std::int16_t>(atTop ? -10 : intFloor(random.next() * height));
  star.speed = static_cast<std::uint8_t>(intFloor(random.next() * height / 200) + 1);
  star.radius = static_cast<std::uint8_t>(intFloor(random.next() * 8) + 3);
  star.angle = static_cast<std::uint8_t>(intFloor(random.next() * 72));
  star.shade = static_cast<std::uint8_t>(intFloor(random.next() * 200));
  return star;
}

void tick(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  headless::reset();
  NoHandlers handlers;
  platform::Form form(handlers, bareStyle());
  form.move({0, 0, width, height});
  StarField field;
  field.initialise(SettingsValues{5, static_cast<std::uint8_t>(state.range(2))});
  ProgramRandom random;
  random.seed(20240601);
  for (StarSlot& star : field.starTable) star = anyStar(random, width, height, false);
  field.tick(form, random);

  for (auto _ : state) {
    // Every slot live on every tick: a star that fell out comes back at the top.
    for (StarSlot& star : field.starTable)
      if (star.speed == 0) star = anyStar(random, width, height, true);
    field.tick(form, random);
  }
  benchmark::DoNotOptimize(form.impl().screenPixels.data());
}

void fullRedrawFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  headless::reset();
  NoHandlers handlers;
  platform::Form form(handlers, bareStyle());
  form.move({0, 0, width, height});
  auto& impl = form.impl();
  for (auto _ : state) {
    // An image that knows nothing of what was drawn fills and copies it all.
    impl.image = PixelImage(impl.pixels.data(), width, height);
    impl.image.clear(rgb(0, 0, 0));
    form.refresh();
    benchmark::ClobberMemory();
  }
}

BENCHMARK(tick)
    ->ArgNames({"width", "height", "scheme"})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(fullRedrawFloor)->ArgNames({"width", "height"})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace noctaris

BENCHMARK_MAIN();
