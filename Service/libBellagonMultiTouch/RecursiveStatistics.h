#pragma once
// Running statistics of a series of equally long vectors of doubles, fed one sample at a time
// without keeping the samples. RSD keeps each component's mean and sample variance; RLP keeps
// each component's least-squares line against the sample index (0, 1, ...), the variances of its
// intercept and slope, and an RSD over the residuals. Plain values, no locks: one thread at a time.
// Every sample must have the object's dimension.

#include <deque>
#include <vector>

class RSD {
public:
    RSD();
    explicit RSD(int n);
    // Dimension v.size(); v is not fed.
    explicit RSD(std::vector<double> v);
    // Dimension of m's first row (m must have one), then every row is fed in order.
    explicit RSD(std::vector<std::vector<double>> m);

    void recurse(std::vector<double> x);
    void recurse(std::vector<std::vector<double>> samples);

    std::vector<double> mean() const;
    std::vector<double> variance() const;
    std::vector<double> sigma() const;
    double count() const { return m_dCount; }

private:
    double m_dCount = 0.0;
    std::vector<double> m_vMean;
    std::vector<double> m_vSumSquares;
    std::vector<double> m_vVariance;
};

class RLP {
public:
    RLP();
    explicit RLP(int n);
    explicit RLP(std::vector<double> v);
    explicit RLP(std::vector<std::vector<double>> m);

    void recurse(std::vector<double> x);
    void recurse(std::vector<std::vector<double>> samples);
    void recurse(std::deque<std::vector<double>> samples);

    // Row 0 the intercepts, row 1 the slopes.
    std::vector<std::vector<double>> coefficients() const;
    // Row 0 the intercepts' variances, row 1 the slopes'.
    std::vector<std::vector<double>> variance() const;
    std::vector<std::vector<double>> sigma() const;
    // The mean residual per component.
    std::vector<double> dxmean() const;
    // The residual of the latest sample against the line.
    std::vector<double> residual() const { return m_vResidual; }
    // The statistics of the residuals.
    const RSD& residualStats() const { return m_residualStats; }
    double count() const { return m_dCount; }

private:
    double m_dCount = 0.0;
    std::vector<double> m_vSumY;
    std::vector<double> m_vSumTY;
    std::vector<double> m_vResidual;
    std::vector<std::vector<double>> m_vCoefficients;
    std::vector<std::vector<double>> m_vCoefficientVariance;
    RSD m_residualStats;
};
