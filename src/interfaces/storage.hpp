#pragma once
#include <optional>
#include <string>

namespace pikuro {

// Small text files in the app's private folder, named by plain file names.
class storage {
public:
    virtual ~storage() = default;
    virtual bool exists(const std::string& name) const = 0;
    // Creates or replaces the file with `text`, all at once: a reader sees the old
    // content or the new, never a part. False when the file could not be written.
    virtual bool write(const std::string& name, const std::string& text) = 0;
    // The file's first line; nothing when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& name) const = 0;
    // Renames a file, replacing the target; false when it could not be done.
    virtual bool rename(const std::string& from, const std::string& to) = 0;
    virtual void remove(const std::string& name) = 0;
};

}  // namespace pikuro
