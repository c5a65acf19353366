// Ogg pages as laid down by the container's own rules: a 27-byte header, a segment table, then the
// body; the checksum covers the page with its own field zeroed. Packets run on over page
// boundaries, ending at the first segment shorter than 255 bytes.
#include "host/core/OggCheck.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace host {

namespace {

// Walks the bytes once, page by page. A page's length is measured against what is left of the file
// and its checksum compared before its serial and sequence number are held against the pages
// before it. The same pass collects the opening bytes of the first three packets, which are judged
// after the last page together with the end flag and the last granule position. The first check
// that fails ends the walk with its message in `error`; on success `error` is left as it was.
constexpr size_t kHeaderSize = 27;
// Bytes kept of each header packet: the whole identification header, the others' type and name.
constexpr size_t kKept[3] = {30, 7, 7};

const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            // The byte sits in the register's top eight bits and leaves by the left: entry 1
            // shifts seven times to 0x80000000, and the eighth step leaves 0x04c11db7.
            for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    return table;
}

uint32_t ReadLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

uint32_t PageCrc(const unsigned char* page, size_t size) {
    const auto& table = CrcTable();
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        // Bytes 22 to 25 hold the checksum itself and count as zero, so the stored page need not
        // be copied or changed.
        unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xff];
    }
    return crc;
}

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

bool OggVorbisIntact(std::string_view bytes, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The length is tested first, so the comparison does not read past a shorter or empty input.
    if (size < 4 || std::memcmp(data, "OggS", 4) != 0) return Fail(error, "not an Ogg file");

    // The first bytes of the first three packets: the identification, comment and setup headers.
    std::array<std::string, 3> headers;
    int packet = 0;
    uint32_t serial = 0;
    uint32_t expectedSequence = 0;
    bool ended = false;
    uint64_t lastGranule = 0;
    size_t at = 0;
    for (int page = 0; at < size; ++page) {
        const std::string where = "page " + std::to_string(page) + " (byte " + std::to_string(at) + ")";
        // An end flag on the previous page makes any further byte an error, even one that starts a
        // well-formed page.
        if (ended) return Fail(error, where + " follows the end of the stream");
        if (size - at < kHeaderSize) return Fail(error, "the file ends inside " + where);
        const unsigned char* p = data + at;
        if (std::memcmp(p, "OggS", 4) != 0) return Fail(error, where + " does not start with a page mark");
        if (p[4] != 0) return Fail(error, where + " has an unknown version");
        const unsigned char flags = p[5];
        const size_t segments = p[26];
        if (size - at < kHeaderSize + segments) return Fail(error, "the file ends inside " + where);
        size_t body = 0;
        // At most 255 segments of 255 bytes, so a body is 65025 bytes at most and the sum cannot
        // overflow.
        for (size_t s = 0; s < segments; ++s) body += p[kHeaderSize + s];
        const size_t pageSize = kHeaderSize + segments + body;
        if (size - at < pageSize) return Fail(error, "the file ends inside " + where);
        if (PageCrc(p, pageSize) != ReadLe32(p + 22)) return Fail(error, where + " fails its checksum");

        const uint32_t pageSerial = ReadLe32(p + 14);
        const uint32_t sequence = ReadLe32(p + 18);
        if (page == 0) {
            if (!(flags & 0x02)) return Fail(error, "the first page does not begin a stream");
            serial = pageSerial;
        } else if (pageSerial != serial || (flags & 0x02)) {
            return Fail(error, where + " belongs to another stream (one stream is supported)");
        }
        if (sequence != expectedSequence) {
            return Fail(error, where + " is numbered " + std::to_string(sequence) + ", " +
                                   std::to_string(expectedSequence) + " was due: a page is missing");
        }
        ++expectedSequence;
        if ((flags & 0x01) && packet == 0 && page == 0) return Fail(error, "the first page continues a packet");

        const unsigned char* content = p + kHeaderSize + segments;
        for (size_t s = 0; s < segments; ++s) {
            // A 600-byte packet is stored as 255, 255, 90, and one of 510 bytes as 255, 255, 0. A
            // page that ends on 255 leaves the packet open, and the next page's first segment goes
            // on filling the same header.
            const size_t lacing = p[kHeaderSize + s];
            if (packet < 3) {
                std::string& h = headers[static_cast<size_t>(packet)];
                const size_t keep = kKept[packet];
                // The inner min keeps the subtraction from wrapping once a header is full; from
                // then on `take` is 0.
                size_t take = std::min(lacing, keep - std::min(h.size(), keep));
                h.append(reinterpret_cast<const char*>(content), take);
            }
            content += lacing;
            if (lacing < 255) ++packet;
        }
        uint64_t granule = 0;
        for (int b = 7; b >= 0; --b) granule = granule << 8 | p[6 + b];
        // A granule position of all ones means that no packet ends on this page, so the last real
        // position stands.
        if (granule != ~uint64_t{0}) lastGranule = granule;
        ended = (flags & 0x04) != 0;
        at += pageSize;
    }

    static constexpr const char* kHeaderNames[3] = {"identification", "comment", "setup"};
    for (size_t i = 0; i < headers.size(); ++i) {
        // The three headers carry the odd types 1, 3 and 5.
        const char type = static_cast<char>(2 * i + 1);
        if (headers[i].size() < 7 || headers[i][0] != type || headers[i].compare(1, 6, "vorbis") != 0) {
            return Fail(error, std::string("no Vorbis ") + kHeaderNames[i] + " header: not Vorbis audio");
        }
    }
    const auto* id = reinterpret_cast<const unsigned char*>(headers[0].data());
    // The size test comes first because the rate occupies bytes 12 to 15, after the channel count
    // in byte 11.
    if (headers[0].size() < 16 || id[11] == 0 || ReadLe32(id + 12) == 0) {
        return Fail(error, "the Vorbis identification header names no channels or rate");
    }
    if (!ended) return Fail(error, "the stream has no end page: the file is cut short");
    if (lastGranule == 0) return Fail(error, "the stream holds no audio");
    return true;
}

}  // namespace host
