#include "engine/render/png_codec.h"

#include <png.h>

#include <cstring>
#include <filesystem>
#include <string_view>

#include "engine/core/user_files.h"

namespace ink {
namespace {

// Refuses absurd headers before allocating: far beyond any sprite or capture of the game.
constexpr png_uint_32 kMaxSide = 8192;
constexpr unsigned long long kMaxPixels = 4096ULL * 4096;

// Frees libpng's writer state however the function that holds it returns.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  std::string Message() const { return image.message[0] ? image.message : "unreadable PNG data"; }
};

// libpng reads through these: the bytes in memory, and the first error it reports.
struct Reading {
  const std::uint8_t* data;
  size_t size;
  size_t pos;
  std::string error;
};

void OnError(png_structp png, png_const_charp message) {
  static_cast<Reading*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // e.g. a colour profile it does not trust

void OnRead(png_structp png, png_bytep out, png_size_t n) {
  auto* r = static_cast<Reading*>(png_get_io_ptr(png));
  if (n > r->size - r->pos) png_error(png, "truncated picture data");
  std::memcpy(out, r->data + r->pos, n);
  r->pos += n;
}

// Reads the chunks before the pixels and sets the conversion to 8-bit RGBA (palettes and small
// greys expanded, 16 bits rounded, grey copied to RGB, opaque alpha added, no gamma change, so
// the numbers in the file are the pixels shown). libpng leaves through longjmp on an error: the
// caller has set the jump point and owns everything with a destructor.
bool SetUpRgba(png_structp png, png_infop info, png_uint_32& w, png_uint_32& h, Reading& reading) {
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  w = png_get_image_width(png, info);
  h = png_get_image_height(png, info);
  if (static_cast<unsigned long long>(w) * h > kMaxPixels) {
    reading.error =
        "picture size out of range (" + std::to_string(w) + " x " + std::to_string(h) + ")";
    return false;
  }
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(w) * 4)
    png_error(png, "unexpected row layout after conversion");
  return true;
}

// Every format is turned into 8-bit RGBA (SetUpRgba). This function owns nothing with a
// destructor: what it fills belongs to the caller. With `out` null it stops before the pixels.
bool ReadWithLibpng(png_structp png, png_infop info, Image* out, std::vector<png_bytep>& rows,
                    Reading& reading, png_uint_32& w, png_uint_32& h) {
  if (setjmp(png_jmpbuf(png))) return false;
  if (!SetUpRgba(png, info, w, h, reading)) return false;
  if (!out) return true;
  *out = Image(static_cast<int>(w), static_cast<int>(h));
  rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = out->Pixel(0, static_cast<int>(y));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// Runs libpng over `bytes`: the whole picture into `out`, or with `out` null only its header.
bool ReadPng(const std::vector<std::uint8_t>& bytes, Image* out, int& width, int& height,
             std::string& error) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0)
    return error = "not a PNG file", false;
  Reading reading{bytes.data(), bytes.size(), 8, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return error = "not enough memory to read the picture", false;
  }
  png_set_read_fn(png, &reading, OnRead);
  png_set_sig_bytes(png, 8);
  std::vector<png_bytep> rows;
  png_uint_32 w = 0, h = 0;
  bool read = ReadWithLibpng(png, info, out, rows, reading, w, h);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!read) return error = reading.error, false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  if (image.Empty()) return {};
  PngImage png;
  png.image.width = static_cast<png_uint_32>(image.width);
  png.image.height = static_cast<png_uint_32>(image.height);
  png.image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // The first call measures, the second writes into a buffer of that size.
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
    return {};
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
    return {};
  out.resize(size);
  return out;
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
  Image decoded;
  int w = 0, h = 0;
  if (!ReadPng(bytes, &decoded, w, h, error)) return false;
  out = std::move(decoded);
  return true;
}

bool ReadPngHeader(const std::vector<std::uint8_t>& bytes, int& width, int& height,
                   std::string& error) {
  return ReadPng(bytes, nullptr, width, height, error);
}

bool WritePngFile(const std::string& path, const Image& image, std::string& error) {
  if (image.Empty()) return error = path + ": nothing to write (empty picture)", false;
  std::vector<std::uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) return error = path + ": the picture cannot be encoded", false;
  std::error_code ec;
  std::filesystem::path target(path);
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  std::string why = WriteUserFile(
      path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (why.empty()) return true;
  return error = path + ": " + why, false;
}

bool ReadPngBytes(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  std::string read, why;
  FileRead result = ReadUserFile(path, read, why);
  if (result == FileRead::kRead) {
    bytes.assign(read.begin(), read.end());
    return true;
  }
  if (result == FileRead::kMissing || result == FileRead::kFailed)
    return error = path + ": cannot open the file (" + why + ")", false;
  return error = path + ": " + why, false;
}

bool ReadPngFile(const std::string& path, Image& out, std::string& error) {
  std::vector<std::uint8_t> bytes;
  if (!ReadPngBytes(path, bytes, error)) return false;
  if (DecodePng(bytes, out, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace ink
