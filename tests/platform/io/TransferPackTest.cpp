/*
 * Checks the byte format in which a list of named files travels as one buffer. The tests pack and
 * unpack in a round trip, damage a good pack in several ways, and compare with an example held in
 * a data file, which ties the format to bytes fixed outside this code.
 */
#include "platform/io/TransferPack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using platform::TransferFiles;
using platform::TransferPack;

TEST(TransferPack, GivesBackWhatItPacked) {
    // The middle entry has neither name nor bytes and must still come back in its place. 0 and 255
    // are the ends of a byte's range.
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
    // Each broken pack starts from the same good one and differs in one spot, so nothing else can
    // cause its refusal. The offsets 3 and 7 depend on the pack's layout and must move with it.
    auto extra = good;
    extra.push_back(0);
    auto hugeCount = good;
    hugeCount[3] = 0xFF;  // some 4 billion files in 17 bytes
    auto hugeName = good;
    hugeName[7] = 0x7F;
    const std::vector<std::vector<std::uint8_t>> cases{{}, {1, 0}, cut, extra, hugeCount, hugeName};
    for (const auto& bytes : cases) {
        auto files = TransferPack::unpack(bytes);
        ASSERT_FALSE(files) << bytes.size() << " bytes";
        // rfind from position 0 matches only at the start, so the prefix is fixed and the detail
        // after it may vary.
        EXPECT_EQ(files.error().message.rfind("The file package is broken: ", 0), 0U);
    }
}

// The page's host packs and unpacks by the same bytes (web/host/transfer.js, web/tests).
TEST(TransferPack, PacksTheExampleItSharesWithThePageToItsBytes) {
    std::ifstream in(EXAM_TEST_DATA_DIR "/transfer-pack.json");
    const nlohmann::json shared = nlohmann::json::parse(in);
    TransferFiles files;
    for (const auto& file : shared.at("files")) {
        files.push_back({file.at("name"), file.at("bytes").get<std::vector<std::uint8_t>>()});
    }
    std::string hex;
    for (const std::uint8_t byte : TransferPack::pack(files)) {
        static constexpr char digits[] = "0123456789abcdef";
        // High half first, in lower case: 255 gives "ff" and 10 gives "0a". The comparison below
        // is between strings, so the case of the digits counts.
        hex += {digits[byte >> 4], digits[byte & 0xF]};
    }
    const std::string sharedHex = shared.at("pack");
    EXPECT_EQ(hex, sharedHex);

    // Unpacks the shared bytes and not the output of pack, so that a mistake made alike in both
    // directions can't cancel itself out.
    std::vector<std::uint8_t> pack;
    for (std::size_t i = 0; i + 1 < sharedHex.size(); i += 2) {
        pack.push_back(static_cast<std::uint8_t>(std::stoi(sharedHex.substr(i, 2), nullptr, 16)));
    }
    auto back = TransferPack::unpack(pack);
    ASSERT_TRUE(back) << back.error().message;
    ASSERT_EQ(back->size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        EXPECT_EQ((*back)[i].name, files[i].name);
        EXPECT_EQ((*back)[i].bytes, files[i].bytes);
    }
}

}  // namespace
