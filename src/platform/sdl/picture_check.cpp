/*
 * Judges from the bytes alone whether a picture file is complete. picture_fault picks a check by
 * the file's opening bytes: a PNG is walked chunk by chunk, comparing stored CRCs with computed
 * ones, and a WebP has one size field compared. No pixel is decoded and no state is kept but a
 * constant CRC table. Anything else gets "", so an empty result means no fault found rather than a
 * known format.
 */
#include "platform/sdl/picture_check.hpp"

#include <array>
#include <cstdint>

namespace pikuro::sdl {
namespace {

std::uint32_t crc32(std::string_view type_and_data) {
    // Built once, on the first call; initialising a static local is thread-safe in C++.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : type_and_data) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::uint32_t big_endian(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return u(0) << 24 | u(1) << 16 | u(2) << 8 | u(3);
}

std::uint32_t little_endian(std::string_view b, std::size_t at) {
    auto u = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + i]));
    };
    return u(0) | u(1) << 8 | u(2) << 16 | u(3) << 24;
}

std::string png_fault(std::string_view b) {
    // Starts past the 8-byte signature. A chunk is length, type, data and CRC, so 12 bytes besides
    // its data: 13 data bytes at 8 put the CRC at 29 and the next chunk at 33.
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::uint32_t length = big_endian(b, at);
        const std::string type(b.substr(at + 4, 4));
        // The loop condition keeps this subtraction from wrapping below zero.
        if (length > b.size() - at - 12) return "the file ends inside its " + type + " chunk";
        // The CRC covers type and data but not the length, hence the start at + 4.
        if (crc32(b.substr(at + 4, 4 + length)) != big_endian(b, at + 8 + length))
            return "the CRC of its " + type + " chunk is wrong";
        at += 12 + length;
        if (type == "IEND") return "";
    }
    return "the file ends before its IEND chunk";
}

}  // namespace

std::string picture_fault(std::string_view b) {
    if (b.size() >= 8 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return png_fault(b);
    // The RIFF size leaves out its own 8-byte header: a 100-byte file stores 92.
    if (b.size() >= 12 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP")
        return little_endian(b, 4) + 8 == b.size() ? "" : "its RIFF size is not the file's";
    return "";
}

}  // namespace pikuro::sdl
