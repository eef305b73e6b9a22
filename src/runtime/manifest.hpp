#pragma once
#include <cstdint>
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

// What a file of the assets must be, byte for byte, before anything decodes it.
struct file_check {
    std::uint64_t bytes = 0;
    std::string sha256;  // 64 lower-case hex digits
};

// The asset manifest: every sprite, sound and font by its asset name, and the size and
// SHA-256 of every file. Line format (blank lines and '#' comments ignored):
//   sprite <name> <file> <width> <height> <frames> <pixel_width> <pixel_height> <bytes> <sha256>
//   sound  <name> <file> <bytes> <sha256>
//   font   <name> <file> <pixel_size> <bytes> <sha256>
//   end    <entries>
// The end line comes last and counts the entries above it: a manifest cut short at a line
// break is told from a whole one by it.
class manifest {
public:
    // Parses the text; malformed lines are skipped and counted in `errors`, and so are a
    // name listed a second time, a missing or wrong end line and anything after it. Every
    // number is a field of its own, digits only ("260+1" is a fault, not 260 and 1).
    static manifest parse(std::string_view text);

    const sprite_info* sprite(const std::string& name) const;
    const std::string* sound(const std::string& name) const;
    const font_info* font(const std::string& name) const;
    // The size and hash of an asset file by its path; null for a file not listed.
    const file_check* check(const std::string& file) const;

    const std::map<std::string, sprite_info>& sprites() const { return sprites_; }
    const std::map<std::string, std::string>& sounds() const { return sounds_; }
    const std::map<std::string, font_info>& fonts() const { return fonts_; }
    const std::map<std::string, file_check>& checks() const { return checks_; }
    int errors() const { return errors_; }
    // The first fault, as "line N: what", or "" when there is none.
    const std::string& first_error() const { return first_error_; }

private:
    void fault(int line, const std::string& what);

    std::map<std::string, sprite_info> sprites_;
    std::map<std::string, std::string> sounds_;
    std::map<std::string, font_info> fonts_;
    std::map<std::string, file_check> checks_;
    int errors_ = 0;
    std::string first_error_;
};

}  // namespace pikuro
