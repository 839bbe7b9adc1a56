/*
 * Packs named files into one byte block and unpacks them again. The block holds a file count and
 * then, per file, name length, name, content length and content; the numbers take 4 bytes, lowest
 * byte first. Unpacking checks what is left before each read and accepts only a block that is used
 * up exactly. Both directions must change together.
 */
#include "platform/io/TransferPack.h"

#include <string>

namespace platform {
namespace {

// 0x0102 goes out as 02 01 00 00 on any machine. Four bytes are written, so a count or length must
// stay below 2^32.
void putU32(std::vector<std::uint8_t>& out, std::size_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFFU));
    }
}

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool u32(std::size_t& value) {
        if (bytes_.size() - at_ < 4) {
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::size_t>(bytes_[at_ + i]) << (8 * i);
        }
        at_ += 4;
        return true;
    }

    bool take(std::size_t size, std::span<const std::uint8_t>& out) {
        // at_ never passes the end, so the subtraction cannot wrap, whereas at_ + size could with
        // a huge length where size_t has 32 bits.
        if (bytes_.size() - at_ < size) {
            return false;
        }
        // out only views the caller's bytes; unpack copies them into the file it adds.
        out = bytes_.subspan(at_, size);
        at_ += size;
        return true;
    }

    bool done() const { return at_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

Error broken(const std::string& what) {
    return Error{"The file package is broken: " + what};
}

}  // namespace

std::vector<std::uint8_t> TransferPack::pack(const TransferFiles& files) {
    std::vector<std::uint8_t> out;
    putU32(out, files.size());
    // One file "a" with a single content byte makes 4 + 4 + 1 + 4 + 1 = 14 bytes.
    for (const TransferFile& file : files) {
        putU32(out, file.name.size());
        out.insert(out.end(), file.name.begin(), file.name.end());
        putU32(out, file.bytes.size());
        out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    }
    return out;
}

Result<TransferFiles> TransferPack::unpack(std::span<const std::uint8_t> bytes) {
    Cursor cursor(bytes);
    std::size_t count = 0;
    if (!cursor.u32(count)) {
        return broken("no file count");
    }
    TransferFiles files;
    // count comes from the data, so no memory is reserved by it; one that is too high fails at the
    // first file that runs past the end.
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t size = 0;
        std::span<const std::uint8_t> name;
        std::span<const std::uint8_t> content;
        // size serves twice, first for the name and then for the content, so the order of these
        // calls must match pack.
        if (!cursor.u32(size) || !cursor.take(size, name) || !cursor.u32(size) ||
            !cursor.take(size, content)) {
            return broken("file " + std::to_string(i + 1) + " of " + std::to_string(count) +
                          " runs past the end");
        }
        files.push_back({std::string(name.begin(), name.end()),
                         std::vector<std::uint8_t>(content.begin(), content.end())});
    }
    if (!cursor.done()) {
        return broken("bytes after the last file");
    }
    return files;
}

}  // namespace platform
