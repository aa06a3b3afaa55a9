#include "Dfpmin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using numerics::MinimiserStatus;
using numerics::VecDoub;

// A function object in the shape the minimiser takes, counting its calls.
struct Function {
    std::function<double(const VecDoub&)> value;
    std::function<void(const VecDoub&, VecDoub&)> gradient;
    int calls = 0;

    double operator()(const VecDoub& p)
    {
        ++calls;
        return value(p);
    }
    void df(const VecDoub& p, VecDoub& g) { gradient(p, g); }
};

Function Rosenbrock()
{
    return {[](const VecDoub& p) {
                return 100 * std::pow(p[1] - p[0] * p[0], 2) + std::pow(1 - p[0], 2);
            },
            [](const VecDoub& p, VecDoub& g) {
                g[0] = -400 * p[0] * (p[1] - p[0] * p[0]) - 2 * (1 - p[0]);
                g[1] = 200 * (p[1] - p[0] * p[0]);
            }};
}

TEST(Dfpmin, FindsTheMinimumOfRosenbrocksValley)
{
    Function f = Rosenbrock();
    VecDoub p(2);
    p[0] = -1.2;
    p[1] = 1.0;
    int iterations = 0;
    double value = 0;
    ASSERT_EQ(MinimiserStatus::Converged, numerics::dfpmin(p, 1e-10, iterations, value, f));
    EXPECT_NEAR(1.0, p[0], 1e-6);
    EXPECT_NEAR(1.0, p[1], 1e-6);
    EXPECT_NEAR(0.0, value, 1e-12);
    EXPECT_GT(iterations, 0);
    EXPECT_LE(iterations, numerics::kMinimiserIterations);
}

TEST(Dfpmin, StartAtTheMinimumConvergesAtOnce)
{
    Function f = Rosenbrock();
    VecDoub p(2, 1.0);
    int iterations = -1;
    double value = -1;
    EXPECT_EQ(MinimiserStatus::Converged, numerics::dfpmin(p, 1e-5, iterations, value, f));
    EXPECT_EQ(0, iterations);
    EXPECT_EQ(0.0, value);
    EXPECT_EQ(VecDoub(2, 1.0), p);
}

TEST(Dfpmin, UnboundedFunctionStopsAtTheIterationLimit)
{
    Function f{[](const VecDoub& p) { return -p[0]; }, [](const VecDoub&, VecDoub& g) { g[0] = -1; }};
    VecDoub p(1, 0.0);
    int iterations = 0;
    double value = 0;
    EXPECT_EQ(MinimiserStatus::TooManyIterations, numerics::dfpmin(p, 1e-5, iterations, value, f));
    EXPECT_EQ(numerics::kMinimiserIterations, iterations);
    EXPECT_STREQ("too many iterations in dfpmin", numerics::describe(MinimiserStatus::TooManyIterations));
}

TEST(Dfpmin, NonFiniteStartIsReported)
{
    Function f{[](const VecDoub&) { return std::nan(""); }, [](const VecDoub&, VecDoub& g) { g[0] = 1; }};
    VecDoub p(1, 1.0);
    int iterations = 0;
    double value = 0;
    EXPECT_EQ(MinimiserStatus::NonFinite, numerics::dfpmin(p, 1e-5, iterations, value, f));
}

TEST(Dfpmin, LineSearchNeverAcceptsAPointWithoutAFiniteValue)
{
    // (x - 1)² defined only above x = 0.5: the first full step from 3 lands outside.
    int outside = 0;
    Function f{[&outside](const VecDoub& p) {
                   if (p[0] > 0.5)
                       return (p[0] - 1) * (p[0] - 1);
                   ++outside;
                   return HUGE_VAL;
               },
               [](const VecDoub& p, VecDoub& g) { g[0] = 2 * (p[0] - 1); }};
    VecDoub p(1, 3.0);
    int iterations = 0;
    double value = 0;
    ASSERT_EQ(MinimiserStatus::Converged, numerics::dfpmin(p, 1e-8, iterations, value, f));
    EXPECT_NEAR(1.0, p[0], 1e-6);
    EXPECT_TRUE(std::isfinite(value));
    EXPECT_GT(outside, 0);
}

} // namespace
