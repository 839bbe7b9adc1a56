/*
 * Packs named byte blocks into one buffer and unpacks them again, then feeds unpack damaged
 * buffers, which it must answer with an error that has a fixed opening.
 */
#include "platform/io/TransferPack.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::TransferFiles;
using platform::TransferPack;

TEST(TransferPack, GivesBackWhatItPacked) {
    // An empty name with no bytes sits in the middle, so zero lengths must not shift the entries
    // after it.
    const TransferFiles files{{"Practice-1", {0, 1, 2, 255}}, {"", {}}, {"Exam-2", {7}}};
    auto back = TransferPack::unpack(TransferPack::pack(files));
    ASSERT_TRUE(back) << back.error().message;
    ASSERT_EQ(back->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ((*back)[i].name, files[i].name);
        EXPECT_EQ((*back)[i].bytes, files[i].bytes);
    }
}

TEST(TransferPack, RefusesABufferThatDoesNotAddUp) {
    const auto good = TransferPack::pack({{"Exam-1", {1, 2, 3}}});
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + (good.size() - 1));
    auto extra = good;
    extra.push_back(0);
    auto hugeCount = good;
    // Byte 3 is the high byte of a little-endian count: 1 becomes 0xFF000001.
    hugeCount[3] = 0xFF;  // some 4 billion files in 17 bytes
    auto hugeName = good;
    hugeName[7] = 0x7F;
    const std::vector<std::vector<std::uint8_t>> cases{{}, {1, 0}, cut, extra, hugeCount, hugeName};
    for (const auto& bytes : cases) {
        auto files = TransferPack::unpack(bytes);
        ASSERT_FALSE(files) << bytes.size() << " bytes";
        // Matches only at position 0, so the message must begin with these words.
        EXPECT_EQ(files.error().message.rfind("The file package is broken: ", 0), 0U);
    }
}

}  // namespace
