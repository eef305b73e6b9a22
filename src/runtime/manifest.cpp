#include "runtime/manifest.hpp"

#include <sstream>

namespace pikuro {
namespace {

bool is_sha256(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Reads the size and hash that end every entry line.
bool read_check(std::istringstream& fields, file_check& c) {
    std::string bytes;
    if (!(fields >> bytes >> c.sha256) || bytes.empty() || bytes.size() > 12) return false;
    for (char ch : bytes)
        if (ch < '0' || ch > '9') return false;
    c.bytes = std::stoull(bytes);
    return is_sha256(c.sha256);
}

}  // namespace

void manifest::fault(int line, const std::string& what) {
    if (errors_++ == 0) first_error_ = "line " + std::to_string(line) + ": " + what;
}

manifest manifest::parse(std::string_view text) {
    manifest m;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0, entries = 0;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string kind, name, file, rest;
        if (!(fields >> kind)) continue;
        if (ended) {
            m.fault(number, "text after the end line");
            continue;
        }
        bool ok = false;
        file_check check;
        if (kind == "sprite") {
            sprite_info s;
            ok = static_cast<bool>(fields >> name >> s.file >> s.width >> s.height >> s.frames >>
                                   s.pixel_width >> s.pixel_height) &&
                 s.frames >= 1 && s.width > 0 && s.height > 0 && read_check(fields, check);
            if (ok) m.sprites_[name] = s, file = s.file;
        } else if (kind == "sound") {
            ok = static_cast<bool>(fields >> name >> file) && read_check(fields, check);
            if (ok) m.sounds_[name] = file;
        } else if (kind == "font") {
            font_info f;
            ok = static_cast<bool>(fields >> name >> f.file >> f.pixel_size) && f.pixel_size > 0 &&
                 read_check(fields, check);
            if (ok) m.fonts_[name] = f, file = f.file;
        } else if (kind == "end") {
            int count = -1;
            ended = true;
            if (!(fields >> count) || count != entries) {
                m.fault(number, "the end line counts " + std::to_string(count) + " entries, " +
                                    std::to_string(entries) + " come before it");
                continue;
            }
            ok = true;
        }
        if (ok && kind != "end") {
            ++entries;
            m.checks_[file] = check;
        }
        if (!ok || (fields >> rest)) m.fault(number, "not a manifest line");
    }
    if (!ended) m.fault(number, "no end line: the manifest is cut short");
    return m;
}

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

const file_check* manifest::check(const std::string& file) const {
    auto it = checks_.find(file);
    return it == checks_.end() ? nullptr : &it->second;
}

}  // namespace pikuro
