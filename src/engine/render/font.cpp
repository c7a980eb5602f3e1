/*
 * Turns a text and a pixel size into a picture through SDL_ttf. Rasterize looks in the text cache
 * first and goes to FontOfSize only on a miss, which starts the library, reads the font file and
 * opens the size on first need. All of this lives in one process-wide state, which Shutdown
 * empties so that the next request starts over.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <climits>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/user_files.h"

namespace ink {
namespace {

constexpr size_t kMaxCachedTexts = 256;

struct FontState {
  std::string path = Font::kDefaultPath;
  bool ttfReady = false;
  bool failed = false;  // logged once
  // The font file's bytes: every open font reads from them, so they live until Shutdown.
  std::string file;
  std::map<int, TTF_Font*> fonts;
  std::map<std::pair<std::string, int>, std::shared_ptr<const Image>> texts;
};

FontState& State() {
  // Never destroyed: fonts may still be open while the process exits.
  static FontState* s = new FontState;
  return *s;
}

TTF_Font* FontOfSize(int size) {
  FontState& s = State();
  // One failure turns off every size, including those already open, until Shutdown clears the
  // flag.
  if (s.failed) return nullptr;
  if (!s.ttfReady) {
    if (TTF_Init() != 0) {
      s.failed = true;
      Log::Error(std::string("[Font] cannot start the font library: ") + TTF_GetError());
      return nullptr;
    }
    s.ttfReady = true;
  }
  auto it = s.fonts.find(size);
  if (it != s.fonts.end()) return it->second;
  std::string why;
  if (s.file.empty() && ReadUserFile(s.path, s.file, why) != FileRead::kRead) {
    s.failed = true;
    s.file.clear();
    Log::Error("[Font] cannot open " + s.path + ": " + why);
    return nullptr;
  }
  // SDL reads these bytes in place and takes their count as an int, hence the size check.
  SDL_RWops* rw = s.file.size() <= static_cast<size_t>(INT_MAX)
                      ? SDL_RWFromConstMem(s.file.data(), static_cast<int>(s.file.size()))
                      : nullptr;
  // The 1 gives `rw` to SDL_ttf, which closes it even when opening fails.
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
  if (!f) {
    s.failed = true;
    Log::Error("[Font] cannot open " + s.path + ": " + TTF_GetError());
    return nullptr;
  }
  s.fonts[size] = f;
  return f;
}

std::shared_ptr<const Image> ToImage(SDL_Surface* surface) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return nullptr;
  auto img = std::make_shared<Image>(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  // Row by row, since a surface's pitch may be wider than its pixels.
  for (int y = 0; y < rgba->h; ++y)
    SDL_memcpy(img->Pixel(0, y), static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch,
               static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return img;
}

}  // namespace

void Font::SetPath(std::string path) {
  Shutdown();
  State().path = std::move(path);
}

bool Font::Available() {
  return FontOfSize(16) != nullptr;
}

std::shared_ptr<const Image> Font::Rasterize(std::string_view utf8, int pixelSize) {
  if (utf8.empty() || pixelSize <= 0) return nullptr;
  FontState& s = State();
  auto key = std::make_pair(std::string(utf8), pixelSize);
  if (auto it = s.texts.find(key); it != s.texts.end()) return it->second;
  TTF_Font* font = FontOfSize(pixelSize);
  if (!font) return nullptr;
  // `utf8` need not end in a zero byte; the key's string does.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.first.c_str(), {255, 255, 255, 255});
  if (!surface) return nullptr;
  auto img = ToImage(surface);
  SDL_FreeSurface(surface);
  // With 256 texts held, the next new one empties the whole cache; pictures that callers still
  // hold live on through their shared pointers.
  if (s.texts.size() >= kMaxCachedTexts) s.texts.clear();
  s.texts[key] = img;
  return img;
}

void Font::Shutdown() {
  FontState& s = State();
  // Fonts close before their bytes go and before TTF_Quit ends the library they belong to.
  for (auto& [size, f] : s.fonts) TTF_CloseFont(f);
  s.fonts.clear();
  s.file.clear();
  s.texts.clear();
  s.failed = false;
  if (s.ttfReady) TTF_Quit();
  s.ttfReady = false;
}

}  // namespace ink
