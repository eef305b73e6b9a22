// The debug log's JSON records: from any fields, one line of JSON whose keys are all
// different. The input is split into key and value texts at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ads/json.hpp"

namespace {

// Reads the JSON string that starts at `i` (at its quote); the index after it, or npos.
std::size_t skip_string(const std::string& s, std::size_t i, std::string& raw) {
    if (i >= s.size() || s[i] != '"') return std::string::npos;
    for (++i; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x20) return std::string::npos;  // a raw control character
        if (c == '"') return i + 1;
        if (c == '\\') raw += s[i++];
        if (i < s.size()) raw += s[i];
    }
    return std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> parts(1);
    for (char c : in) {
        if (c == '\0')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    std::map<std::string, std::string> fields;
    for (std::size_t i = 0; i < parts.size(); i += 2)
        fields[parts[i]] = i + 1 < parts.size() ? parts[i + 1] : "";
    const std::string out = pikuro::json::object(fields);
    if (out.size() < 2 || out.front() != '{' || out.back() != '}') std::abort();
    // {"key":"value","key":"value"}: each key once, nothing unescaped.
    std::set<std::string> keys;
    std::size_t i = 1;
    while (i < out.size() - 1) {
        std::string key, value;
        i = skip_string(out, i, key);
        if (i == std::string::npos || out[i] != ':') std::abort();
        i = skip_string(out, i + 1, value);
        if (i == std::string::npos) std::abort();
        if (!keys.insert(key).second) std::abort();
        if (out[i] == ',')
            ++i;
        else if (i != out.size() - 1)
            std::abort();
    }
    if (keys.size() != fields.size()) std::abort();
    return 0;
}
