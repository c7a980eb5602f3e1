#pragma once
// Reading JSON text for every loader of the engine (data files, the save store, pointer scripts,
// language files, the services' settings and remote-configuration files). Nesting is bounded at the
// parse, so no later walk, copy or dump of a value can run out of stack, and every failure names
// the JSON path where it happened.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ink {

/// Objects and arrays nested deeper than this are refused: far beyond any data the game has, far
/// below what a recursive walk of the value could not afford.
constexpr int kMaxJsonDepth = 256;

/// Parses `text` into `out`. Returns why it is no JSON the game reads, as "<path>: <what>"
/// (for example "$.objects[2]: not valid JSON (parse error at line 4, column 9: ...)"), or an
/// empty text on success. Never throws for bad text.
std::string TryParseJson(std::string_view text, nlohmann::json& out);

/// Parses `text`; throws DataError "<file>: <path>: <what>" when TryParseJson refuses it.
nlohmann::json ParseJson(std::string_view text, const std::string& file);

/// The message of an exception of the JSON library without its "[json.exception.x.n] " tag.
std::string JsonErrorText(const nlohmann::json::exception& e);

}  // namespace ink
