#include "engine/render/png_codec.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ink {
namespace {

constexpr std::uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// Refuses absurd headers before allocating: far beyond any sprite or capture of the game.
constexpr int kMaxSide = 8192;
constexpr long long kMaxPixels = 4096LL * 4096;

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

std::uint32_t GetU32(const std::uint8_t* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
         std::uint32_t(p[3]);
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type,
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

// Undoes the per-row filters in place; `raw` holds each row's filter byte then its bytes.
bool Unfilter(std::vector<std::uint8_t>& raw, int height, size_t stride, int bpp,
              std::string& error) {
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = &raw[y * (stride + 1)];
    std::uint8_t filter = row[0];
    std::uint8_t* cur = row + 1;
    const std::uint8_t* prev = y > 0 ? &raw[(y - 1) * (stride + 1) + 1] : nullptr;
    for (size_t i = 0; i < stride; ++i) {
      int a = i >= size_t(bpp) ? cur[i - bpp] : 0;
      int b = prev ? prev[i] : 0;
      int c = prev && i >= size_t(bpp) ? prev[i - bpp] : 0;
      int add = 0;
      switch (filter) {
        case 0:
          break;
        case 1:
          add = a;
          break;
        case 2:
          add = b;
          break;
        case 3:
          add = (a + b) / 2;
          break;
        case 4:
          add = Paeth(a, b, c);
          break;
        default:
          error = "unknown row filter " + std::to_string(filter);
          return false;
      }
      cur[i] = static_cast<std::uint8_t>(cur[i] + add);
    }
  }
  return true;
}

struct Header {
  int width = 0, height = 0, colorType = 0, channels = 0;
};

bool ReadHeader(const std::uint8_t* d, std::uint32_t len, Header& h, std::string& error) {
  if (len != 13) return error = "bad IHDR length", false;
  h.width = static_cast<int>(GetU32(d));
  h.height = static_cast<int>(GetU32(d + 4));
  int depth = d[8];
  h.colorType = d[9];
  if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide ||
      static_cast<long long>(h.width) * h.height > kMaxPixels)
    return error = "picture size out of range", false;
  if (depth != 8) return error = "only 8-bit channels are read", false;
  if (d[12] != 0) return error = "interlaced pictures are not read", false;
  switch (h.colorType) {
    case 0:
      h.channels = 1;
      break;
    case 2:
      h.channels = 3;
      break;
    case 3:
      h.channels = 1;
      break;
    case 4:
      h.channels = 2;
      break;
    case 6:
      h.channels = 4;
      break;
    default:
      return error = "unknown colour type", false;
  }
  return true;
}

void ToRgba(const std::vector<std::uint8_t>& raw, const Header& h,
            const std::vector<std::uint8_t>& palette, const std::vector<std::uint8_t>& alpha,
            Image& out) {
  out = Image(h.width, h.height);
  size_t stride = size_t(h.width) * h.channels;
  for (int y = 0; y < h.height; ++y) {
    const std::uint8_t* row = &raw[y * (stride + 1) + 1];
    for (int x = 0; x < h.width; ++x) {
      const std::uint8_t* s = row + size_t(x) * h.channels;
      std::uint8_t* d = out.Pixel(x, y);
      switch (h.colorType) {
        case 0:
          d[0] = d[1] = d[2] = s[0];
          d[3] = 255;
          break;
        case 4:
          d[0] = d[1] = d[2] = s[0];
          d[3] = s[1];
          break;
        case 2:
          d[0] = s[0];
          d[1] = s[1];
          d[2] = s[2];
          d[3] = 255;
          break;
        case 6:
          std::memcpy(d, s, 4);
          break;
        case 3: {
          size_t i = s[0];
          bool known = i * 3 + 2 < palette.size();
          d[0] = known ? palette[i * 3] : 0;
          d[1] = known ? palette[i * 3 + 1] : 0;
          d[2] = known ? palette[i * 3 + 2] : 0;
          d[3] = i < alpha.size() ? alpha[i] : 255;
          break;
        }
      }
    }
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
  std::vector<std::uint8_t> out(kSignature, kSignature + 8);
  std::vector<std::uint8_t> ihdr;
  PutU32(ihdr, static_cast<std::uint32_t>(image.width));
  PutU32(ihdr, static_cast<std::uint32_t>(image.height));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, no interlace
  PutChunk(out, "IHDR", ihdr);
  size_t stride = size_t(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((stride + 1) * image.height);
  for (int y = 0; y < image.height; ++y) {
    raw.push_back(0);  // no filter: simple, and deflate still packs flat colours well
    const std::uint8_t* row = image.rgba.data() + y * stride;
    raw.insert(raw.end(), row, row + stride);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
  packed.resize(packedSize);
  PutChunk(out, "IDAT", packed);
  PutChunk(out, "IEND", {});
  return out;
}

bool DecodePng(const std::vector<std::uint8_t>& bytes, Image& out, std::string& error) {
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSignature, 8) != 0)
    return error = "not a PNG file", false;
  Header h;
  std::vector<std::uint8_t> idat, palette, alpha;
  bool seenHeader = false, seenEnd = false;
  for (size_t pos = 8; pos + 12 <= bytes.size() && !seenEnd;) {
    std::uint32_t len = GetU32(&bytes[pos]);
    if (len > bytes.size() - pos - 12) return error = "truncated chunk", false;
    const std::uint8_t* type = &bytes[pos + 4];
    const std::uint8_t* data = &bytes[pos + 8];
    uLong crc = crc32(0L, type, len + 4);
    if (crc != GetU32(data + len)) return error = "chunk checksum mismatch", false;
    std::string name(reinterpret_cast<const char*>(type), 4);
    if (name == "IHDR") {
      if (!ReadHeader(data, len, h, error)) return false;
      seenHeader = true;
    } else if (name == "PLTE") {
      palette.assign(data, data + len);
    } else if (name == "tRNS") {
      alpha.assign(data, data + len);
    } else if (name == "IDAT") {
      idat.insert(idat.end(), data, data + len);
    } else if (name == "IEND") {
      seenEnd = true;
    }
    pos += 12 + len;
  }
  if (!seenHeader || !seenEnd || idat.empty()) return error = "missing IHDR, IDAT or IEND", false;
  size_t stride = size_t(h.width) * h.channels;
  std::vector<std::uint8_t> raw((stride + 1) * h.height);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK ||
      rawSize != raw.size())
    return error = "bad compressed picture data", false;
  if (!Unfilter(raw, h.height, stride, h.channels, error)) return false;
  ToRgba(raw, h, palette, alpha, out);
  return true;
}

bool WritePngFile(const std::string& path, const Image& image, std::string& error) {
  namespace fs = std::filesystem;
  if (image.Empty()) return error = path + ": nothing to write (empty picture)", false;
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::vector<std::uint8_t> bytes = EncodePng(image);
  std::string temp = path + ".tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
    if (!f.good()) {
      fs::remove(temp, ec);
      return error = path + ": cannot write the file", false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    return error = path + ": cannot replace the file", false;
  }
  return true;
}

bool ReadPngFile(const std::string& path, Image& out, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return error = path + ": cannot open the file", false;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
  if (DecodePng(bytes, out, error)) return true;
  error = path + ": " + error;
  return false;
}

}  // namespace ink
