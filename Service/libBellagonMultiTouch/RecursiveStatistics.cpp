#include "RecursiveStatistics.h"

#include <cmath>
#include <utility>

namespace {

template <class Stats, class Samples>
void FeedEach(Stats& stats, Samples& samples)
{
    for (auto& sample : samples)
        stats.recurse(std::move(sample));
}

std::vector<double> Roots(std::vector<double> values)
{
    for (double& value : values)
        value = std::sqrt(value);
    return values;
}

} // namespace

RSD::RSD() : RSD(1) {}

RSD::RSD(int n)
    : m_vMean(static_cast<size_t>(n), 0.0),
      m_vSumSquares(static_cast<size_t>(n), 0.0),
      m_vVariance(static_cast<size_t>(n), 0.0)
{
}

RSD::RSD(std::vector<double> v) : RSD(static_cast<int>(v.size())) {}

RSD::RSD(std::vector<std::vector<double>> m) : RSD(m.empty() ? 0 : static_cast<int>(m.front().size()))
{
    recurse(std::move(m));
}

void RSD::recurse(std::vector<double> x)
{
    m_dCount += 1.0;
    const double n = m_dCount;
    const size_t dim = m_vMean.size();
    for (size_t i = 0; i < dim; ++i)
        m_vMean[i] = (x[i] + m_vMean[i] * (n - 1.0)) / n;
    if (n <= 1.0)
        return;
    for (size_t i = 0; i < dim; ++i) {
        const double mean = m_vMean[i];
        m_vSumSquares[i] = (mean * mean - 2.0 * mean * x[i] + x[i] * x[i]) * n / (n - 1.0) + m_vSumSquares[i];
        m_vVariance[i] = m_vSumSquares[i] / (n - 1.0);
    }
}

void RSD::recurse(std::vector<std::vector<double>> samples)
{
    FeedEach(*this, samples);
}

std::vector<double> RSD::mean() const
{
    return m_vMean;
}

std::vector<double> RSD::variance() const
{
    return m_vVariance;
}

std::vector<double> RSD::sigma() const
{
    return Roots(m_vVariance);
}

RLP::RLP() : RLP(1) {}

RLP::RLP(int n)
    : m_vSumY(static_cast<size_t>(n), 0.0),
      m_vSumTY(static_cast<size_t>(n), 0.0),
      m_vResidual(static_cast<size_t>(n), 0.0),
      m_vCoefficients(2, std::vector<double>(static_cast<size_t>(n), 0.0)),
      m_vCoefficientVariance(2, std::vector<double>(static_cast<size_t>(n), 0.0)),
      m_residualStats(n)
{
}

RLP::RLP(std::vector<double> v) : RLP(static_cast<int>(v.size())) {}

RLP::RLP(std::vector<std::vector<double>> m) : RLP(m.empty() ? 0 : static_cast<int>(m.front().size()))
{
    recurse(std::move(m));
}

void RLP::recurse(std::vector<double> x)
{
    const double t = m_dCount;
    const double n = t + 1.0;
    m_dCount = n;
    const size_t dim = m_vSumY.size();
    for (size_t i = 0; i < dim; ++i) {
        m_vSumY[i] += x[i];
        m_vSumTY[i] += x[i] * t;
    }
    const double interceptOfSum = 2.0 * (2.0 * n - 1.0) / (n * (n + 1.0));
    const double crossTerm = -6.0 / (n * (n + 1.0));
    const double slopeOfSumT = n > 1.0 ? 12.0 / (n * (n * n - 1.0)) : 0.0;
    for (size_t i = 0; i < dim; ++i) {
        m_vCoefficients[0][i] = m_vSumY[i] * interceptOfSum + m_vSumTY[i] * crossTerm;
        m_vCoefficients[1][i] = n > 1.0 ? m_vSumY[i] * crossTerm + m_vSumTY[i] * slopeOfSumT : 0.0;
    }
    if (n <= 1.0)
        return;
    for (size_t i = 0; i < dim; ++i)
        m_vResidual[i] = x[i] - m_vCoefficients[0][i] - m_vCoefficients[1][i] * t;
    m_residualStats.recurse(m_vResidual);
    const std::vector<double> s = m_residualStats.variance();
    for (size_t i = 0; i < dim; ++i) {
        m_vCoefficientVariance[0][i] = interceptOfSum * s[i];
        m_vCoefficientVariance[1][i] = slopeOfSumT * s[i];
    }
}

void RLP::recurse(std::vector<std::vector<double>> samples)
{
    FeedEach(*this, samples);
}

void RLP::recurse(std::deque<std::vector<double>> samples)
{
    FeedEach(*this, samples);
}

std::vector<std::vector<double>> RLP::coefficients() const
{
    return m_vCoefficients;
}

std::vector<std::vector<double>> RLP::variance() const
{
    return m_vCoefficientVariance;
}

std::vector<std::vector<double>> RLP::sigma() const
{
    return {Roots(m_vCoefficientVariance[0]), Roots(m_vCoefficientVariance[1])};
}

std::vector<double> RLP::dxmean() const
{
    return m_residualStats.mean();
}
