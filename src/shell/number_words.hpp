#pragma once
#include <string>

namespace pikuro {

// A whole number from 0 to 999 written out in words, in Spanish ("cuatrocientos veintiséis")
// or in English ("four hundred and twenty-six"); `after_hundreds` goes between the hundreds
// and the rest ("cuatrocientos\nveintiséis"). Empty outside 0 to 999.
std::string number_in_words(int n, bool spanish, const std::string& after_hundreds = " ");

}  // namespace pikuro
