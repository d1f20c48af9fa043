/*
 * Runs portable::ToChars and portable::FromChars beside std::to_chars and std::from_chars and
 * demands the same text, the same stopping point, the same error and the same value. Hand-picked
 * edge cases come first, then large random batches from fixed seeds, so a failure can be repeated.
 * Standard and Portable turn a number into text through the two writers, and Standard also
 * supplies the input for the read-back test.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Compat.h"

// The web build's stand-ins must give the standard library's answers, or the two builds'
// traces would part. Here the standard ones are at hand to hold them to.
namespace rh {
namespace {

template <typename F>
std::string Standard(F value) {
  // Ample for the shortest form of a double, which takes at most 24 characters, as in
  // -2.2250738585072014e-308. No terminator is written, so the string is built from the returned
  // end pointer.
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <typename F>
std::string Portable(F value) {
  char text[64];
  auto [end, ec] = portable::ToChars(text, text + sizeof text, value);
  EXPECT_EQ(ec, std::errc());
  return std::string(text, end);
}

template <typename F, typename Bits>
void ExpectSameTextForRandomBits(int count) {
  std::mt19937_64 random(11);
  for (int i = 0; i < count; ++i) {
    // Random bits rather than random numbers spread the values over all exponents and also produce
    // subnormals, infinities and NaNs. Bits must be as wide as F for the bit_cast to compile; for
    // float the cast keeps the low 32 bits of the draw.
    F value = std::bit_cast<F>(static_cast<Bits>(random()));
    ASSERT_EQ(Portable(value), Standard(value)) << "bits " << std::bit_cast<Bits>(value);
  }
}

TEST(CompatToChars, ShortestTextAsTheStandardWritesIt) {
  // Without a format argument the standard picks the shorter of fixed and scientific notation,
  // with fixed winning a tie: 100.0 becomes "100", but 0.0001 becomes "1e-04". The powers of ten
  // sit around that switch. Other entries are the smallest subnormal, the smallest normal and the
  // largest double, and 9007199254740993, which is 2^53 + 1 and rounds to an even neighbour.
  const std::vector<double> doubles = {0.0,
                                       -0.0,
                                       1.0,
                                       -1.0,
                                       0.1,
                                       0.5,
                                       100.0,
                                       1e20,
                                       1e21,
                                       1e22,
                                       1e23,
                                       123456789012345680000.0,
                                       1e-5,
                                       1.5e-5,
                                       0.0001,
                                       0.001234,
                                       3.4028235e38,
                                       5e-324,
                                       2.2250738585072014e-308,
                                       std::numeric_limits<double>::max(),
                                       1.0 / 3.0,
                                       0.3,
                                       1234.5,
                                       1e15,
                                       1e16,
                                       1e17,
                                       9007199254740993.0,
                                       0.000123456,
                                       std::numeric_limits<double>::infinity(),
                                       -std::numeric_limits<double>::infinity(),
                                       std::numeric_limits<double>::quiet_NaN()};
  for (double d : doubles) EXPECT_EQ(Portable(d), Standard(d)) << d;
  const std::vector<float> floats = {0.6f,   0.1f,   1.0f / 3.0f, 16777216.0f,   1e10f,
                                     1e-10f, 0.02f,  1e-45f,      3.4028235e38f, 100.0f,
                                     2.5f,   -0.75f, 1e7f,        12345678.0f};
  // The float overloads matter: 0.1f must give "0.1", while the same value widened to double would
  // need many more digits.
  for (float f : floats) EXPECT_EQ(Portable(f), Standard(f)) << f;
}

TEST(CompatToChars, RandomValuesOfEveryMagnitude) {
  ExpectSameTextForRandomBits<double, uint64_t>(100000);
  ExpectSameTextForRandomBits<float, uint32_t>(100000);
  // Values as scene files write them: few decimals, small magnitudes.
  std::mt19937 random(5);
  std::uniform_int_distribution<int> digits(-100000, 100000), scale(0, 6);
  for (int i = 0; i < 100000; ++i) {
    // For example, 12345 with a scale of 2 gives 123.45.
    double d = digits(random) / std::pow(10.0, scale(random));
    ASSERT_EQ(Portable(d), Standard(d));
    ASSERT_EQ(Portable(static_cast<float>(d)), Standard(static_cast<float>(d)));
  }
}

TEST(CompatToChars, TooSmallABufferIsReported) {
  // One character too few, as "0.125" needs five. On failure the end pointer must be the end of
  // the buffer, as the standard specifies.
  char text[4];
  auto [end, ec] = portable::ToChars(text, text + sizeof text, 0.125);
  EXPECT_EQ(ec, std::errc::value_too_large);
  EXPECT_EQ(end, text + sizeof text);
}

TEST(CompatFromChars, ReadsAndRefusesAsTheStandardDoes) {
  // Besides ordinary numbers, the list holds texts that are read in part or refused. An exponent
  // without digits is left unread, so "1e" gives 1 and stops before the 'e'; "0x10" gives 0 and
  // stops at the 'x'; a leading plus or space is refused. The rest probe the spellings of infinity
  // and NaN and both ends of the range.
  const std::vector<std::string> texts = {
      "0",
      "-0",
      "1",
      "-2.5",
      "0.1",
      ".5",
      "5.",
      "1e3",
      "1E-3",
      "1e+3",
      "1e",
      "1e+",
      "1e-x",
      "2.5x",
      "+1",
      " 1",
      "-",
      "",
      ".",
      "-.",
      "0x10",
      "1.5.2",
      "inf",
      "-Infinity",
      "infin",
      "nan",
      "NaN(abc_1)",
      "nan(",
      "nan(x",
      "1e400",
      "-1e400",
      "1e-400",
      "4e-320",
      "2.2250738585072011e-308",
      "179769313486231570000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
      "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000",
      "0.000000000000000000000000000000000000000000000000000000000000000000000000000000001",
      "123456789012345678901234567890",
      "3.4028235e+38",
      "e5",
      "00012.50"};
  for (const std::string& t : texts) {
    const char* first = t.data();
    const char* last = first + t.size();
    // Both start from the same odd value, so a reader that should leave its output alone but
    // writes to it is caught.
    double mine = 7.0, theirs = 7.0;
    auto a = portable::FromChars(first, last, mine);
    auto b = std::from_chars(first, last, theirs);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "'" << t << "'";
    EXPECT_EQ(a.ec, b.ec) << "'" << t << "'";
    // NaN equals nothing, itself included, so it needs its own check. Other values are compared by
    // bits, which also tells -0 from 0.
    if (std::isnan(theirs))
      EXPECT_TRUE(std::isnan(mine)) << "'" << t << "'";
    else
      EXPECT_EQ(std::bit_cast<uint64_t>(mine), std::bit_cast<uint64_t>(theirs)) << "'" << t << "'";
  }
}

TEST(CompatFromChars, ReadsBackEveryShortestText) {
  std::mt19937_64 random(3);
  for (int i = 0; i < 100000; ++i) {
    double d = std::bit_cast<double>(random());
    // Infinities and NaNs are covered above, and a NaN would fail the equality below.
    if (!std::isfinite(d)) continue;
    std::string text = Standard(d);
    double back = 0;
    auto [end, ec] = portable::FromChars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(ec, std::errc()) << text;
    ASSERT_EQ(end, text.data() + text.size()) << text;
    // The shortest text must still identify the value exactly, so no tolerance is allowed.
    ASSERT_EQ(back, d) << text;
  }
}

}  // namespace
}  // namespace rh
