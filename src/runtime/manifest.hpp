#pragma once
#include <map>
#include <string>
#include <string_view>

namespace pikuro {

struct sprite_info {
    std::string file;
    double width = 0, height = 0;  // one frame, in virtual pixels at scale 1
    int frames = 1;
    int pixel_width = 0, pixel_height = 0;  // the whole file
};

struct font_info {
    std::string file;
    int pixel_size = 0;
};

// The asset manifest: every sprite, sound and font by its asset name.
// Line format (blank lines and '#' comments ignored):
//   sprite <name> <file> <width> <height> <frames> <pixel_width> <pixel_height>
//   sound  <name> <file>
//   font   <name> <file> <pixel_size>
class manifest {
public:
    // Parses the text; malformed lines are skipped and counted in `errors`.
    static manifest parse(std::string_view text);

    const sprite_info* sprite(const std::string& name) const;
    const std::string* sound(const std::string& name) const;
    const font_info* font(const std::string& name) const;

    const std::map<std::string, sprite_info>& sprites() const { return sprites_; }
    const std::map<std::string, std::string>& sounds() const { return sounds_; }
    const std::map<std::string, font_info>& fonts() const { return fonts_; }
    int errors() const { return errors_; }

private:
    std::map<std::string, sprite_info> sprites_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, font_info> fonts_;
    int errors_ = 0;
};

}  // namespace pikuro
