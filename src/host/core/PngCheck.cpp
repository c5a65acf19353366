// PNG chunks: a 4-byte big-endian length, a 4-byte type, the data, and a CRC-32 of type and data.
#include "host/core/PngCheck.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

// Checks a PNG by stepping from chunk to chunk, comparing each one's stored CRC with one computed
// through a table built on first use. `PngIntact` stops at the first fault or at the end chunk,
// while `PngSize` reads two fixed offsets and checks no checksum.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i;
            // The byte leaves by the right here, so the polynomial is bit-reversed: entry 128
            // shifts down to 1 in seven steps, and the eighth gives 0xEDB88320.
            for (int bit = 0; bit < 8; ++bit) r = (r & 1u) ? (r >> 1) ^ 0xEDB88320u : r >> 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t Crc(const unsigned char* data, size_t size) {
    const auto& table = CrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t ReadBe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 |
           static_cast<uint32_t>(p[3]);
}

const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

bool PngIntact(std::string_view bytes, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return Fail(error, "not a PNG file");
    size_t at = 8;
    bool first = true, imageData = false;
    while (at < size) {
        // Length, type and checksum take 12 bytes even when a chunk has no data. This test also
        // keeps the subtraction below from wrapping.
        if (size - at < 12) return Fail(error, "the file ends inside a chunk at byte " + std::to_string(at));
        const uint32_t length = ReadBe32(data + at);
        const unsigned char* type = data + at + 4;
        // Compared with what remains rather than added to `at`, so a huge length cannot overflow
        // the sum.
        if (length > size - at - 12)
            return Fail(error, "a chunk at byte " + std::to_string(at) + " runs past the end of the file");
        const uint32_t stored = ReadBe32(data + at + 8 + length);
        if (Crc(type, 4 + static_cast<size_t>(length)) != stored)
            return Fail(error, "the chunk at byte " + std::to_string(at) + " is damaged (its checksum is wrong)");
        const bool header = std::memcmp(type, "IHDR", 4) == 0;
        // The two differ in two cases: the first chunk is no header, or a later one is.
        if (first != header)
            return Fail(error, first ? "the file does not start with a header chunk" : "a second header chunk");
        if (header && length != 13) return Fail(error, "the header chunk has the wrong size");
        first = false;
        imageData = imageData || std::memcmp(type, "IDAT", 4) == 0;
        at += 12 + static_cast<size_t>(length);
        // What follows the end chunk is ignored, as decoders do.
        if (std::memcmp(type, "IEND", 4) == 0) return imageData || Fail(error, "the file has no image data");
    }
    return Fail(error, "the file has no end chunk");
}

bool PngSize(std::string_view bytes, int& w, int& h) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Eight bytes of signature, then length, type, width and height at four bytes each make 24,
    // which puts the width at 16 and the height at 20.
    if (bytes.size() < 24 || std::memcmp(data, kSignature, 8) != 0) return false;
    w = static_cast<int>(ReadBe32(data + 16));
    h = static_cast<int>(ReadBe32(data + 20));
    // A stored value of 2^31 or more turns negative in the cast and is refused here along with
    // zero.
    return w > 0 && h > 0;
}

}  // namespace host
