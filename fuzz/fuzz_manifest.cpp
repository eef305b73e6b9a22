// The asset manifest: any text parses without harm, a fault is always named, and a list that
// parses clean checks a file for every entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "runtime/manifest.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto m =
        pikuro::manifest::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if ((m.errors() > 0) == m.first_error().empty()) std::abort();
    if (m.errors() == 0) {
        for (const auto& [name, s] : m.sprites())
            if (!m.check(s.file)) std::abort();
        for (const auto& [name, file] : m.sounds())
            if (!m.check(file)) std::abort();
        for (const auto& [name, f] : m.fonts())
            if (!m.check(f.file)) std::abort();
    }
    return 0;
}
