/*
 * Makes inputs for testing how readers cope with large or misleading sizes. sparse creates its
 * file directly, while attemptOfPages and pngHeader return bytes that write can put on disk. The
 * PNG is put together by chunk, which frames each part with a length and a checksum.
 */
#include "support/HostileFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "attempt/NrbfStreamBuilder.h"

namespace testing_support {

// ftruncate sets the length without writing data, so even a huge file is made quickly; its
// contents read as zeros. Earlier content is dropped.
void HostileFiles::sparse(const std::filesystem::path& file, std::uint64_t bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        throw std::runtime_error("cannot make the sparse file " + file.string());
    }
    ::close(fd);
}

// The string arrays are given just a count, but the flags and numbers are built in full, so memory
// grows with pages: 3 gives three zeros and three ones. A negative count would turn into a huge
// size.
std::vector<std::uint8_t> HostileFiles::attemptOfPages(std::int32_t pages) {
    NrbfStreamBuilder b;
    b.header().library().classRecord(NrbfStreamBuilder::examMembers(1));
    b.stringArray(3, pages).byte(14).int32(pages);
    b.booleans(4, std::vector<std::uint8_t>(static_cast<std::size_t>(pages), 0));
    b.int32s(5, std::vector<std::int32_t>(static_cast<std::size_t>(pages), 1));
    b.stringArray(6, pages).byte(14).int32(pages);
    b.end();
    return std::move(b.bytes);
}

void HostileFiles::write(const std::filesystem::path& file,
                         const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The bitwise CRC-32 that PNG uses. The subtraction makes a mask of all ones when the lowest bit
// is set and zero otherwise, which replaces a branch.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFU;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
        }
    }
    return ~crc;
}

void bigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The length counts only the data, whereas the checksum covers the type and the data. The type
// must have at least four characters.
void chunk(std::vector<std::uint8_t>& out, const char* type,
           const std::vector<std::uint8_t>& data) {
    bigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    bigEndian(out, crc32(typed.data(), typed.size()));
}

}  // namespace

// The dimensions are written unchecked and the result is always 59 bytes, so 40000 by 40000 claims
// 1.6 billion pixels. The checksums are right, so a reader can't reject the file on those.
std::vector<std::uint8_t> HostileFiles::pngHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    bigEndian(header, width);
    bigEndian(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0});  // 8-bit grey, deflate, no filter, no interlace
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", {0x78, 0x01});  // a deflate stream that stops before any row
    chunk(png, "IEND", {});
    return png;
}

}  // namespace testing_support
