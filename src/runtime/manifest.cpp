#include "runtime/manifest.hpp"

#include <sstream>

namespace pikuro {

manifest manifest::parse(std::string_view text) {
    manifest m;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream fields(line);
        std::string kind, name, file;
        if (!(fields >> kind)) continue;
        std::string rest;
        bool ok = false;
        if (kind == "sprite") {
            sprite_info s;
            ok = static_cast<bool>(fields >> name >> s.file >> s.width >> s.height >> s.frames >>
                                   s.pixel_width >> s.pixel_height) &&
                 s.frames >= 1 && s.width > 0 && s.height > 0;
            if (ok) m.sprites_[name] = s;
        } else if (kind == "sound") {
            ok = static_cast<bool>(fields >> name >> file);
            if (ok) m.sounds_[name] = file;
        } else if (kind == "font") {
            font_info f;
            ok = static_cast<bool>(fields >> name >> f.file >> f.pixel_size) && f.pixel_size > 0;
            if (ok) m.fonts_[name] = f;
        }
        if (!ok || (fields >> rest)) ++m.errors_;
    }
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

}  // namespace pikuro
