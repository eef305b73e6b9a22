#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace pikuro {

// SHA-256 (FIPS 180-4), fed in pieces: what the asset manifest records of every file.
class sha256 {
public:
    sha256();
    void add(std::string_view bytes);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hex();

private:
    void block(const unsigned char* p);
    std::array<std::uint32_t, 8> h_;
    std::array<unsigned char, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0;  // bytes fed
};

inline std::string sha256_hex(std::string_view bytes) {
    sha256 s;
    s.add(bytes);
    return s.hex();
}

}  // namespace pikuro
