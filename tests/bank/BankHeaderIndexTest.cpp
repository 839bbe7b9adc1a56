/*
 * Checks the header index against the plain scan, which serves as the reference, and against a few
 * hand-worked banks. Random and generated banks go through one helper that asks both for the same
 * list of numbers and expects equal answers, including the answer that nothing was found. The last
 * test fixes the meaning itself, so that a mistake shared by index and scan would still show.
 */
#include "bank/BankHeaderIndex.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "bank/BankText.h"
#include "support/BankGenerator.h"

namespace exam {
namespace {

using Lines = std::vector<std::string>;

// Numbers worth asking for: small ones, their digit extensions, the edges of the type.
std::vector<std::int32_t> probeNumbers() {
    // The range runs past 1100, the largest number the random banks append, so absent numbers are
    // asked for too.
    std::vector<std::int32_t> numbers;
    for (std::int32_t n = -12; n <= 1200; ++n) {
        numbers.push_back(n);
    }
    // 214748364 is the largest 32-bit value without its last digit, so it is also a prefix of the
    // header number 2147483648, which does not fit the type itself.
    numbers.insert(numbers.end(), {2147483647, 2147483646, 214748364, 99999, 123456789,
                                   std::numeric_limits<std::int32_t>::min()});
    return numbers;
}

void expectSameAsScan(const Lines& lines) {
    const BankHeaderIndex index(lines);
    for (std::int32_t n : probeNumbers()) {
        // A fatal assertion leaves only this helper, so the caller's loop still goes on to the
        // next seed.
        ASSERT_EQ(index.find(n), BankHeaderIndex::scan(lines, n)) << "question " << n;
    }
}

// Lines built from fragments that are easy to get wrong: repeated and out-of-order headers,
// several headers on a line, leading zeros, signs, numbers too long for 32 bits, near misses.
Lines trickyBank(unsigned seed) {
    static const std::array<std::string, 16> kFragments = {"Question No : ",
                                                           "Question No :  5",
                                                           "Question No : 0",
                                                           "Question No : 012",
                                                           "Question No : -3",
                                                           "Question No :1",
                                                           "question No : 7",
                                                           "Question No : 2147483648",
                                                           "Question No : 99999999999",
                                                           "1",
                                                           "10",
                                                           "7",
                                                           " ",
                                                           "\r",
                                                           "Question No",
                                                           "\xFF"};
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pick(0, kFragments.size() - 1);
    std::uniform_int_distribution<int> number(0, 1100);
    std::uniform_int_distribution<int> parts(0, 4);
    Lines lines;
    for (int i = 0; i < 400; ++i) {
        std::string line;
        // Counting down to zero inclusive gives one to five fragments per line. They are joined
        // without a separator, so "Question No : " followed by "10" forms a header that no single
        // fragment holds.
        for (int p = parts(random); p >= 0; --p) {
            line += kFragments[pick(random)];
            if (random() % 3 == 0) {
                line += "Question No : " + std::to_string(number(random));
            }
        }
        lines.push_back(line);
    }
    return lines;
}

TEST(BankHeaderIndexTest, AgreesWithThePlainScanOnTrickyBanks) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        expectSameAsScan(trickyBank(seed));
    }
}

TEST(BankHeaderIndexTest, AgreesWithThePlainScanOnGeneratedBanks) {
    expectSameAsScan(splitLines(testing_support::generateBank({.crlfEvery = 2}).text));
    expectSameAsScan({});
    // Number 2 belongs to the first line, through its second header; 21 and the exact 2 come
    // later.
    expectSameAsScan({"Question No : 1Question No : 2", "Question No : 21", "Question No : 2"});
}

TEST(BankHeaderIndexTest, FirstHitInBankOrderWins) {
    const Lines lines = {"Question No : 100", "Question No : 1", "Question No : 10",
                         "x Question No : 7 and Question No : 12", "Question No : 0123"};
    const BankHeaderIndex index(lines);
    // A header answers for every leading part of its digits, so 100 on the first line also wins
    // for 1 and 10, ahead of their exact headers.
    EXPECT_EQ(index.find(1), 0u);
    EXPECT_EQ(index.find(10), 0u);
    EXPECT_EQ(index.find(100), 0u);
    EXPECT_EQ(index.find(12), 3u);
    EXPECT_EQ(index.find(7), 3u);
    // Digits are compared as written: 0123 starts with 0 but not with 123, so 0 is found here and
    // 123 nowhere.
    EXPECT_EQ(index.find(0), 4u);
    EXPECT_EQ(index.find(123), std::nullopt);
    EXPECT_EQ(index.find(2), std::nullopt);
}

}  // namespace
}  // namespace exam
