#pragma once
// Dense vector, matrix and three-index containers in the shape the fits are written in: zero-based, a matrix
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

// A three-index array, m[i][j][k] the element of plane i, row j and column k; k runs fastest.
template <class T>
class NRMat3d {
public:
    // One plane: p[j] gives row j's elements.
    template <class Element>
    class Plane {
    public:
        Plane(Element* first, int dim3) : m_first(first), m_dim3(dim3) {}
        Element* operator[](int j) const { return m_first + static_cast<std::size_t>(j) * m_dim3; }

    private:
        Element* m_first;
        int m_dim3;
    };

    NRMat3d() = default;
    NRMat3d(int n, int m, int k) : NRMat3d(n, m, k, T()) {}
    NRMat3d(int n, int m, int k, const T& value)
        : m_dim1(n), m_dim2(m), m_dim3(k),
          m_values(static_cast<std::size_t>(n) * static_cast<std::size_t>(m) * static_cast<std::size_t>(k), value)
    {
    }

    Plane<T> operator[](int i) { return Plane<T>(m_values.data() + offset(i), m_dim3); }
    Plane<const T> operator[](int i) const { return Plane<const T>(m_values.data() + offset(i), m_dim3); }
    int dim1() const { return m_dim1; }
    int dim2() const { return m_dim2; }
    int dim3() const { return m_dim3; }

private:
    std::size_t offset(int i) const
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_dim2) * static_cast<std::size_t>(m_dim3);
    }

    int m_dim1 = 0;
    int m_dim2 = 0;
    int m_dim3 = 0;
    std::vector<T> m_values;
};

using VecDoub = NRvector<double>;
using MatDoub = NRmatrix<double>;
using Mat3DDoub = NRMat3d<double>;

} // namespace numerics
