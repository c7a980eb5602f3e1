/*
 * Checks the PNG encoder and decoder against each other, against bytes assembled by hand and
 * against libpng's own writer, then checks reading and writing on disk. The in-memory tests make a
 * picture whose pixels follow from a formula, pass it through the codec and compare the result
 * with that formula. The disk tests work in temporary folders named after the process id, which
 * they clear away at the end. Several of them put something at or beside the target path first and
 * check that it is still there after the write.
 */
#include "engine/render/png_codec.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "support/case_name.h"
#include "support/special_files.h"

namespace ink {
namespace {

// Red depends on x alone and green on y alone, so swapped axes or channels show up as wrong
// pixels. Values wrap at 256: at x = 20 red is 260, stored as 4.
Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = img.Pixel(x, y);
      p[0] = static_cast<std::uint8_t>(x * 13);
      p[1] = static_cast<std::uint8_t>(y * 29);
      p[2] = static_cast<std::uint8_t>((x ^ y) * 7);
      // Alpha stays well above 0 at the sizes used here: the far corner of the 64x48 picture gets
      // 255 - 63 - 47 = 145.
      p[3] = static_cast<std::uint8_t>(255 - x - y);
    }
  return img;
}

TEST(PngCodec, EncodedPicturesDecodeToTheSamePixels) {
  // One pixel, a small picture of odd sides and a larger one; no size but the first is square, so
  // exchanging width and height would be noticed.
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
  // The first byte of each row is its filter type, 1 for Sub and 2 for Up, and the six after it
  // are differences. The 14 bytes stay the same whatever w and h are, so other sizes give a header
  // that disagrees with the data.
  std::vector<std::uint8_t> raw = {1, 10, 20, 30, 5, 5, 5,   // Sub: second pixel 15, 25, 35
                                   2, 1,  1,  1,  2, 2, 2};  // Up: 11,21,31 and 17,27,37
  // compressBound gives an upper limit; compress then overwrites size with the length really used,
  // and the resize below cuts the buffer to it.
  uLongf size = compressBound(raw.size());
  std::vector<std::uint8_t> z(size);
  compress(z.data(), &size, raw.data(), raw.size());
  z.resize(size);
  std::vector<std::uint8_t> png = {137, 80, 78, 71, 13, 10, 26, 10};
  // Appends one chunk: length, type, data, CRC. The length counts the data alone, while the CRC
  // covers type and data, which is why body joins the two before crc32 runs.
  auto chunk = [&](const char* type, std::vector<std::uint8_t> d) {
    std::uint32_t n = d.size();
    // Most significant byte first, as PNG stores its integers; push_back keeps the low eight bits
    // of each shifted value.
    for (int s = 24; s >= 0; s -= 8) png.push_back(n >> s);
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), d.begin(), d.end());
    png.insert(png.end(), body.begin(), body.end());
    std::uint32_t crc = crc32(0, body.data(), body.size());
    for (int s = 24; s >= 0; s -= 8) png.push_back(crc >> s);
  };
  // After width and height come bit depth 8 and colour type 2 (RGB), then zeros for compression,
  // filter method and no interlacing.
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
  // In reading order. RGB carries no alpha, so the decoder has to fill in 255.
  const std::uint8_t want[4][4] = {
      {10, 20, 30, 255}, {15, 25, 35, 255}, {11, 21, 31, 255}, {17, 27, 37, 255}};
  // Index i runs along the rows: i = 2 is x = 0, y = 1.
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(out.Pixel(i % 2, i / 2)[c], want[i][c]) << i << c;
}

// A picture as an artist's tool may save it: libpng's own writer in any colour type, bit depth
// and interlacing. Each pixel's samples come from `Sample`, so the expected RGBA is known.
struct FormatCase {
  const char* name;
  int colorType;  // PNG_COLOR_TYPE_*
  // Bits per sample, not per pixel: RGBA at 16 takes eight bytes a pixel.
  int depth;
  bool interlaced;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.name << " (colour type " << c.colorType << ", " << c.depth << "-bit"
      << (c.interlaced ? ", interlaced)" : ")");
}

// At one bit per pixel a row of nine takes two bytes, the second holding a single pixel.
constexpr int kW = 9, kH = 7;  // odd sizes leave partial bytes and partial interlace passes

// Samples stored per pixel. A palette picture has one, the index of its colour, even though it
// decodes to four channels.
int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
      return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
      return 2;
    case PNG_COLOR_TYPE_RGB:
      return 3;
    default:
      return 4;
  }
}

// Sample c of pixel (x, y), between 0 and 2^depth - 1.
unsigned Sample(const FormatCase& f, int x, int y, int c) {
  // Pixel (8, 6), channel 0: 296 + 606 = 902, which leaves 134. At 16 bits that becomes 34438, at
  // 4 bits 134 % 16 = 6.
  unsigned v = (x * 37u + y * 101u + c * 59u) % 256;
  // 16-bit samples spread over the whole range (v * 257 is exactly v in 8 bits).
  return f.depth == 16 ? v * 257 : v % (1u << f.depth);
}

// Encodes the Sample picture into memory. For a palette picture, palette and alpha must both hold
// `colours` entries; for other types they are null and no PLTE or tRNS is set.
std::vector<std::uint8_t> WriteWithLibpng(const FormatCase& f, png_color* palette, int colours,
                                          png_byte* alpha) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t n) {
        // libpng takes a plain function pointer, so the lambda captures nothing and gets the
        // vector back through the io pointer. It may be called many times, hence the append.
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(p));
        bytes->insert(bytes->end(), data, data + n);
      },
      nullptr);
  png_set_IHDR(png, info, kW, kH, f.depth, f.colorType,
               f.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Palette and transparency have to be set before png_write_info, which writes them out ahead of
  // the pixel data.
  if (palette) png_set_PLTE(png, info, palette, colours);
  if (alpha) png_set_tRNS(png, info, alpha, colours, nullptr);
  png_write_info(png, info);
  if (f.depth < 8) png_set_packing(png);  // one sample per byte in, packed bits out
  int channels = Channels(f.colorType), bytes = f.depth == 16 ? 2 : 1;
  // Sized for unpacked samples: Rgba16 needs 9 * 4 * 2 = 72 bytes a row, Grey1 needs 9 although
  // its packed row is two bytes.
  std::vector<std::vector<png_byte>> rows(kH, std::vector<png_byte>(kW * channels * bytes));
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 0; c < channels; ++c) {
        unsigned v = Sample(f, x, y, c);
        png_byte* d = &rows[y][(x * channels + c) * bytes];
        if (bytes == 2) {
          // PNG keeps 16-bit samples high byte first, and no byte swapping is asked of libpng
          // here.
          d[0] = static_cast<png_byte>(v >> 8);
          d[1] = static_cast<png_byte>(v);
        } else {
          d[0] = static_cast<png_byte>(v);
        }
      }
  // The pointers refer into rows, which must not be resized until the picture is written.
  std::vector<png_bytep> pointers;
  for (auto& r : rows) pointers.push_back(r.data());
  // Takes the whole picture at once and goes through the Adam7 passes itself, so interlaced cases
  // need no loop of their own.
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// The 8-bit value a sample of `depth` bits stands for.
std::uint8_t To8(unsigned v, int depth) {
  // Scales to 0..255, rounding to nearest by adding half of top. At 4 bits 6 gives (1530 + 7) / 15
  // = 102; at 1 bit the results are 0 and 255; at 16 bits 34438 comes back as 134.
  unsigned top = (1u << depth) - 1;
  return static_cast<std::uint8_t>((v * 255 + top / 2) / top);
}

class PngFormats : public ::testing::TestWithParam<FormatCase> {};

// Writes the case with libpng, decodes it, and works out the wanted pixel from Sample again rather
// than from the written bytes.
TEST_P(PngFormats, ReadsEveryPixelAsEightBitRgba) {
  const FormatCase& f = GetParam();
  png_color palette[256];
  png_byte alpha[256];
  // Zero also marks "no palette" in the rest of the test. Depth 8 gives 256, exactly the size of
  // both arrays.
  int colours = f.colorType == PNG_COLOR_TYPE_PALETTE ? 1 << f.depth : 0;
  for (int i = 0; i < colours; ++i) {
    palette[i] = {static_cast<png_byte>(i * 16 + 3), static_cast<png_byte>(200 - i * 9),
                  static_cast<png_byte>(i * 5)};
    // The full spread needs all 256 entries. A 16-colour palette gets no lower than 255 - 195 =
    // 60, and a two-colour one has just 255 and 242.
    alpha[i] = static_cast<png_byte>(255 - i * 13);  // wraps: every alpha from 0 to 255 occurs
  }
  std::vector<std::uint8_t> bytes =
      WriteWithLibpng(f, colours ? palette : nullptr, colours, colours ? alpha : nullptr);
  Image out;
  std::string error;
  ASSERT_TRUE(DecodePng(bytes, out, error)) << error;
  ASSERT_EQ(out.width, kW);
  ASSERT_EQ(out.height, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      std::uint8_t want[4];
      if (colours) {
        // The sample is an index here, so it is looked up as it is and not scaled by To8.
        unsigned i = Sample(f, x, y, 0);
        want[0] = palette[i].red, want[1] = palette[i].green, want[2] = palette[i].blue;
        want[3] = alpha[i];
      } else {
        int channels = Channels(f.colorType);
        // One or two channels mean grey, and an even count means the last channel is alpha. Grey
        // repeats sample 0 in red, green and blue.
        bool grey = channels <= 2, hasAlpha = channels == 2 || channels == 4;
        for (int c = 0; c < 3; ++c) want[c] = To8(Sample(f, x, y, grey ? 0 : c), f.depth);
        want[3] = hasAlpha ? To8(Sample(f, x, y, channels - 1), f.depth) : 255;
      }
      const std::uint8_t* got = out.Pixel(x, y);
      // Colour only matters where something shows; libpng may round 16-bit colour under a
      // partial alpha by one step.
      for (int c = 0; c < 4; ++c)
        if (c == 3 || want[3] > 0) {
          // Must match exactly, except in 16-bit pixels that are not fully opaque, where one step
          // is allowed.
          EXPECT_NEAR(got[c], want[c], f.depth == 16 && want[3] < 255 ? 1 : 0)
              << "pixel " << x << "," << y << " channel " << c;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Artists, PngFormats,
    ::testing::Values(FormatCase{"Rgba8", PNG_COLOR_TYPE_RGBA, 8, false},
                      FormatCase{"Rgb8Interlaced", PNG_COLOR_TYPE_RGB, 8, true},
                      FormatCase{"Rgba16", PNG_COLOR_TYPE_RGBA, 16, false},
                      FormatCase{"Rgb16Interlaced", PNG_COLOR_TYPE_RGB, 16, true},
                      FormatCase{"Palette1", PNG_COLOR_TYPE_PALETTE, 1, false},
                      FormatCase{"Palette2", PNG_COLOR_TYPE_PALETTE, 2, false},
                      FormatCase{"Palette4Interlaced", PNG_COLOR_TYPE_PALETTE, 4, true},
                      FormatCase{"Palette8", PNG_COLOR_TYPE_PALETTE, 8, false},
                      FormatCase{"Grey1", PNG_COLOR_TYPE_GRAY, 1, false},
                      FormatCase{"Grey4Interlaced", PNG_COLOR_TYPE_GRAY, 4, true},
                      FormatCase{"Grey16", PNG_COLOR_TYPE_GRAY, 16, false},
                      FormatCase{"GreyAlpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false},
                      FormatCase{"GreyAlpha16Interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true}),
    ::test::ByName());

TEST(PngCodec, DamagedBytesAreRefusedWithAReason) {
  std::vector<std::uint8_t> good = EncodePng(Pattern(8, 8));
  auto badCrc = good;
  // The signature fills bytes 0 to 7, IHDR's length 8 to 11, its type 12 to 15, its data 16 to 28
  // and its CRC 29 to 32, so this flip makes the stored CRC disagree with the chunk.
  badCrc[30] ^= 0xFF;  // inside IHDR's data
  auto truncated = std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2);
  auto hugeLength = good;
  // This is the top byte of the big-endian length: 13 becomes 0x7F00000D, over two billion.
  hugeLength[8] = 0x7F;                     // IHDR length far beyond the file
  auto tooLarge = HandMadeRgb(8000, 8000);  // a valid header asking for 256 MB
  // Two RGB rows of three pixels need 2 * (1 + 9) = 20 unfiltered bytes, and the stream unpacks to
  // 14.
  auto wrongSize = HandMadeRgb(3, 2);       // the data holds fewer rows than the header says
  for (const auto& bytes :
       {badCrc, truncated, hugeLength, tooLarge, wrongSize, std::vector<std::uint8_t>{1, 2, 3}}) {
    Image out;
    // Declared anew for every input, so a reason left by the previous one cannot satisfy the
    // check.
    std::string error;
    EXPECT_FALSE(DecodePng(bytes, out, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(PngCodec, WritingReplacesTheFileAndMakesFolders) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("inkguard-png-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // Neither "a" nor "b" exists yet, so the first write has to create both.
  std::string path = (dir / "a" / "b" / "shot.png").string();
  std::string error;
  ASSERT_TRUE(WritePngFile(path, Pattern(4, 4), error)) << error;
  // A different size from the first write, so the width read back tells which picture is in the
  // file.
  ASSERT_TRUE(WritePngFile(path, Pattern(6, 3), error)) << error;
  Image back;
  ASSERT_TRUE(ReadPngFile(path, back, error)) << error;
  EXPECT_EQ(back.width, 6);
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path()))
    EXPECT_EQ(entry.path().filename(), "shot.png") << "no temporary file stays behind";
  EXPECT_FALSE(WritePngFile(path, Image(), error));  // nothing to write keeps the old file
  ASSERT_TRUE(ReadPngFile(path, back, error));
  EXPECT_EQ(back.width, 6);
  fs::remove_all(dir);
}

TEST(PngCodec, AFileThatIsNoPictureIsRefusedNamingTheFile) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("inkguard-png-bad-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string path = (dir / "notes.png").string();
  // The temporary stream closes at the end of this statement, so the text is on file before it is
  // read.
  std::ofstream(path) << "not a picture";
  Image out;
  std::string error;
  EXPECT_FALSE(ReadPngFile(path, out, error));
  EXPECT_EQ(error, path + ": not a PNG file");
  // The error string still holds the earlier message; the check below wants the new one, and
  // allows more text around it.
  EXPECT_FALSE(ReadPngFile((dir / "missing.png").string(), out, error));
  EXPECT_NE(error.find("missing.png: cannot open the file"), std::string::npos) << error;
  fs::remove_all(dir);
}

// A link planted where a predictable temporary name would be must not be written through: the
// file it points at stays as it was and the picture still lands at its path.
TEST(PngCodec, WritingNeverFollowsALinkPlantedBesideTheTarget) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("inkguard-png-link-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string path = (dir / "shot.png").string();
  std::string victim = (dir / "victim.txt").string();
  std::ofstream(victim) << "keep me";
  // Opening one of these names for writing would follow the link and overwrite victim.txt.
  for (const char* suffix : {".tmp", ".part", ".new"}) fs::create_symlink(victim, path + suffix);
  std::string error;
  ASSERT_TRUE(WritePngFile(path, Pattern(5, 5), error)) << error;
  std::ifstream in(victim);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "keep me");
  EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
  Image back;
  ASSERT_TRUE(ReadPngFile(path, back, error)) << error;
  EXPECT_EQ(back.width, 5);
  fs::remove_all(dir);
}

struct ShotTarget {
  const char* name;
  ::test::Planted kind;
  bool written;  // false: refused at once (a FIFO nobody reads, a folder)
};
void PrintTo(const ShotTarget& t, std::ostream* os) {
  *os << t.name;
}

class PngShotTarget : public ::testing::TestWithParam<ShotTarget> {};

// A screenshot path names a device, a FIFO or a link: it stays what it was, never replaced by a
// regular file (as root, "--screenshot /dev/null" would otherwise replace the system's).
TEST_P(PngShotTarget, WritingLeavesWhatStandsAtThePathWhatItIs) {
  namespace fs = std::filesystem;
  // Skipped before anything is created, so there is no folder to remove.
  if (GetParam().kind == ::test::Planted::kDevice && !::test::MayMakeDevices())
    GTEST_SKIP() << "only root may make a device node";
  fs::path dir = fs::temp_directory_path() / ("inkguard-png-shot-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::path at = dir / "nulldev";
  // The folder does not exist at this point. A fatal failure inside Plant ends the test here
  // instead of letting it write to an unprepared path.
  ASSERT_NO_FATAL_FAILURE(::test::Plant(GetParam().kind, at));
  // symlink_status looks at a link itself, not at what it points to, so a link replaced by a
  // regular file would be caught below.
  fs::file_type before = fs::symlink_status(at).type();
  std::string error;
  EXPECT_EQ(WritePngFile(at.string(), Pattern(5, 5), error), GetParam().written) << error;
  if (!GetParam().written) {
    // rfind from position 0 is a "starts with" test: the message must open with the path.
    EXPECT_EQ(error.rfind(at.string() + ": ", 0), 0u) << error;
  }
  EXPECT_EQ(fs::symlink_status(at).type(), before);
  // For the link case two entries are expected, the link and its FIFO; otherwise just the planted
  // one.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
            GetParam().kind == ::test::Planted::kLinkToFifo ? 2 : 1)
      << "nothing left beside it";
  fs::remove_all(dir);
}

// The lambda turns each name into a test name suffix, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PngShotTarget,
    ::testing::Values(ShotTarget{"Device", ::test::Planted::kDevice, true},
                      ShotTarget{"FifoNobodyReads", ::test::Planted::kFifo, false},
                      ShotTarget{"LinkToAFifoNobodyReads", ::test::Planted::kLinkToFifo, false},
                      ShotTarget{"Folder", ::test::Planted::kFolder, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ink
