#include "platform/sdl/sdl_device.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string_view>

namespace pikuro::sdl {
namespace {

std::string system_language() {
    std::string code = locale_language([](const char* name) { return SDL_getenv(name); });
    if (!code.empty()) return code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) code = locales[0].language;
        SDL_free(locales);
    }
    return code;
}

// A stable identifier of this machine, from a hash of its machine id: it is only
// compared with the ads service's test devices, never shown or sent.
std::string machine_identifier() {
    std::string seed;
    std::ifstream in("/etc/machine-id");
    std::getline(in, seed);
    std::uint64_t h1 = 0xcbf29ce484222325ull, h2 = 0x84222325cbf29ce4ull;
    for (unsigned char c : seed) {
        h1 = (h1 ^ c) * 0x100000001b3ull;
        h2 = (h2 ^ c) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    char out[33];
    std::snprintf(out, sizeof out, "%016llX%016llX", static_cast<unsigned long long>(h1),
                  static_cast<unsigned long long>(h2));
    return out;
}

}  // namespace

namespace {

// The language of a locale name, language[_territory][.codeset][@modifier], lower case: "C"
// for the C and POSIX locales, "" when it names no language.
std::string locale_code(std::string_view locale) {
    std::string code(locale.substr(0, locale.find_first_of("_.@")));
    if (code == "C" || code == "POSIX") return "C";
    if (code.size() < 2 || code.size() > 3) return {};
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

// The first language of a LANGUAGE list that the game speaks, else the first in it, else "".
std::string first_of_list(std::string_view list) {
    std::string first;
    for (std::size_t at = 0; at <= list.size();) {
        const std::size_t end = std::min(list.find(':', at), list.size());
        std::string code = locale_code(list.substr(at, end - at));
        at = end + 1;
        if (code.empty() || code == "C") continue;
        for (std::string_view spoken : game_languages)
            if (code == spoken) return code;
        if (first.empty()) first = code;
    }
    return first;
}

}  // namespace

std::string locale_language(const std::function<const char*(const char*)>& get) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = get(name);
        if (value && *value && !(locale = locale_code(value)).empty()) break;
    }
    const char* list = get("LANGUAGE");
    const bool has_list = list && *list;
    // No locale is the C locale, where gettext does not read LANGUAGE either.
    if (locale == "C" || (locale.empty() && has_list)) return "en";
    if (has_list) {
        std::string code = first_of_list(list);
        if (!code.empty()) return code;
    }
    return locale;
}

sdl_device::sdl_device(std::string language_override, storefront store)
    : language_(language_override.empty() ? system_language() : std::move(language_override)),
      id_(machine_identifier()),
      store_(store) {}

std::string sdl_device::language() const { return language_; }

void sdl_device::open_url(const std::string& url, const std::string&, const std::string&) {
    // Only the game's own fixed store addresses come here.
    if (url.rfind("https://", 0) != 0) return;
    if (open_link)
        open_link(url);
    else
        SDL_OpenURL(url.c_str());
}

void sdl_device::share(const std::string& text) {
    if (share_text) {
        share_text(text);
        return;
    }
    SDL_SetClipboardText(text.c_str());
    SDL_Log("shared (copied to the clipboard): %s", text.c_str());
}

bool sdl_device::share_copies() const {
    if (copies_when_sharing) return copies_when_sharing();
    // The desktop copies; the phone's share sheet is its own activity.
    return store_ != storefront::phone_store;
}

std::string sdl_device::page_address() const { return own_address ? own_address() : ""; }

void sdl_device::set_display_mode() {
    SDL_DisableScreenSaver();
    if (on_display_mode) on_display_mode();
}

void sdl_log::line(const std::string& text) {
    if (verbose) SDL_Log("%s", text.c_str());
}

}  // namespace pikuro::sdl
