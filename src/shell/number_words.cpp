/*
 * Spells numbers by splitting off the hundreds digit and handing the remainder to a helper that
 * covers 0 to 99. Both steps look words up in tables indexed by digit or by small number, one set
 * per language.
 */
#include "shell/number_words.hpp"

#include <array>

namespace pikuro {
namespace {

// Spanish writes numbers up to 29 as single words, so they are listed whole.
constexpr std::array<const char*, 30> es_units = {
    "cero",         "uno",         "dos",        "tres",        "cuatro",     "cinco",
    "seis",         "siete",       "ocho",       "nueve",       "diez",       "once",
    "doce",         "trece",       "catorce",    "quince",      "dieciséis",  "diecisiete",
    "dieciocho",    "diecinueve",  "veinte",     "veintiuno",   "veintidós",  "veintitrés",
    "veinticuatro", "veinticinco", "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
// Indexed by the tens digit; the blanks are never read, as numbers below 30 return earlier.
constexpr std::array<const char*, 10> es_tens = {
    "", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
constexpr std::array<const char*, 10> es_hundreds = {
    "",           "ciento",      "doscientos",  "trescientos", "cuatrocientos",
    "quinientos", "seiscientos", "setecientos", "ochocientos", "novecientos"};

constexpr std::array<const char*, 20> en_units = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> en_tens = {"",      "",      "twenty",  "thirty", "forty",
                                                 "fifty", "sixty", "seventy", "eighty", "ninety"};

// Needs n from 0 to 99, since nothing here checks the table index. In Spanish 42 gives "cuarenta"
// + " y " + "dos", and 40 stops at the tens.
std::string below_hundred(int n, bool spanish) {
    const auto i = static_cast<std::size_t>(n);
    if (spanish) {
        if (n < 30) return es_units[i];
        const std::string tens = es_tens[i / 10];
        return n % 10 ? tens + " y " + es_units[i % 10] : tens;
    }
    if (n < 20) return en_units[i];
    const std::string tens = en_tens[i / 10];
    return n % 10 ? tens + "-" + en_units[i % 10] : tens;
}

}  // namespace

std::string number_in_words(int n, bool spanish, const std::string& after_hundreds) {
    if (n < 0 || n > 999) return {};
    if (n < 100) return below_hundred(n, spanish);
    const int h = n / 100, rest = n % 100;
    if (spanish) {
        // Exactly 100 is "cien"; the table's "ciento" serves 101 to 199.
        if (n == 100) return "cien";
        const std::string hundreds = es_hundreds[static_cast<std::size_t>(h)];
        return rest ? hundreds + after_hundreds + below_hundred(rest, true) : hundreds;
    }
    // The units table also names the hundreds digit: 426 takes "four" from it, then "and " and
    // "twenty-six".
    const std::string hundreds = std::string(en_units[static_cast<std::size_t>(h)]) + " hundred";
    return rest ? hundreds + after_hundreds + "and " + below_hundred(rest, false) : hundreds;
}

}  // namespace pikuro
