#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pikuro {

// Base64 with the standard alphabet (A-Z a-z 0-9 + /) and "=" padding, as in RFC 4648.
std::string base64_encode(std::string_view bytes);

// The bytes of a Base64 string, or nothing when the string is not canonical Base64: its
// length is not a multiple of 4, it holds a character outside the alphabet (line breaks and
// blanks included), "=" appears anywhere but as one or two final characters, or the bits
// that padding leaves over are not zero.
std::optional<std::string> base64_decode(std::string_view text);

}  // namespace pikuro
