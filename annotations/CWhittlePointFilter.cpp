#include "CWhittlePointFilter.h"

#include <cmath>
#include <cstring>

#include "CPointBounds.h"

namespace {
float ThresholdBits()
{
    uint32_t bits = 0xBF7D3AA3u;
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
bool Near(float a, float b) { return std::fabs(a - b) < 0.0001f; }
PointF PointOf(const CGraphicsPathCommand& c)
{
    PointF p;
    c.GetPoint(p);
    return p;
}
}  // namespace

const float CWhittlePointFilter::DEFAULT_COS_THETA_THRESHOLD = ThresholdBits();

void CWhittlePointFilter::Renew(PointF from, PointF to)
{
    m_dirX = from.X - to.X;
    m_dirY = from.Y - to.Y;
    m_dirLength = std::sqrt(m_dirX * m_dirX + m_dirY * m_dirY);
}

HRESULT CWhittlePointFilter::FilterPath(const CAtlArray<CGraphicsPathCommand>& input,
                                        CAtlArray<CGraphicsPathCommand>& output, SizeF size,
                                        float cosThreshold, float tolerance)
{
    m_output = &output;
    m_cosThreshold = cosThreshold;
    m_tolerance = tolerance;
    m_size = size;
    output.RemoveAll();
    if (!(cosThreshold >= -1 && cosThreshold <= 1) || !(tolerance >= 0 && tolerance <= 1))
        return E_INVALIDARG;
    if (input.IsEmpty())
        return S_OK;
    if (input[0].GetCommand() != 'M')
        return E_INVALIDARG;
    if (m_size.Width == 0 && m_size.Height == 0) {
        CPointBounds bounds;
        HRESULT hr = bounds.AddGraphicsPath(input);
        if (FAILED(hr))
            return hr;
        m_size = bounds.GetSize();
    }
    m_xTolerance = std::fabs(m_size.Width * tolerance);
    m_yTolerance = std::fabs(m_size.Height * tolerance);
    m_count = 0;
    for (unsigned i = 0; i < input.GetCount(); ++i) {
        const CGraphicsPathCommand& c = input[i];
        HRESULT hr;
        switch (c.GetCommand()) {
        case 'M':
            hr = FinishPoly();
            if (SUCCEEDED(hr))
                hr = AddToPoly(c);
            break;
        case 'L': hr = AddToPoly(c); break;
        case 'Z': hr = ClosePoly(c); break;
        default: hr = E_INVALIDARG; break;
        }
        if (FAILED(hr))
            return hr;
    }
    return FinishPoly();
}

HRESULT CWhittlePointFilter::AddToPoly(const CGraphicsPathCommand& n)
{
    PointF np = PointOf(n);
    if (m_count == 0) {
        m_anchor = n;
        m_output->Add(n);
    } else if (m_count == 1) {
        m_pending = n;
        Renew(PointOf(m_anchor), np);
    } else {
        PointF a = PointOf(m_anchor), p = PointOf(m_pending);
        float wx = np.X - p.X, wy = np.Y - p.Y;
        float e = std::sqrt(wx * wx + wy * wy);
        float g = (m_dirX * wx + m_dirY * wy) / (e * m_dirLength);
        if (Near(p.X, a.X) && Near(p.Y, a.Y)) {
            m_pending = n;
            Renew(a, np);
        } else if ((Near(p.X, np.X) && Near(p.Y, np.Y)) || std::fabs(g + 1) < 0.0001f ||
                   (g <= m_cosThreshold && std::fabs(np.X - a.X) <= m_xTolerance &&
                    std::fabs(np.Y - a.Y) <= m_yTolerance)) {
            m_pending = n;
        } else {
            m_output->Add(m_pending);
            m_anchor = m_pending;
            m_pending = n;
            m_dirX = p.X - np.X;
            m_dirY = p.Y - np.Y;
            m_dirLength = e;
        }
    }
    ++m_count;
    return S_OK;
}

HRESULT CWhittlePointFilter::FinishPoly()
{
    if (m_count > 1) {
        PointF a = PointOf(m_anchor), p = PointOf(m_pending);
        if (!(Near(a.X, p.X) && Near(a.Y, p.Y)))
            m_output->Add(m_pending);
    }
    m_count = 0;
    return S_OK;
}

HRESULT CWhittlePointFilter::ClosePoly(const CGraphicsPathCommand& command)
{
    FinishPoly();
    m_output->Add(command);
    return S_OK;
}

HRESULT CWhittlePointFilter::FilterBuiltPath(const CAtlArray<CGraphicsPathCommand>& path,
                                             CAtlArray<PointF>& output, SizeF size,
                                             float cosThreshold, float tolerance)
{
    CAtlArray<CGraphicsPathCommand> filtered;
    HRESULT hr = FilterPath(path, filtered, size, cosThreshold, tolerance);
    if (FAILED(hr))
        return hr;
    for (unsigned i = 0; i < filtered.GetCount(); ++i)
        output.Add(PointOf(filtered[i]));
    return S_OK;
}

HRESULT CWhittlePointFilter::FilterPoints(const CAtlArray<PointF>& input, CAtlArray<PointF>& output,
                                          SizeF size, float cosThreshold, float tolerance)
{
    output.RemoveAll();
    CAtlArray<CGraphicsPathCommand> path;
    for (unsigned i = 0; i < input.GetCount(); ++i)
        path.Add(CGraphicsPathCommand(i == 0 ? 'M' : 'L', input[i].X, input[i].Y));
    return FilterBuiltPath(path, output, size, cosThreshold, tolerance);
}

HRESULT CWhittlePointFilter::FilterPenPoints(const CAtlArray<tagPenPointF>& input,
                                             CAtlArray<PointF>& output, SizeF size,
                                             float cosThreshold, float tolerance)
{
    output.RemoveAll();
    CAtlArray<CGraphicsPathCommand> path;
    for (unsigned i = 0; i < input.GetCount(); ++i)
        path.Add(CGraphicsPathCommand(i == 0 ? 'M' : 'L', input[i].x, input[i].y));
    return FilterBuiltPath(path, output, size, cosThreshold, tolerance);
}
