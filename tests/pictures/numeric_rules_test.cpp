// The shared numeric rules (startup/numeric.h) as the picture library leans
// on them: 16-bit results that refuse to wrap, halves rounded to even, and
// sums in single precision.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "startup/numeric.h"

namespace noctaris {
namespace {

TEST(NumericRules, RoundingToSixteenBitsTakesHalvesToTheEvenNeighbour) {
  const struct {
    double value;
    std::int16_t expected;
  } cases[] = {{0.5, 0},    {1.5, 2},         {2.5, 2},          {-0.5, 0},          {-1.5, -2},
               {2.4999, 2}, {2.5001, 3},      {-2.5001, -3},     {32767.4, 32767},   {-32768.5, -32768}};
  for (const auto& c : cases) EXPECT_EQ(roundToInt16(c.value), c.expected) << c.value;
  for (double outside : {32767.5, -32768.6, 1e9, std::numeric_limits<double>::quiet_NaN(), HUGE_VAL})
    EXPECT_THROW(roundToInt16(outside), OverflowError) << outside;
}

TEST(NumericRules, SixteenBitArithmeticRaisesInsteadOfWrapping) {
  EXPECT_EQ(addInt16(32766, 1), 32767);
  EXPECT_THROW(addInt16(32767, 1), OverflowError);
  EXPECT_EQ(subInt16(-32767, 1), -32768);
  EXPECT_THROW(subInt16(-32768, 1), OverflowError);
  EXPECT_EQ(mulInt16(21, 1500), 31500);
  EXPECT_THROW(mulInt16(22, 1500), OverflowError);
}

TEST(NumericRules, ASingleSumIsRoundedToSinglePrecisionBeforeItIsCompared) {
  // 100 + 0.1f lands exactly on 100.1f in single precision but above it in double.
  EXPECT_EQ(addSingle(100.0f, 0.1f), 100.1f);
  EXPECT_GT(100.0 + static_cast<double>(0.1f), static_cast<double>(100.1f));
  EXPECT_FALSE(addSingle(100.0f, 0.1f) > 100.1f);
}

}  // namespace
}  // namespace noctaris
