#include "engine/data/json_parse.h"

#include <type_traits>
#include <vector>

#include "engine/core/fields.h"

namespace ink {
namespace {

using Json = nlohmann::json;

/// Builds the value as the library's own parser would, while it knows the JSON path of the place
/// being read (for messages) and refuses to open a container beyond kMaxJsonDepth.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(Json& root) : root_(root) {}

  bool null() { return Place(nullptr) != nullptr; }
  bool boolean(bool v) { return Place(v) != nullptr; }
  bool number_integer(Json::number_integer_t v) { return Place(v) != nullptr; }
  bool number_unsigned(Json::number_unsigned_t v) { return Place(v) != nullptr; }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Place(v) != nullptr; }
  bool string(Json::string_t& v) { return Place(std::move(v)) != nullptr; }
  bool binary(Json::binary_t& v) { return Place(Json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(Json::object(), false); }
  bool start_array(std::size_t) { return Open(Json::array(), true); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    Level& top = levels_.back();
    top.key = std::move(k);
    top.hasKey = true;
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    if constexpr (std::is_same_v<Exception, Json::out_of_range>)
      error_ = Path() + ": expected a number a double can hold (" + JsonErrorText(e) + ")";
    else
      error_ = Path() + ": not valid JSON (" + JsonErrorText(e) + ")";
    return false;
  }

  const std::string& Error() const { return error_; }

  /// The place being read: every open container, and in the innermost one the element or member
  /// that the parser has reached.
  std::string Path() const {
    std::string path = "$";
    for (size_t i = 0; i < levels_.size(); ++i) {
      const Level& l = levels_[i];
      bool innermost = i + 1 == levels_.size();
      if (l.array) {
        // Outer arrays hold the child being read as their last element; the innermost one is
        // reading the element after those it holds.
        size_t index = innermost ? l.value->size() : l.value->size() - 1;
        path += "[" + std::to_string(index) + "]";
      } else if (l.hasKey) {
        path += "." + l.key;
      }
    }
    return path;
  }

 private:
  struct Level {
    Json* value;
    bool array;
    bool hasKey = false;
    std::string key;  // the member being read
  };

  /// Puts `v` where the parser stands; returns where it went.
  Json* Place(Json&& v) {
    if (levels_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& top = levels_.back();
    if (top.array) {
      top.value->push_back(std::move(v));
      return &top.value->back();
    }
    Json& slot = (*top.value)[top.key];
    slot = std::move(v);
    return &slot;
  }

  bool Open(Json&& container, bool array) {
    if (levels_.size() >= static_cast<size_t>(kMaxJsonDepth)) {
      error_ = Path() + ": nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
      return false;
    }
    // The parent does not grow while this container is open, so the pointer stays valid.
    Json* placed = Place(std::move(container));
    levels_.push_back({placed, array, false, {}});
    return true;
  }

  bool Close() {
    levels_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Level> levels_;
  std::string error_;
};

}  // namespace

std::string JsonErrorText(const nlohmann::json::exception& e) {
  std::string what = e.what();
  if (what.rfind("[json.exception.", 0) == 0) {
    size_t close = what.find("] ");
    if (close != std::string::npos) return what.substr(close + 2);
  }
  return what;
}

std::string TryParseJson(std::string_view text, nlohmann::json& out) {
  Json value;
  BoundedBuilder builder(value);
  try {
    if (!Json::sax_parse(text.data(), text.data() + text.size(), &builder))
      return builder.Error().empty() ? "$: not valid JSON" : builder.Error();
  } catch (const Json::exception& e) {
    return builder.Path() + ": " + JsonErrorText(e);
  }
  out = std::move(value);
  return {};
}

nlohmann::json ParseJson(std::string_view text, const std::string& file) {
  Json value;
  std::string problem = TryParseJson(text, value);
  if (!problem.empty()) throw DataError(file + ": " + problem);
  return value;
}

}  // namespace ink
