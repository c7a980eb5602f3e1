#include "engine/render/png_codec.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace ink {
namespace {

Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 13);
      p[1] = static_cast<std::uint8_t>(y * 29);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 7);
      p[3] = static_cast<std::uint8_t>(255 - x - y);
    }
  return img;
}

TEST(PngCodec, EncodedPicturesDecodeToTheSamePixels) {
  for (auto [w, h] : {std::pair{1, 1}, {17, 5}, {64, 48}}) {
    Image in = Pattern(w, h), out;
    std::string error;
    ASSERT_TRUE(DecodePng(EncodePng(in), out, error)) << error;
    EXPECT_EQ(out.width, w);
    EXPECT_EQ(out.height, h);
    EXPECT_EQ(out.rgba, in.rgba);
  }
}

// A PNG written by hand: 2x2 RGB, rows filtered with Sub and Up, so the unfiltering is checked
// against an encoder other than ours.
std::vector<std::uint8_t> HandMadeRgb(std::uint32_t w = 2, std::uint32_t h = 2) {
  std::vector<std::uint8_t> raw = {1, 10, 20, 30, 5, 5, 5,   // Sub: second pixel 15, 25, 35
                                   2, 1,  1,  1,  2, 2, 2};  // Up: 11,21,31 and 17,27,37
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> z(size);
  compress(z.data(), &size, raw.data(), raw.size());
  z.resize(size);
  std::vector<std::uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
  auto chunk = [&](const char* type, std::vector<std::uint8_t> d) {
    std::uint32_t n = d.size();
    for (int s = 24; s >= 0; s -= 8) png.push_back(n >> s);
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), d.begin(), d.end());
    png.insert(png.end(), body.begin(), body.end());
    std::uint32_t crc = crc32(0, body.data(), body.size());
    for (int s = 24; s >= 0; s -= 8) png.push_back(crc >> s);
  };
  chunk("IHDR", {std::uint8_t(w >> 24), std::uint8_t(w >> 16), std::uint8_t(w >> 8),
                 std::uint8_t(w), std::uint8_t(h >> 24), std::uint8_t(h >> 16),
                 std::uint8_t(h >> 8), std::uint8_t(h), 8, 2, 0, 0, 0});
  chunk("IDAT", z);
  chunk("IEND", {});
  return png;
}

TEST(PngCodec, ReadsFilteredRgbRows) {
  Image out;
  std::string error;
  ASSERT_TRUE(DecodePng(HandMadeRgb(), out, error)) << error;
  const std::uint8_t want[4][4] = {
      {10, 20, 30, 255}, {15, 25, 35, 255}, {11, 21, 31, 255}, {17, 27, 37, 255}};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.Pixel(i % 2, i / 2)[c], want[i][c]) << i << c;
}

TEST(PngCodec, DamagedBytesAreRefusedWithAReason) {
  std::vector<std::uint8_t> good = EncodePng(Pattern(8, 8));
  auto badCrc = good;
  badCrc[30] ^= 0xFF;  // inside IHDR's data
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2);
  auto hugeLength = good;
  hugeLength[8] = 0x7F;                     // IHDR length far beyond the file
  auto tooLarge = HandMadeRgb(8000, 8000);  // a valid header asking for 256 MB
  auto wrongSize = HandMadeRgb(3, 2);       // the data holds fewer rows than the header says
  for (const auto& bytes :
       {badCrc, truncated, hugeLength, tooLarge, wrongSize, std::vector<std::uint8_t>{1, 2, 3}}) {
    Image out;
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, out, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PngCodec, WritingReplacesTheFileAndMakesFolders) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("inkguard-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  std::string path = (dir / "a" / "b" / "shot.png").string();
  std::string error;
  ASSERT_TRUE(WritePngFile(path, Pattern(4, 4), error)) << error;
  ASSERT_TRUE(WritePngFile(path, Pattern(6, 3), error)) << error;
  Image back;
  ASSERT_TRUE(ReadPngFile(path, back, error)) << error;
  EXPECT_EQ(back.width, 6);
  EXPECT_FALSE(fs::exists(path + ".tmp"));
  EXPECT_FALSE(WritePngFile(path, Image(), error));  // nothing to write keeps the old file
  ASSERT_TRUE(ReadPngFile(path, back, error));
  EXPECT_EQ(back.width, 6);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ink
