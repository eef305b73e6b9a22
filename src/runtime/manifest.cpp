/*
 * Reads a text list of sprites, sounds and fonts into lookup tables, with the size and hash of
 * each file. Parsing goes line by line: a line is split into fields, checked in full by the small
 * field readers, and only then stored. A bad line does not stop the parse; it is counted as a
 * fault and the next one is read. A closing line with the number of entries shows whether the list
 * arrived whole.
 */
#include "runtime/manifest.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

namespace pikuro {
namespace {

// Upper-case hex digits are refused, so each hash has a single spelling.
bool is_sha256(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// A field that is a whole number and nothing else: "260+1" is no number (a stream would read
// 260 and leave "+1" for the next field).
template <class Int>
bool whole(const std::string& field, Int& out) {
    const char* end = field.data() + field.size();
    // The first-digit test rules out "-5", which from_chars would take for a signed type. A number
    // too big for Int passes here but fails in from_chars.
    if (field.empty() || field.size() > 12 || field[0] < '0' || field[0] > '9') return false;
    const auto [p, ec] = std::from_chars(field.data(), end, out);
    return ec == std::errc() && p == end;
}

// A field that is a positive decimal number (a sprite's size may have a fraction).
// Read as digits, a point and digits, rather than by from_chars: the browser build's standard
// library has no from_chars for floating point.
bool positive(const std::string& field, double& out) {
    // "2.05" is read as units 2 and digits "05", so 2 + 5 / 100; dividing by the digit count keeps
    // the leading zero's weight. ".5" and "5." are refused, as one part is empty.
    const auto point = field.find('.');
    std::uint64_t units = 0, fraction = 0;
    if (!whole(field.substr(0, point), units)) return false;
    double value = static_cast<double>(units);
    if (point != std::string::npos) {
        const std::string digits = field.substr(point + 1);
        if (!whole(digits, fraction)) return false;
        value += static_cast<double>(fraction) / std::pow(10.0, static_cast<double>(digits.size()));
    }
    out = value;
    return out > 0;
}

// The size and hash that end every entry line.
bool read_check(const std::string& bytes, const std::string& hash, file_check& c) {
    c.sha256 = hash;
    return whole(bytes, c.bytes) && is_sha256(hash);
}

std::string count_of(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

void manifest::fault(int line, const std::string& what) {
    if (errors_++ == 0)
        first_error_ = line > 0 ? "line " + std::to_string(line) + ": " + what : what;
}

manifest manifest::parse(std::string_view text) {
    manifest m;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0, entries = 0;
    bool ended = false, any = false;
    std::map<std::string, int> named;  // each name and the line it was first listed on
    while (std::getline(in, line)) {
        ++number;
        // A "#" starts a comment anywhere in a line, so no field can contain one. The line was
        // counted before this, which keeps the numbers in messages true to the text.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> f;
        for (std::string w; words >> w;) f.push_back(std::move(w));
        if (f.empty()) continue;
        any = true;
        if (ended) {
            m.fault(number, "text after the end line");
            continue;
        }
        const std::string& kind = f[0];
        bool ok = false;
        file_check check;
        std::string file;
        if (kind == "sprite" && f.size() == 10) {
            sprite_info s;
            s.file = file = f[2];
            // The fields after the name and file are width, height, frame count, pixel width,
            // pixel height, bytes and hash.
            ok = positive(f[3], s.width) && positive(f[4], s.height) && whole(f[5], s.frames) &&
                 s.frames >= 1 && whole(f[6], s.pixel_width) && whole(f[7], s.pixel_height) &&
                 read_check(f[8], f[9], check);
            if (ok) m.sprites_[f[1]] = s;
        } else if (kind == "sound" && f.size() == 5) {
            file = f[2];
            ok = read_check(f[3], f[4], check);
            if (ok) m.sounds_[f[1]] = file;
        } else if (kind == "font" && f.size() == 6) {
            font_info fi;
            fi.file = file = f[2];
            ok = whole(f[3], fi.pixel_size) && fi.pixel_size > 0 && read_check(f[4], f[5], check);
            if (ok) m.fonts_[f[1]] = fi;
        } else if (kind == "end" && f.size() == 2) {
            ended = true;
            int count = -1;
            // Only accepted entries are counted: with three listed and one malformed, "end 3"
            // meets a count of 2 and adds a second fault.
            if (!whole(f[1], count) || count != entries) {
                m.fault(number, "the end line counts " + count_of(count, "entry", "entries") +
                                    ", " + std::to_string(entries) +
                                    (entries == 1 ? " comes" : " come") + " before it");
            }
            continue;
        }
        if (!ok) {
            m.fault(number, "not a manifest line");
            continue;
        }
        // Names are shared by all three kinds, so a sprite and a sound cannot have the same one.
        // emplace keeps the first line number, which a third listing reports too.
        if (const auto [first, fresh] = named.emplace(f[1], number); !fresh) {
            m.fault(number, f[1] + " is listed twice (first on line " +
                                std::to_string(first->second) + ")");
            continue;
        }
        ++entries;
        // Keyed by file, not by name: when two names share a file, the later line's check stands.
        m.checks_[file] = check;
    }
    if (!any)
        m.fault(0, "the manifest is empty");
    else if (!ended)
        m.fault(number, "no end line: the manifest is cut short");
    return m;
}

// Null for an unknown name. The pointer leads into the manifest's own table, so it must not
// outlive the manifest; the lookups below work the same way.
const sprite_info* manifest::sprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const std::string* manifest::sound(const std::string& name) const {
    auto it = sounds_.find(name);
    return it == sounds_.end() ? nullptr : &it->second;
}

const font_info* manifest::font(const std::string& name) const {
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : &it->second;
}

// Takes the file as its entry line gives it, not the asset's name.
const file_check* manifest::check(const std::string& file) const {
    auto it = checks_.find(file);
    return it == checks_.end() ? nullptr : &it->second;
}

}  // namespace pikuro
