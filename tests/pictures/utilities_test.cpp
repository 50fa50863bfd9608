#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "pictures/file_reading.h"
#include "pictures/pictures.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path = fs::temp_directory_path() /
                  ("noctaris-pictures-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  TempDir() {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }

  std::string write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
    return (path / name).string();
  }
};

// Every byte value, and past one block of 1024.
std::string allBytes(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i * 7 % 256);
  bytes.front() = 'x';  // no space at either end
  bytes.back() = 'y';
  return bytes;
}

TEST(ReadWholeFile, ReadsEveryByteLessTheSpacesAtBothEnds) {
  const struct {
    const char* what;
    std::string content, expected;
  } cases[] = {
      {"spaces at both ends", "  a b  ", "a b"},
      {"tabs and line ends stay", "\t a\r\n", "\t a\r\n"},
      {"a line end before spaces", " \n ", "\n"},
      {"only spaces", "     ", ""},
      {"empty", "", ""},
      {"less than a block", allBytes(1000), allBytes(1000)},
      {"one block exactly", allBytes(1024), allBytes(1024)},
      {"two blocks exactly", allBytes(2048), allBytes(2048)},
      {"the last block short", allBytes(3000), allBytes(3000)},
      {"a short last block after spaces", std::string(1030, ' ') + "zz", "zz"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out = "left from before";
    EXPECT_TRUE(readWholeFile(dir.write("file.bin", c.content), out));
    EXPECT_EQ(out, c.expected);
  }
}

TEST(ReadWholeFile, AFileThatCannotBeReadGivesFalseAndAnEmptyTextAndCreatesNothing) {
  TempDir dir;
  for (const fs::path& name : {dir.path / "missing.dat", dir.path}) {
    SCOPED_TRACE(name.string());
    std::string out = "left from before";
    EXPECT_FALSE(readWholeFile(name.string(), out));
    EXPECT_EQ(out, "");
  }
  EXPECT_FALSE(fs::exists(dir.path / "missing.dat"));

  // A name that is no file name at all, though the part before its NUL is.
  const std::string before = dir.write("before", "the text of another file");
  for (const std::string& name : {before + std::string(1, '\0') + "after", before + std::string(1, '\0'),
                                  (dir.path / "new").string() + std::string(1, '\0') + "x"}) {
    std::string out = "left from before";
    EXPECT_FALSE(readWholeFile(name, out));
    EXPECT_EQ(out, "");
  }
  EXPECT_FALSE(fs::exists(dir.path / "new"));
}

// A stream that gives two whole blocks and then fails, and tells when it is closed.
struct FailingSource {
  int blocksLeft = 2;
  bool closed = false;
};

TEST(ReadWholeFile, AReadThatFailsPartWayEmptiesTheTextAndClosesTheFile) {
#ifndef __GLIBC__
  GTEST_SKIP() << "a stream that fails part way is made with glibc's fopencookie";
#else
  FailingSource source;
  cookie_io_functions_t io{};
  io.read = [](void* cookie, char* buffer, std::size_t size) -> ssize_t {
    auto* s = static_cast<FailingSource*>(cookie);
    if (s->blocksLeft-- <= 0) return -1;
    std::fill_n(buffer, size, 'b');
    return static_cast<ssize_t>(size);
  };
  io.close = [](void* cookie) {
    static_cast<FailingSource*>(cookie)->closed = true;
    return 0;
  };
  std::FILE* file = fopencookie(&source, "rb", io);
  ASSERT_NE(file, nullptr);
  std::setvbuf(file, nullptr, _IONBF, 0);
  std::string out = "left from before";
  EXPECT_FALSE(detail::readAndClose(file, out));
  EXPECT_EQ(out, "");
  EXPECT_LT(source.blocksLeft, 0) << "the failing read was reached";
  EXPECT_TRUE(source.closed);
#endif
}

TEST(PlaySoundImage, HandsOverAKeptCopyOfEveryTextButTheEmptyOne) {
#if !NOCTARIS_PICTURES_PORTABLE
  GTEST_SKIP() << "what reaches sndPlaySoundA is seen through the portable backend's sound sink";
#else
  auto& sink = portable::soundSink();
  playSoundImage("");
  EXPECT_EQ(sink.calls, 0);

  auto caller = std::make_unique<std::string>(std::string("RIFF\0\0\0\0WAVE", 12));
  playSoundImage(*caller);
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(sink.flags, 5u);
  EXPECT_NE(sink.sound, caller->data());
  caller.reset();  // the caller's text is gone; the sound plays on from the copy
  EXPECT_EQ(std::string(sink.sound, 12), std::string("RIFF\0\0\0\0WAVE", 12));

  playSoundImage("");  // an empty text leaves the playing sound's bytes alone
  EXPECT_EQ(sink.calls, 1);
  EXPECT_EQ(std::string(sink.sound, 12), std::string("RIFF\0\0\0\0WAVE", 12));

  playSoundImage("not a wave image at all");
  EXPECT_EQ(sink.calls, 2);
  EXPECT_EQ(std::string(sink.sound), "not a wave image at all");
#endif
}

// The form of the worked example: at 15 twips a pixel it sits at (100, 80),
// 420 x 320 outside and 412 x 289 inside, so the frame is 4 and the caption
// 23; the 32 x 32 image at (10, 20) then spans x 114 to 146, y 127 to 159.
struct PointerForm {
  Form form{Screen{15, 15}};
  ImageControl& image = form.addImage("imgTarget");
  PointerForm(double innerWidth = 412) {
    form.setLeft(100 * 15);
    form.setTop(80 * 15);
    form.setWidth(420 * 15);
    form.setHeight(320 * 15);
    form.setInnerSize(innerWidth, 289);
    image.setLeft(10);
    image.setTop(20);
    image.setWidth(32);
    image.setHeight(32);
  }
};

// The pointer is the system's: under Wine the desktop that starts beside a
// fresh session can still move it. An answer counts only when the pointer
// was where it had been put both before and after the call.
bool pointerAt(PointerForm& f, int x, int y) {
  os::POINT seen;
  for (int attempt = 0; attempt < 40; ++attempt) {
    os::SetCursorPos(x, y);
    os::GetCursorPos(&seen);
    if (seen.x != x || seen.y != y) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    const bool inside = isPointerOverImage(f.form, f.image);
    os::GetCursorPos(&seen);
    if (seen.x == x && seen.y == y) return inside;
  }
  ADD_FAILURE() << "the pointer would not stay at (" << x << ", " << y << "); last seen at (" << seen.x << ", "
                << seen.y << ")";
  return false;
}

TEST(IsPointerOverImage, IsTrueOnlyStrictlyInsideTheImageOnTheScreen) {
  const struct {
    int x, y;
    bool inside;
  } cases[] = {
      {114, 130, false}, {146, 130, false}, {115, 128, true}, {145, 158, true},
      {130, 127, false}, {130, 159, false}, {130, 140, true},
  };
  PointerForm f;
  for (const auto& c : cases)
    EXPECT_EQ(pointerAt(f, c.x, c.y), c.inside) << "pointer at (" << c.x << ", " << c.y << ")";
}

TEST(IsPointerOverImage, AnOddFrameDifferenceIsHalvedDownward) {
  PointerForm f(411);  // 420 - 411 = 9: the frame is 4, not 5, so the image still starts after x = 114
  EXPECT_TRUE(pointerAt(f, 115, 140));
  EXPECT_FALSE(pointerAt(f, 114, 140));
}

TEST(IsPointerOverImage, WorksInPixelsAndPutsTheScaleModeBack) {
  PointerForm f;
  f.form.setScaleMode(scaleTwips);  // the image's place now reads in twips; the test still counts pixels
  EXPECT_TRUE(pointerAt(f, 115, 128));
  EXPECT_FALSE(pointerAt(f, 114, 128));
  EXPECT_EQ(f.form.ScaleMode(), scaleTwips);
  f.form.setScaleMode(scalePixels);
  EXPECT_TRUE(pointerAt(f, 115, 128));
  EXPECT_EQ(f.form.ScaleMode(), scalePixels);

  // Under half a twip a pixel rounds to 0: dividing by it fails, and the
  // form is left in pixels.
  Form fine(Screen{0.4f, 0.4f});
  ImageControl& image = fine.addImage("imgTarget");
  fine.setScaleMode(scaleTwips);
  EXPECT_THROW(isPointerOverImage(fine, image), OverflowError);
  EXPECT_EQ(fine.ScaleMode(), scalePixels);
}

}  // namespace
}  // namespace noctaris::pictures
