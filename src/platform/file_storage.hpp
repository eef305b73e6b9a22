#pragma once
#include <filesystem>

#include "platform/storage.hpp"

namespace pikuro {

// Files in one folder. A write goes to a temporary file that is flushed to disk and then
// renamed over the target, so a crash leaves either the old content or the new.
class file_storage : public storage {
public:
    explicit file_storage(std::filesystem::path folder);
    bool exists(const std::string& name) const override;
    bool write(const std::string& name, const std::string& text) override;
    std::optional<std::string> read(const std::string& name) const override;
    bool rename(const std::string& from, const std::string& to) override;
    void remove(const std::string& name) override;
    const std::filesystem::path& folder() const { return folder_; }

protected:
    // Moves the finished temporary file into place; tests override it to simulate a crash.
    virtual bool commit(const std::filesystem::path& temp, const std::filesystem::path& target);

private:
    std::filesystem::path path(const std::string& name) const;
    std::filesystem::path folder_;
};

}  // namespace pikuro
