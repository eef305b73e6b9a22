#pragma once
#include <map>
#include <string>
#include <string_view>

namespace pikuro::json {

// `text` as a JSON string, quotes included. Quotes, backslashes and control characters
// are escaped; valid UTF-8 passes through unchanged; each ill-formed UTF-8 sequence becomes
// one U+FFFD. The result never holds a raw line break, so it always stays on one log line.
std::string quote(std::string_view text);

// The record as one JSON object, keys in the map's order, each written once: a key that
// repairs to the text of one already written gets " (2)", " (3)", ... after it.
std::string object(const std::map<std::string, std::string>& fields);

}  // namespace pikuro::json
