/*
 * Builds small WAV files byte by byte for the loading tests, either in memory or on disk. The
 * shape's numbers go into the header unchecked, so a test can ask for a format the parser should
 * refuse. The Put helpers append to one growing buffer, so the order of the calls is the layout of
 * the file.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::audio::testing {

// Writes the low byte first, as RIFF requires, and drops anything above 16 bits: 0x1234 becomes 34
// 12.
inline void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// Low half first, so 44100 (0xAC44) becomes 44 AC 00 00.
inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Copies exactly four characters without the terminator, so shorter names need padding, as in "fmt
// ".
inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// Tests fill this by position, as in {22050, 1, 16, 1, 0}, so reordering the fields would silently
// change their files.
struct WavShape {
    int Frequency = 22050;
    int Channels = 1;
    int Bits = 16;
    int Format = 1;
    std::int64_t Frames = 100;
};

// A canonical RIFF/WAVE file; sample i of every channel holds the value i.
inline std::vector<std::uint8_t> WavBytes(const WavShape& shape) {
    const std::uint32_t bytesPerSample = static_cast<std::uint32_t>(shape.Bits / 8);
    const std::uint32_t dataSize =
        static_cast<std::uint32_t>(shape.Frames) * static_cast<std::uint32_t>(shape.Channels) * bytesPerSample;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    PutU32(out, 36 + dataSize);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, static_cast<std::uint32_t>(shape.Format));
    PutU16(out, static_cast<std::uint32_t>(shape.Channels));
    PutU32(out, static_cast<std::uint32_t>(shape.Frequency));
    // Bytes per second; for 44100 Hz, 16-bit stereo that is 176400. The next field is the bytes in
    // one frame, 4 in that case.
    PutU32(out, static_cast<std::uint32_t>(shape.Frequency * shape.Channels) * bytesPerSample);
    PutU16(out, static_cast<std::uint32_t>(shape.Channels) * bytesPerSample);
    PutU16(out, static_cast<std::uint32_t>(shape.Bits));
    PutTag(out, "data");
    PutU32(out, dataSize);
    for (std::int64_t i = 0; i < shape.Frames; ++i) {
        for (int c = 0; c < shape.Channels; ++c) {
            if (bytesPerSample == 2) {
                // Values wrap after 65535, and from 32768 on they read back as negative samples.
                PutU16(out, static_cast<std::uint32_t>(i) & 0xFFFF);
            } else {
                for (std::uint32_t b = 0; b < bytesPerSample; ++b) {
                    out.push_back(static_cast<std::uint8_t>(i));
                }
            }
        }
    }
    return out;
}

// Creates missing parent folders first. The stream is a temporary, so the file is closed before
// the function returns.
inline void WriteWav(const std::filesystem::path& path, const WavShape& shape) {
    std::filesystem::create_directories(path.parent_path());
    const auto bytes = WavBytes(shape);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace engine::audio::testing
