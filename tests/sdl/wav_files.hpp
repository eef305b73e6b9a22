#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sdl/asset_files.hpp"
#include "runtime/manifest.hpp"
#include "runtime/sha256.hpp"

namespace pikuro::sdl {

// A temporary assets folder of small sounds: two seconds of 8 kHz mono WAV each, long enough
// that none ends while a test runs. The asset root points at it while the object lives.
struct wav_folder {
    std::filesystem::path path;

    wav_folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "pikuro-wav-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path = pattern;
        set_asset_root(path.string());
    }
    ~wav_folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    wav_folder(const wav_folder&) = delete;
    wav_folder& operator=(const wav_folder&) = delete;

    static std::string wav(int samples) {
        std::string out;
        const auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i) & 0xFF);
        };
        const auto u16 = [&](std::uint16_t v) {
            out += static_cast<char>(v & 0xFF);
            out += static_cast<char>(v >> 8);
        };
        out += "RIFF";
        u32(36 + static_cast<std::uint32_t>(samples));
        out += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(8000), u32(8000), u16(1), u16(8);
        out += "data";
        u32(static_cast<std::uint32_t>(samples));
        for (int i = 0; i < samples; ++i) out += static_cast<char>(i % 40 < 20 ? 100 : 156);
        return out;
    }

    // Writes `name`.wav for each name and gives the manifest that lists them.
    manifest sounds(const std::vector<std::string>& names) {
        std::string text;
        for (const auto& n : names) {
            const std::string file = n + ".wav";
            const std::string bytes = wav(16000);
            std::ofstream(path / file, std::ios::binary) << bytes;
            text += "sound ";
            text += n;
            text += ' ';
            text += file;
            text += ' ';
            text += checked(bytes);
        }
        return manifest::parse(text + "end " + std::to_string(names.size()) + "\n");
    }

    // The two columns that end a manifest line: the bytes' size and SHA-256.
    static std::string checked(const std::string& bytes) {
        return std::to_string(bytes.size()) + " " + sha256_hex(bytes) + "\n";
    }
};

}  // namespace pikuro::sdl
