// One tick of a full star field on the headless image, against what its
// pixels cost: the touched-pixel floor (the pixels ticks wrote and copied,
// written and copied again where they were), the same number of pixels in
// one run each, and the full redraw (one fill and one copy of the frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "saver/star_field.h"
#include "startup/headless/headless.h"
#include "startup/numeric.h"
#include "startup/points_by_colour.h"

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

// A form of the given size whose star field has every slot live, and keeps
// them live: a star that fell out comes back at the top.
class FullField {
 public:
  FullField(int width, int height, std::uint8_t scheme) : width_(width), height_(height) {
    headless::reset();
    form_.move({0, 0, width, height});
    field_.initialise(SettingsValues{5, scheme});
    random_.seed(20240601);
    for (StarSlot& star : field_.starTable) star = anyStar(random_, width, height, false);
    field_.tick(form_, random_);
  }

  void tick() {
    for (StarSlot& star : field_.starTable)
      if (star.speed == 0) star = anyStar(random_, width_, height_, true);
    field_.tick(form_, random_);
  }

  platform::Form& form() { return form_; }

 private:
  int width_, height_;
  NoHandlers handlers_;
  platform::Form form_{handlers_, bareStyle()};
  StarField field_;
  ProgramRandom random_;
};

// What ticks in a row wrote and copied: the pixels each set (those its clear
// set again, then those it drew) and the rectangles its refresh copied.
struct TickTraffic {
  std::vector<std::uint32_t> written;
  std::vector<PixelRect> copied;
};

std::vector<TickTraffic> recordTraffic(int width, int height, int ticks) {
  FullField field(width, height, 0);
  const auto& impl = field.form().impl();
  std::vector<TickTraffic> record(static_cast<std::size_t>(ticks));
  for (TickTraffic& t : record) {
    t.written.assign(impl.image.ink().begin(), impl.image.ink().end());
    field.tick();
    t.written.insert(t.written.end(), impl.image.ink().begin(), impl.image.ink().end());
    t.copied = impl.copied;
  }
  return record;
}

void setTrafficCounters(benchmark::State& state, const std::vector<TickTraffic>& record) {
  double written = 0, copied = 0, copies = 0;
  for (const TickTraffic& t : record) {
    written += static_cast<double>(t.written.size());
    for (const PixelRect& r : t.copied) copied += static_cast<double>(r.width) * r.height;
    copies += static_cast<double>(t.copied.size());
  }
  const auto ticks = static_cast<double>(record.size());
  state.counters["written_px"] = written / ticks;
  state.counters["copied_px"] = copied / ticks;
  state.counters["copies"] = copies / ticks;
}

constexpr int kRecordedTicks = 128;

void tick(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  FullField field(width, height, static_cast<std::uint8_t>(state.range(2)));
  for (auto _ : state) field.tick();
  benchmark::DoNotOptimize(field.form().impl().screenPixels.data());
  setTrafficCounters(state, recordTraffic(width, height, kRecordedTicks));
}

// The pixels that ticks in a row wrote and copied, written and copied again
// in the same places and order, one recorded tick an iteration: the tick's
// memory traffic with nothing to work out.
void touchedPixelFloor(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::vector<TickTraffic> record = recordTraffic(width, height, kRecordedTicks);
  // The frames sit in the same kind of memory as the tick's, huge pages and all.
  posix::FramePixels image(static_cast<std::size_t>(width) * height), screen(image.size());
  std::size_t next = 0;
  Rgb colour = 0;
  for (auto _ : state) {
    const TickTraffic& t = record[next];
    next = (next + 1) % record.size();
    for (const std::uint32_t at : t.written) image[at] = colour;
    for (const PixelRect& r : t.copied)
      for (int y = r.top; y < r.top + r.height; ++y) {
        const auto row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(row) + r.left, r.width,
                    screen.begin() + static_cast<std::ptrdiff_t>(row) + r.left);
      }
    ++colour;
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(screen.data());
  setTrafficCounters(state, record);
}

// As many pixels as a tick writes and copies, each in one run over memory
// the last iteration left in cache: the same amount without the scattering.
void touchedPixelRun(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  const std::vector<TickTraffic> record = recordTraffic(width, height, kRecordedTicks);
  std::size_t written = 0, copied = 0;
  for (const TickTraffic& t : record) {
    written += t.written.size();
    for (const PixelRect& r : t.copied) copied += static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height);
  }
  written /= record.size();
  copied /= record.size();
  // The frames sit in the same kind of memory as the tick's, huge pages and all.
  posix::FramePixels image(static_cast<std::size_t>(width) * height), screen(image.size());
  Rgb colour = 0;
  for (auto _ : state) {
    std::fill_n(image.data(), written, colour++);
    std::copy_n(image.data(), copied, screen.data());
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(screen.data());
  setTrafficCounters(state, record);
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

// Grouping one tick's changed pixels by colour, as the X11 refresh does
// before it sends them as points: one recorded tick again and again, its
// pixels as warm as the drawing just left them.
void groupChangedPixels(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  FullField field(width, height, 0);
  const PixelImage& image = field.form().impl().image;
  struct Point {
    short x, y;
  };
  // The tick: the ink its clear set back, the ink it drew, and the image it
  // left.
  const std::vector<std::uint32_t> erased(image.ink().begin(), image.ink().end());
  field.tick();
  const std::vector<std::uint32_t> drawn(image.ink().begin(), image.ink().end());
  std::vector<Rgb> pixels(image.pixels(), image.pixels() + static_cast<std::size_t>(width) * height);
  const PixelImage recorded(pixels.data(), width, height);
  PointsByColour<Point> points;
  std::size_t sent = 0;
  for (auto _ : state) {
    points.assign(recorded, {erased, drawn, rgb(0, 0, 0)});
    for (const auto& group : points.groups()) sent += group.points.size();
    benchmark::DoNotOptimize(points.groups().data());
  }
  state.counters["points"] = benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}

BENCHMARK(tick)
    ->ArgNames({"width", "height", "scheme"})
    ->Args({1280, 720, 0})
    ->Args({1920, 1080, 0})
    ->Args({3840, 2160, 0})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(touchedPixelFloor)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(touchedPixelRun)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(groupChangedPixels)
    ->ArgNames({"width", "height"})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(fullRedrawFloor)
    ->ArgNames({"width", "height"})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace noctaris

BENCHMARK_MAIN();
