/*
 * Turns RIFF/WAVE bytes into a clip of 16-bit samples. ReadWav loads the whole file and passes it
 * to ParseWav, which walks the chunks, notes the format and the data, and judges them only after
 * the walk, so the two may come in either order and unknown chunks are skipped. Problems leave
 * through Fail as a ClipError.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace engine::audio {

namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

// Little-endian: the bytes 0x34 0x12 give 0x1234. Like U32 and Tag it checks no bounds, so the
// caller must have done so.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Widened before the shift, because a top byte of 0x80 or more shifted by 24 does not fit a
    // signed int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

[[noreturn]] void Fail(const std::string& file, const std::string& problem) {
    throw ClipError(file + ": " + problem);
}

} // namespace

AudioClip ParseWav(std::span<const std::uint8_t> bytes, const std::string& clipName,
                   const std::string& displayName) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        Fail(displayName, "not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    std::uint16_t channels = 0;
    std::uint32_t frequency = 0;
    std::uint16_t bits = 0;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    std::size_t at = 12;
    // A tail shorter than a chunk header's 8 bytes ends the walk without an error.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap,
        // whereas body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) {
            Fail(displayName, "chunk '" + std::string(reinterpret_cast<const char*>(bytes.data() + at), 4) +
                                  "' runs past the end of the file");
        }
        if (Tag(bytes, at, "fmt ")) {
            if (size < 16) {
                Fail(displayName, "the format chunk is too short");
            }
            std::uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            frequency = U32(bytes, body + 4);
            bits = U16(bytes, body + 14);
            // The sub-format lies past the 16 bytes checked above. A shorter extensible chunk
            // keeps its code and is refused below as not PCM.
            if (format == FormatExtensible && size >= 40) {
                // The sub-format GUID starts with the plain format code.
                format = U16(bytes, body + 24);
            }
            if (format != FormatPcm) {
                Fail(displayName, "only PCM is supported (format code " + std::to_string(format) + ")");
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            // Only a view into bytes; the samples are copied once the format is known.
            data = bytes.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }

    if (!haveFormat) {
        Fail(displayName, "no format chunk");
    }
    if (bits != 16) {
        Fail(displayName, "only 16-bit samples are supported (found " + std::to_string(bits) + "-bit)");
    }
    if (channels == 0 || frequency == 0) {
        Fail(displayName, "no channels or a sample rate of 0");
    }
    if (!haveData) {
        Fail(displayName, "no data chunk");
    }
    // Two bytes per channel: 12 bytes of stereo are 3 frames and 6 values in Data, while 10 bytes
    // are refused.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    if (data.size() % frameBytes != 0) {
        Fail(displayName, "the data is not a whole number of frames");
    }

    AudioClip clip;
    clip.Name = clipName;
    clip.Frequency = static_cast<int>(frequency);
    clip.Channels = channels;
    clip.Samples = static_cast<std::int64_t>(data.size() / frameBytes);
    clip.Data.resize(data.size() / 2);
    for (std::size_t i = 0; i < clip.Data.size(); ++i) {
        // The cast restores the sign: 0xFFFF becomes -1.
        clip.Data[i] = static_cast<std::int16_t>(U16(data, i * 2));
    }
    return clip;
}

AudioClip ReadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Fail(path.string(), "cannot be opened");
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad()) {
        Fail(path.string(), "cannot be read");
    }
    return ParseWav(bytes, path.stem().string(), path.string());
}

} // namespace engine::audio
