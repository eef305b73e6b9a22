#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pikuro {

// The text form of a list of whole numbers, as the results file keeps it (inside Base64):
// the numbers in decimal, in list order, separated by single commas, with nothing before,
// after or between them. For example {1, 0, 1} is "1,0,1" and an empty list is "".
// A number is an optional "-" followed by one or more ASCII digits, with no leading zeros and
// no "-0", and must fit in an int: each list has exactly one text.
std::string write_lista(const std::vector<int>& numbers);

// The list that write_lista wrote, or nothing when the text is not of that form.
std::optional<std::vector<int>> read_lista(std::string_view text);

}  // namespace pikuro
