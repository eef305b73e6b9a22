/*
 * Walks an Ogg file page by page, using each header's segment table to find where the next page
 * must start, and returns the first fault met as a sentence. Each length is checked against the
 * bytes left before it is used to read further. Files that do not begin with OggS pass unexamined,
 * empty ones included.
 */
#include "platform/sdl/sound_check.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace pikuro::sdl {
namespace {

// The CRC of an Ogg page (polynomial 0x04C11DB7, not reflected), its CRC field taken as 0.
std::uint32_t ogg_crc(std::string_view page) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n << 24;
            for (int k = 0; k < 8; ++k) c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto b = static_cast<unsigned char>(i >= 22 && i < 26 ? 0 : page[i]);
        c = (c << 8) ^ table[((c >> 24) ^ b) & 0xFF];
    }
    return c;
}

}  // namespace

std::string sound_fault(std::string_view b) {
    if (b.substr(0, 4) != "OggS") return "";
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(b[i]); };
    std::size_t at = 0;
    bool ended = false;
    int pages = 0;
    while (at < b.size()) {
        if (ended) return "data after the page that ends the stream";
        if (b.size() - at < 27 || b.substr(at, 4) != "OggS")
            return "page " + std::to_string(pages + 1) + " is cut short or not a page";
        // Byte 26 counts the segments, whose lengths follow one byte each: segments of 255 and 10
        // make a page of 27 + 2 + 265 = 294 bytes.
        const std::size_t segments = byte(at + 26);
        if (b.size() - at < 27 + segments) return "the file ends inside a page";
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i) body += byte(at + 27 + i);
        const std::size_t size = 27 + segments + body;
        if (b.size() - at < size) return "the file ends inside a page";
        // The field is little-endian; its top byte is widened first, as an int shifted by 24 could
        // overflow.
        const std::uint32_t want = byte(at + 22) | byte(at + 23) << 8 | byte(at + 24) << 16 |
                                   static_cast<std::uint32_t>(byte(at + 25)) << 24;
        if (ogg_crc(b.substr(at, size)) != want)
            return "the CRC of page " + std::to_string(pages + 1) + " is wrong";
        ended = (byte(at + 5) & 0x04) != 0;
        at += size;
        ++pages;
    }
    return ended ? "" : "the file ends before its last page (cut short)";
}

}  // namespace pikuro::sdl
