#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/io/FileTransfer.h"
#include "platform/io/Result.h"

namespace platform {

// Named files as one buffer for a boundary that passes bytes only (the page's host): a
// little-endian u32 count, then per file a u32 name length, the name, a u32 size, the bytes.
class TransferPack {
public:
    static std::vector<std::uint8_t> pack(const TransferFiles& files);
    // Refuses a buffer whose lengths run past its end or that has bytes left over.
    static Result<TransferFiles> unpack(std::span<const std::uint8_t> bytes);
};

}  // namespace platform
