/*
 * Prints a binary file to the log as a run of four-byte integers. run only picks the path; dump
 * checks the file, measures it, then reads and logs one value at a time, so values logged before a
 * failed read stay logged. Failures come back as a Status whose text starts with the file's path.
 */
#include "tools/readVCE.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/io/DataDirectory.h"
#include "platform/io/Log.h"

namespace exam {
namespace {

platform::Error fileError(const std::filesystem::path& file, const std::string& what) {
    return platform::Error{file.string() + ": " + what};
}

std::int32_t littleEndian(const std::array<char, 4>& bytes) {
    std::uint32_t value = 0;
    // Goes from index 3 down to 0, so the last byte ends up highest: bytes 1, 2, 0, 0 give 513.
    // The unsigned char cast stops bytes from 128 up from being sign-extended.
    for (std::size_t i = 4; i-- > 0;) {
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace

platform::Status readVCE::run(const platform::DataDirectory& dataDir) {
    return dump(dataDir.path() / std::string(kFileName));
}

platform::Status readVCE::dump(const std::filesystem::path& file) {
    // With an error code the status query reports failure through its result instead of throwing.
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::exists(status)) {
        return fileError(file, "file not found");
    }
    if (!std::filesystem::is_regular_file(status)) {
        return fileError(file, "not a regular file");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fileError(file, "cannot be opened");
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        return fileError(file, "cannot be read");
    }
    // The length is taken as a 32-bit signed integer, as the VCE reader always has.
    const auto length = static_cast<std::int32_t>(static_cast<std::uint32_t>(size));
    std::array<char, 4> bytes{};
    // An empty file logs nothing and succeeds. With 10 bytes, two values are logged, the third
    // read gets 2 bytes and the error names byte 10.
    for (std::int64_t offset = 0; offset < length; offset += 4) {
        in.read(bytes.data(), bytes.size());
        if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
            return fileError(file, "unable to read beyond the end of the stream (byte " +
                                       std::to_string(offset + in.gcount()) + ")");
        }
        platform::Log::info(std::to_string(littleEndian(bytes)));
    }
    return platform::Status::success();
}

}  // namespace exam
