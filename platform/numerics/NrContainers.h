#pragma once
// Dense vector and matrix containers in the shape the fits are written in: zero-based, a matrix
// row-major with m[i][j] the element of row i and column j. Plain values; not thread-safe beyond
// what a std::vector is.

#include <cstddef>
#include <vector>

namespace numerics {

template <class T>
class NRvector {
public:
    NRvector() = default;
    explicit NRvector(int n) : m_values(static_cast<std::size_t>(n)) {}
    NRvector(int n, const T& value) : m_values(static_cast<std::size_t>(n), value) {}
    NRvector(int n, const T* values) : m_values(values, values + n) {}

    T& operator[](int i) { return m_values[static_cast<std::size_t>(i)]; }
    const T& operator[](int i) const { return m_values[static_cast<std::size_t>(i)]; }
    int size() const { return static_cast<int>(m_values.size()); }
    void resize(int n) { m_values.resize(static_cast<std::size_t>(n)); }
    void assign(int n, const T& value) { m_values.assign(static_cast<std::size_t>(n), value); }
    T* data() { return m_values.data(); }
    const T* data() const { return m_values.data(); }
    bool operator==(const NRvector& other) const { return m_values == other.m_values; }

private:
    std::vector<T> m_values;
};

template <class T>
class NRmatrix {
public:
    NRmatrix() = default;
    NRmatrix(int rows, int cols) : m_rows(rows), m_cols(cols), m_values(count(rows, cols)) {}
    NRmatrix(int rows, int cols, const T& value)
        : m_rows(rows), m_cols(cols), m_values(count(rows, cols), value) {}

    T* operator[](int row) { return m_values.data() + static_cast<std::size_t>(row) * m_cols; }
    const T* operator[](int row) const
    {
        return m_values.data() + static_cast<std::size_t>(row) * m_cols;
    }
    int nrows() const { return m_rows; }
    int ncols() const { return m_cols; }
    void resize(int rows, int cols) { assign(rows, cols, T()); }
    void assign(int rows, int cols, const T& value)
    {
        m_rows = rows;
        m_cols = cols;
        m_values.assign(count(rows, cols), value);
    }
    bool operator==(const NRmatrix& other) const
    {
        return m_rows == other.m_rows && m_cols == other.m_cols && m_values == other.m_values;
    }

private:
    static std::size_t count(int rows, int cols)
    {
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    }

    int m_rows = 0;
    int m_cols = 0;
    std::vector<T> m_values;
};

using VecDoub = NRvector<double>;
using MatDoub = NRmatrix<double>;

} // namespace numerics
