// The results list's text: whatever reads is the one text that writes it back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/lista_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto list = pikuro::read_lista(text); list && pikuro::write_lista(*list) != text)
        std::abort();
    return 0;
}
