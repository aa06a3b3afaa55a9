#pragma once
// The value types the camera tracking engine and its geometry share. A position whose x is exactly
// 0.0 means no position (y is never tested). Plain values; not thread-safe.

#include <complex>
#include <utility>

namespace mt {

// A 2-D point: a triangulated, candidate, tracked or output position.
struct cartesian {
    cartesian(double x_ = 0, double y_ = 0) : x(x_), y(y_) {}
    double x;
    double y;
};

// The two output touches of one frame: first is output touch 0, second output touch 1.
typedef std::pair<cartesian, cartesian> CartesianPair;

// A target's complex value, or no target (empty).
class CTarget {
public:
    // Empty, value (0, 0).
    CTarget() = default;
    CTarget(double re, double im) : m_value(re, im), m_empty(false) {}
    // A copy takes the source's flag, and its value unless the source is empty.
    CTarget(const CTarget& other) : m_value(other.m_empty ? std::complex<double>() : other.m_value), m_empty(other.m_empty) {}
    CTarget& operator=(const CTarget& other)
    {
        m_value = other.m_empty ? std::complex<double>() : other.m_value;
        m_empty = other.m_empty;
        return *this;
    }

    bool empty() const { return m_empty; }
    std::complex<double> value() const { return m_value; }

private:
    std::complex<double> m_value;
    bool m_empty = true;
};

template <class T>
T mean(const T& a, const T& b)
{
    return (a + b) / 2.0;
}

} // namespace mt
