/*
 * Turns a JSON script into timed samples and plays them back as pointer and key events. Parse
 * checks the whole text first and throws DataError at the first mistake, so playback works on
 * samples already in time order. Poll then walks them once with next_, remembering the last
 * position and down state between frames, because a sample may leave either out.
 */
#include "engine/input/pointer_script.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/data/data_loader.h"
#include "engine/data/json_parse.h"
#include "engine/render/camera.h"

namespace ink {
namespace {

using Json = nlohmann::json;

[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& what) {
  throw DataError(file + ": " + where + ": expected " + what);
}

bool IsCoordinate(const Json& j) {
  // A number too large for a float, such as 1e300, turns infinite in the conversion and is
  // refused.
  return j.is_number() && std::isfinite(j.get<float>());
}

PointerSample ReadSample(const Json& j, const std::string& file, const std::string& where,
                         double previousT) {
  if (!j.is_object()) Fail(file, where, "a sample {\"t\", \"x\", \"y\", \"down\"}");
  PointerSample s;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k != "t" && k != "x" && k != "y" && k != "down" && k != "keys")
      Fail(file, where + "." + k, "one of t, x, y, down, keys");
  }
  if (!j.contains("t") || !j["t"].is_number()) Fail(file, where + ".t", "a time in seconds");
  s.t = j["t"].get<double>();
  // Equal times pass, so several samples may share one moment; for the first sample previousT is
  // 0.
  if (s.t < 0 || s.t < previousT) Fail(file, where + ".t", "a time not before the previous one");
  bool hasX = j.contains("x"), hasY = j.contains("y");
  if (hasX != hasY) Fail(file, where, "both x and y, or neither");
  if (hasX) {
    if (!IsCoordinate(j["x"]) || !IsCoordinate(j["y"]))
      Fail(file, where + ".x", "numbers x and y that a float holds");
    s.position = {j["x"].get<float>(), j["y"].get<float>()};
    s.hasPosition = true;
  }
  if (j.contains("down")) {
    if (!j["down"].is_boolean()) Fail(file, where + ".down", "true or false");
    s.hasDown = true;
    s.down = j["down"].get<bool>();
  }
  if (j.contains("keys")) {
    if (!j["keys"].is_array()) Fail(file, where + ".keys", "a list of key names");
    for (size_t i = 0; i < j["keys"].size(); ++i) {
      const Json& k = j["keys"][i];
      // An entry that is no string takes the same path as an unknown name, so both end in the
      // error below.
      Key key = k.is_string() ? KeyFromName(k.get<std::string>()) : Key::None;
      if (key == Key::None)
        Fail(file, where + ".keys[" + std::to_string(i) + "]", "a key name such as \"F12\"");
      s.keys.push_back(key);
    }
  }
  return s;
}

}  // namespace

PointerScript PointerScript::Parse(std::string_view text, const std::string& file) {
  Json j = ParseJson(text, file);
  bool world = false;
  // Points into j, either at the whole value or at its samples member, so j must stay alive and
  // unchanged until the loop below is done.
  const Json* list = &j;
  std::string base = "$";
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "space" && it.key() != "samples")
        Fail(file, "$." + it.key(), "\"space\" or \"samples\"");
    if (j.contains("space")) {
      const Json& sp = j["space"];
      if (!sp.is_string() || (sp != "world" && sp != "screen"))
        Fail(file, "$.space", "\"screen\" or \"world\"");
      world = sp == "world";
    }
    if (!j.contains("samples")) Fail(file, "$.samples", "a list of samples");
    list = &j["samples"];
    base = "$.samples";
  }
  if (!list->is_array()) Fail(file, base, "a list of samples");
  std::vector<PointerSample> samples;
  for (size_t i = 0; i < list->size(); ++i)
    samples.push_back(ReadSample((*list)[i], file, base + "[" + std::to_string(i) + "]",
                                 samples.empty() ? 0 : samples.back().t));
  return PointerScript(std::move(samples), world);
}

PointerScript PointerScript::Load(const std::string& path) {
  return Parse(DataLoader::ReadFile(path), path);
}

// Converts when the sample is played, so the camera's placement at that moment decides the pixel.
Vec2 PointerScript::ToScreen(Vec2 p) {
  if (!worldSpace_) return p;
  Camera* cam = Camera::Main();
  if (!cam) {
    // The flag keeps this to one message per script; the point is then used unconverted as if it
    // were in pixels.
    if (!warnedNoCamera_) Log::Error("[Input] a world-space pointer script needs a main camera");
    warnedNoCamera_ = true;
    return p;
  }
  return cam->WorldToScreenPoint(Vec3(p)).xy();
}

void PointerScript::Poll(double time, InputEvents& out) {
  constexpr double kEpsilon = 1e-6;  // frame clocks are sums of float steps
  // Plays every sample that is due, so a long frame loses none: with samples at 0.50 and 0.60, a
  // poll at 0.61 plays both in order.
  while (next_ < samples_.size() && samples_[next_].t <= time + kEpsilon) {
    const PointerSample& s = samples_[next_++];
    // Without a position of its own, the sample stays at the newest pointer event of this frame,
    // which may come from a source polled earlier, or else where this script last was.
    Vec2 pos = s.hasPosition ? ToScreen(s.position)
                             : (out.pointer.empty() ? lastPosition_ : out.pointer.back().position);
    lastPosition_ = pos;
    PointerEvent::Kind kind = PointerEvent::Move;
    // Only a change of the down state gives Down or Up; a repeated "down": true becomes a Move.
    if (s.hasDown && s.down != down_) kind = s.down ? PointerEvent::Down : PointerEvent::Up;
    if (s.hasDown) down_ = s.down;
    out.pointer.push_back({kind, pos});
    // A tap goes into both lists in the same poll; InputState::Next handles downs first, so it
    // registers as pressed and released in one frame.
    for (Key k : s.keys) {
      out.keysDown.push_back(k);
      out.keysUp.push_back(k);
    }
  }
}

}  // namespace ink
