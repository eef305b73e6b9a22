/*
 * Writes a list of ints as comma-separated decimals and reads it back strictly, item by item,
 * refusing the whole text at the first item that writing would not have produced.
 */
#include "progress/lista_text.hpp"

#include <charconv>

namespace pikuro {

std::string write_lista(const std::vector<int>& numbers) {
    std::string out;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += ',';
        out += std::to_string(numbers[i]);
    }
    return out;
}

std::optional<std::vector<int>> read_lista(std::string_view text) {
    std::vector<int> out;
    // Without this, the loop would refuse the empty text as an empty item.
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const auto item =
            text.substr(start, comma == std::string_view::npos ? text.npos : comma - start);
        // from_chars takes an optional "-" and digits only: no "+", blanks or empty items.
        int value = 0;
        const auto* first = item.data();
        const auto* last = item.data() + item.size();
        const auto [end, err] = std::from_chars(first, last, value);
        if (item.empty() || err != std::errc{} || end != last) return std::nullopt;
        // Only the canonical form write_lista gives: no leading zeros, no "-0".
        const std::size_t digits = item.size() - (item.front() == '-' ? 1 : 0);
        // "01" and "-0" fail here while "0" passes; a lone "-" was refused above, so a digit
        // exists.
        if (item[item.size() - digits] == '0' && (digits > 1 || item.front() == '-'))
            return std::nullopt;
        out.push_back(value);
        if (comma == std::string_view::npos) return out;
        // After a final comma, start equals the text's size, so the next item is empty and
        // refused.
        start = comma + 1;
    }
}

}  // namespace pikuro
