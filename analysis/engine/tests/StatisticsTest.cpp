/*
 * Feeds CStatistics small series whose results can be worked out by hand. SetData comes first, and
 * the getters then report on the last series that was long enough. LinearFit and SortWith work on
 * arrays passed in the call.
 */
#include "analysis/engine/Statistics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

TEST(StatisticsTest, KeepsOnlyTheFirst10000Values)
{
    std::vector<float> values(12000, 1.0f);
    // If these values counted, the mean would be 2010000 / 12000 = 167.5 instead of 1.
    for (int i = 10000; i < 12000; ++i)
        values[i] = 1000.0f;
    CStatistics stats;
    stats.SetData(values.data(), (int)values.size());
    EXPECT_EQ(stats.GetCount(), 10000);
    EXPECT_FLOAT_EQ(stats.GetMean(), 1.0f);
    EXPECT_FLOAT_EQ(stats.GetStdDev(), 0.0f);
}

TEST(StatisticsTest, ConstantSeriesGivesZeros)
{
    std::vector<float> values(10000, 0.1f);
    CStatistics stats;
    stats.SetData(values.data(), (int)values.size());
    EXPECT_FLOAT_EQ(stats.GetMean(), 0.1f);
    // Exact zeros are required: skewness and kurtosis divide by powers of the variance, and 0 / 0
    // would give NaN, which fails the comparison.
    EXPECT_EQ(stats.GetVariance(), 0.0f);
    EXPECT_EQ(stats.GetStdDev(), 0.0f);
    EXPECT_EQ(stats.GetSkewness(), 0.0f);
    EXPECT_EQ(stats.GetKurtosis(), 0.0f);
    EXPECT_EQ(stats.GetMeanDeviation(), 0.0f);
}

TEST(StatisticsTest, SingleValueLeavesResultsAsTheyWere)
{
    const float one[] = {42.0f};
    CStatistics stats;
    stats.SetData(one, 1);
    EXPECT_EQ(stats.GetMean(), 0.0f);
    EXPECT_EQ(stats.GetStdDev(), 0.0f);

    const float pair[] = {1.0f, 3.0f};
    stats.SetData(pair, 2);
    // One value has no sample variance, so the call keeps the pair's mean (1 + 3) / 2 = 2.
    stats.SetData(one, 1);
    EXPECT_FLOAT_EQ(stats.GetMean(), 2.0f);
}

TEST(StatisticsTest, KnownMomentsOfASmallSeries)
{
    const float values[] = {2, 4, 4, 4, 5, 5, 7, 9};
    CStatistics stats;
    stats.SetData(values, 8);
    EXPECT_FLOAT_EQ(stats.GetMean(), 5.0f);
    // The deviations from 5 are -3 -1 -1 -1 0 0 2 4. Their absolute sum 12 is divided by 8, their
    // squares' sum 32 by 7; cubes sum to 42 and fourth powers to 356.
    EXPECT_FLOAT_EQ(stats.GetMeanDeviation(), 1.5f);
    EXPECT_FLOAT_EQ(stats.GetVariance(), 32.0f / 7.0f);
    const double var = 32.0 / 7.0;
    EXPECT_NEAR(stats.GetSkewness(), 42.0 / (8 * var * std::sqrt(var)), 1e-5);
    EXPECT_NEAR(stats.GetKurtosis(), 356.0 / (8 * var * var) - 3.0, 1e-5);
}

TEST(StatisticsTest, MaxMinAndLinearFit)
{
    const float y[] = {3, 5, 7, 9};
    const float x[] = {1, 2, 3, 4};
    CStatistics stats;
    stats.SetData(y, 4);
    float lo = 0, hi = 0;
    stats.GetMaxMin(lo, hi);
    EXPECT_EQ(lo, 3.0f);
    EXPECT_EQ(hi, 9.0f);

    float r2 = 0, intercept = 0;
    // The points lie on y = 2x + 1, and y is passed before x.
    EXPECT_FLOAT_EQ(stats.LinearFit(y, x, 4, r2, intercept), 2.0f);
    EXPECT_FLOAT_EQ(r2, 1.0f);
    EXPECT_FLOAT_EQ(intercept, 1.0f);
}

TEST(StatisticsTest, SortWithKeepsCompanionsAlignedAndEqualKeysInPlace)
{
    float key[] = {3, 1, 2, 0};
    int a[] = {30, 10, 20, 0};
    int b[] = {3, 1, 2, 0};
    float c[] = {0.3f, 0.1f, 0.2f, 0.0f};
    CStatistics::SortWith(4, a, b, c, key);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(key[i], (float)i);
        EXPECT_EQ(a[i], 10 * i);
        EXPECT_EQ(b[i], i);
        EXPECT_FLOAT_EQ(c[i], 0.1f * i);
    }

    float same[] = {5, 5, 5};
    int order[] = {0, 1, 2};
    int order2[] = {0, 1, 2};
    float order3[] = {0, 1, 2};
    CStatistics::SortWith(3, order, order2, order3, same);
    EXPECT_EQ(order[0], 0);
    EXPECT_EQ(order[1], 1);
    EXPECT_EQ(order[2], 2);
}
