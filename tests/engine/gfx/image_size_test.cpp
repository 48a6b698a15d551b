// The image size reader and the raster size of the texture made of an image.
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/sprite.h"

namespace {

using engine::FitRaster;
using engine::ParseImageSize;

// Builds the first 24 bytes of a PNG, up to and including the size. The explicit length of 8 is
// needed because the piece starts with zero bytes, at which a plain literal would end. Width and
// height follow with the highest byte first, so 640 becomes 00 00 02 80.
std::string Png(unsigned w, unsigned h) {
  std::string b = "\x89PNG\r\n\x1a\n";
  b += std::string("\0\0\0\x0dIHDR", 8);
  for (unsigned v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b += static_cast<char>((v >> s) & 0xff);
  return b;
}

TEST(ImageSize, SvgAndPngHeaders) {
  // The size is compared only when ok is set, so the zeros in the failing rows are fillers.
  struct Case {
    std::string head;
    bool png;
    bool ok;
    int w, h;
  };
  // Units such as em cannot be turned into pixels, so the viewBox is used instead. A side may be 1
  // to 16384 after fractions are dropped, which is why 0.2 fails. The last PNG row is one byte
  // short of the 24 needed.
  const Case cases[] = {
      {R"(<svg width="64" height="32">)", false, true, 64, 32},
      {R"(<svg width="64px" height="32.4px">)", false, true, 64, 32},
      {R"(<svg viewBox="0 0 100 50">)", false, true, 100, 50},
      {R"(<svg width="2em" height="3em" viewBox="0,0,10,20">)", false, true, 10, 20},
      {R"(<svg width="16384" height="16384">)", false, true, 16384, 16384},
      {R"(<svg width="16385" height="10">)", false, false, 0, 0},
      {R"(<svg width="nan" height="10" viewBox="0 0 inf 5">)", false, false, 0, 0},
      {R"(<svg width="-5" height="10">)", false, false, 0, 0},
      {R"(<svg width="0.2" height="0.2">)", false, false, 0, 0},
      {R"(<svg width="10" height="10")", false, false, 0, 0},
      {"no tag", false, false, 0, 0},
      {Png(640, 480), true, true, 640, 480},
      {Png(16385, 1), true, false, 0, 0},
      {Png(0, 10), true, false, 0, 0},
      {Png(0x80000000u, 10), true, false, 0, 0},
      {Png(10, 10).substr(0, 23), true, false, 0, 0},
  };
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(ParseImageSize(c.head, c.png, w, h), c.ok) << c.head;
    if (c.ok) EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.head;
  }
}

TEST(ImageSize, TheRasterSizeKeepsWithinTheCapAndKeepsTheShape) {
  struct Case {
    int w, h;
    float scale;
    int cap;
    int rw, rh;
    bool capped;
  };
  // 8000x2000 at scale 2 would be 16000x4000. Fitting the longer side into 4096 shrinks both by
  // 0.256 and gives 4096x1024. For 1x16384 the short side would come to 0.25 and is held at 1.
  // Reaching the cap exactly does not count as capped, and an empty side or a negative scale gives
  // 0x0.
  const Case cases[] = {
      {100, 50, 2.0f, 4096, 200, 100, false},
      {2048, 2048, 2.0f, 4096, 4096, 4096, false},
      {16384, 16384, 2.0f, 4096, 4096, 4096, true},
      {8000, 2000, 2.0f, 4096, 4096, 1024, true},
      {1, 16384, 2.0f, 4096, 1, 4096, true},
      {5000, 10, 1.0f, 4096, 4096, 8, true},
      {0, 10, 2.0f, 4096, 0, 0, false},
      {10, 10, -1.0f, 4096, 0, 0, false},
  };
  for (const Case& c : cases) {
    const engine::RasterSize r = FitRaster(c.w, c.h, c.scale, c.cap);
    EXPECT_EQ(r.width, c.rw) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.rh) << c.w << "x" << c.h;
    EXPECT_EQ(r.capped, c.capped) << c.w << "x" << c.h;
  }
}

}  // namespace
