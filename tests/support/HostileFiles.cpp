#include "support/HostileFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>

#include "attempt/NrbfStreamBuilder.h"

namespace testing_support {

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

}  // namespace testing_support
