/*
 * Turns bytes into Base64 text and back, three bytes to four characters, by packing each group
 * into one integer and slicing it into 6-bit or 8-bit pieces. Encoding fills up a short last group
 * with padding. Decoding sets the padding aside first, then uses its length to tell how many bytes
 * the last group carries.
 */
#include "progress/base64.hpp"

#include <cstdint>

namespace pikuro {
namespace {

constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a Base64 character, or -1.
int value_of(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    // Four characters for each group of three bytes begun: 4 bytes reserve (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The unsigned cast matters: a negative char would sign-extend and overwrite the higher
        // bits of n.
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8 |
                                static_cast<std::uint8_t>(bytes[i + 2]);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += alphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        // The single byte "1" (0x31) gives 0x310000, whose top two slices are 12 and 16: "MQ==".
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t n = static_cast<std::uint8_t>(bytes[i]) << 16 |
                                static_cast<std::uint8_t>(bytes[i + 1]) << 8;
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        out += alphabet[n >> 6 & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> base64_decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    // The length is a nonzero multiple of 4 here, so the last but one character exists.
    if (!text.empty() && text.back() == '=') pad = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t body = text.size() - pad;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < body; ++i) {
        const int v = value_of(text[i]);
        if (v < 0) return std::nullopt;  // a stray "=" lands here too
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        if (++count == 4) {
            out += static_cast<char>(bits >> 16 & 0xFF);
            out += static_cast<char>(bits >> 8 & 0xFF);
            out += static_cast<char>(bits & 0xFF);
            bits = 0;
            count = 0;
        }
    }
    // The last group: 2 characters carry 1 byte, 3 carry 2; the bits left over must be zero.
    if (pad == 2) {
        // "MQ==" leaves the 12 bits 0x310: the low four are zero and the rest is 0x31, "1". "MR=="
        // leaves 0x311 and is refused.
        if (bits & 0xF) return std::nullopt;
        out += static_cast<char>(bits >> 4 & 0xFF);
    } else if (pad == 1) {
        if (bits & 0x3) return std::nullopt;
        out += static_cast<char>(bits >> 10 & 0xFF);
        out += static_cast<char>(bits >> 2 & 0xFF);
    }
    return out;
}

}  // namespace pikuro
