#include "ads/json.hpp"

#include <cstddef>
#include <set>

namespace pikuro::json {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";  // U+FFFD

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0 when there is
// none; `bad` is then how many bytes make up the ill-formed part to replace (at least 1).
// The ranges are those of the Unicode standard's table of well-formed byte sequences, so
// overlong forms, surrogates and code points above U+10FFFF are all refused.
std::size_t sequence(std::string_view s, std::size_t& bad) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    bad = 1;
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead == 0xE0)
        length = 3, lo = 0xA0;
    else if (lead == 0xED)
        length = 3, hi = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF)
        length = 3;
    else if (lead == 0xF0)
        length = 4, lo = 0x90;
    else if (lead == 0xF4)
        length = 4, hi = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3)
        length = 4;
    else
        return 0;  // a stray continuation byte, C0, C1 or F5..FF
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char low = i == 1 ? lo : 0x80, high = i == 1 ? hi : 0xBF;
        if (i >= s.size() || b(i) < low || b(i) > high) {
            // A truncated sequence is replaced as a whole, the byte that broke it is not.
            bad = i;
            return 0;
        }
    }
    return length;
}

}  // namespace

std::string quote(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\b':
                    out += "\\b";
                    break;
                case '\f':
                    out += "\\f";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        out += "\\u00";
                        out += hex[c >> 4];
                        out += hex[c & 0xF];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        std::size_t bad = 1;
        const std::size_t n = sequence(text.substr(i), bad);
        if (n == 0) {
            out += replacement;
            i += bad;
        } else if (n == 3 && c == 0xE2 && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            // The line and paragraph separators are valid JSON, but some log viewers break
            // lines on them; escaped, a record stays on one line everywhere.
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 3;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    out += '"';
    return out;
}

std::string object(const std::map<std::string, std::string>& fields) {
    std::string out = "{";
    std::set<std::string> written;
    for (const auto& [key, value] : fields) {
        // Keys that differ only in ill-formed bytes repair to the same text: the later ones
        // are told apart by a number, so that no key is written twice.
        std::string quoted = quote(key);
        for (int n = 2; !written.insert(quoted).second; ++n)
            quoted = quote(key + " (" + std::to_string(n) + ")");
        if (written.size() > 1) out += ',';
        out += quoted;
        out += ':';
        out += quote(value);
    }
    out += '}';
    return out;
}

}  // namespace pikuro::json
