// Base64 of the progress files: decoding never fails loudly, and what decodes is canonical
// (encoding it again gives the same text); any bytes encode and decode back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = pikuro::base64_decode(text);
        bytes && pikuro::base64_encode(*bytes) != text)
        std::abort();
    if (pikuro::base64_decode(pikuro::base64_encode(text)) != text) std::abort();
    return 0;
}
