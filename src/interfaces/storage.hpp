#pragma once
#include <optional>
#include <string>

namespace pikuro {

// What reading a file found: its first line, or why there is none.
struct read_result {
    enum class outcome {
        read,        // `text` holds the file's first line
        missing,     // there is no such file
        unreadable,  // it is there but cannot be read (no permission, an error of the disk)
        too_long,    // it is longer than any file of the game: damaged
    };
    outcome what = outcome::missing;
    std::string text;
};

// Small text files in the app's private folder, named by plain file names.
class storage {
public:
    virtual ~storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // Creates or replaces the file with `text`, all at once: a reader sees the old
    // content or the new, never a part. False when the file could not be written.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    virtual read_result read_file(const std::string& name) const = 0;
    // The file's first line; nothing when it is missing, unreadable or too long.
    std::optional<std::string> read(const std::string& name) const {
        auto r = read_file(name);
        if (r.what != read_result::outcome::read) return std::nullopt;
        return std::move(r.text);
    }
    // Renames a file, replacing the target; false when it could not be done.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& name) = 0;
    // One line about the file `name` for whoever watches the files (the log of the storage's
    // own failures).
    virtual void note(const std::string& /*name*/, const std::string& /*what*/) {}
};

}  // namespace pikuro
