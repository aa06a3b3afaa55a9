#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "RecursiveStatistics.h"

namespace RecursiveStatisticsTestNs {

using Vec = std::vector<double>;
using Rows = std::vector<std::vector<double>>;

void ExpectNear(const Vec& actual, const Vec& expected, const char* what)
{
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " component " << i;
}

struct MeanVarianceCase {
    const char* name;
    int dimension;
    Rows samples;
    Vec mean;
    Vec variance;
};

TEST(RecursiveStatisticsMeanVariance, RunningMeanAndSampleVarianceMatchTheSeries)
{
    const MeanVarianceCase cases[] = {
        {"one sample sets the mean, variance stays zero", 2, {{1, 10}}, {1, 10}, {0, 0}},
        {"two samples", 2, {{1, 10}, {3, 14}}, {2, 12}, {2, 8}},
        {"three scalars", 1, {{1}, {2}, {3}}, {2}, {1}},
        {"constant series has no variance", 1, {{4}, {4}, {4}, {4}}, {4}, {0}},
        {"five samples, divisor count - 1", 1, {{2}, {4}, {4}, {4}, {6}}, {4}, {2}},
    };
    for (const auto& c : cases) {
        RSD stats(c.dimension);
        for (const auto& sample : c.samples)
            stats.recurse(sample);
        ExpectNear(stats.mean(), c.mean, c.name);
        ExpectNear(stats.variance(), c.variance, c.name);
        EXPECT_EQ(stats.count(), double(c.samples.size())) << c.name;
    }
}

TEST(RecursiveStatisticsMeanVariance, SigmaIsTheRootOfTheVariance)
{
    RSD stats(2);
    stats.recurse({1, 10});
    stats.recurse({3, 14});
    ExpectNear(stats.sigma(), {1.4142135623730951, 2.8284271247461903}, "sigma");
}

TEST(RecursiveStatisticsMeanVariance, ConstructorsFixTheDimensionAndFeedOnlyRows)
{
    RSD fromValues(std::vector<double>{5.0, 7.0});
    EXPECT_EQ(fromValues.count(), 0.0);
    ExpectNear(fromValues.mean(), {0, 0}, "values are not fed");

    RSD fromRows(Rows{{1}, {2}, {3}});
    EXPECT_EQ(fromRows.count(), 3.0);
    ExpectNear(fromRows.mean(), {2}, "rows are fed");
    ExpectNear(fromRows.variance(), {1}, "rows are fed");

    RSD byDefault;
    ExpectNear(byDefault.mean(), {0}, "default dimension 1");

    RSD batch(1);
    batch.recurse(Rows{{1}, {2}, {3}});
    ExpectNear(batch.variance(), {1}, "batch feed");
}

struct LineCase {
    const char* name;
    Rows samples;
    Vec intercept;
    Vec slope;
    Vec residual;
};

TEST(RecursiveStatisticsLine, LeastSquaresLineAgainstTheSampleIndex)
{
    const LineCase cases[] = {
        {"one sample: the sample, no slope", {{5}}, {5}, {0}, {0}},
        {"two samples lie on the line", {{5}, {7}}, {5}, {2}, {0}},
        {"three samples", {{1}, {2}, {4}}, {5.0 / 6.0}, {1.5}, {4 - 5.0 / 6.0 - 3.0}},
        {"two components apart", {{0, 10}, {1, 8}, {2, 6}}, {0, 10}, {1, -2}, {0, 0}},
    };
    for (const auto& c : cases) {
        RLP line(static_cast<int>(c.intercept.size()));
        for (const auto& sample : c.samples)
            line.recurse(sample);
        const Rows coefficients = line.coefficients();
        ASSERT_EQ(coefficients.size(), 2u) << c.name;
        ExpectNear(coefficients[0], c.intercept, c.name);
        ExpectNear(coefficients[1], c.slope, c.name);
        ExpectNear(line.residual(), c.residual, c.name);
    }
}

TEST(RecursiveStatisticsLine, FirstSampleLeavesVariancesAndResidualStatisticsUntouched)
{
    RLP line(1);
    line.recurse({5});
    EXPECT_EQ(line.residualStats().count(), 0.0);
    ExpectNear(line.variance()[0], {0}, "intercept variance");
    ExpectNear(line.variance()[1], {0}, "slope variance");
    line.recurse({7});
    EXPECT_EQ(line.residualStats().count(), 1.0);
    ExpectNear(line.dxmean(), {0}, "mean residual");
}

TEST(RecursiveStatisticsLine, CoefficientVariancesScaleTheResidualVariance)
{
    // Residuals of the three fits: 0 (two samples), then 4 - 5/6 - 3 = 1/6.
    RLP line(1);
    line.recurse(std::deque<std::vector<double>>{{1}, {2}, {4}});
    const double s = line.residualStats().variance()[0];
    EXPECT_NEAR(s, 1.0 / 72.0, 1e-12);
    const double n = 3.0;
    ExpectNear(line.variance()[0], {2 * (2 * n - 1) / (n * (n + 1)) * s}, "intercept variance");
    ExpectNear(line.variance()[1], {12 / (n * (n * n - 1)) * s}, "slope variance");
    ExpectNear(line.sigma()[1], {std::sqrt(12 / (n * (n * n - 1)) * s)}, "slope sigma");
    ExpectNear(line.dxmean(), {1.0 / 12.0}, "mean residual");

    RLP fromRows(Rows{{1}, {2}, {4}});
    ExpectNear(fromRows.coefficients()[1], {1.5}, "rows are fed");
}

}  // namespace RecursiveStatisticsTestNs
