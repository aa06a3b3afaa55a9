#pragma once
// The state of one tracked contact in one frame, as the tracking engine returns it. A plain value;
// not thread-safe.

#include <cstddef>
#include <vector>

class CTouch {
public:
    // All vectors empty; empty() is true. Stands for "no contact" wherever it is queued.
    CTouch();
    // A touch built by the engine: an engine tag, width and height of the bounding box, x and y,
    // velocity x and y, two engine values, and per camera its vertices. empty() is false.
    CTouch(std::vector<double> tag, std::vector<double> width, std::vector<double> position,
           std::vector<double> velocity, std::vector<double> extra, std::vector<std::vector<double>> vertices);
    CTouch(const CTouch&) = default;
    CTouch& operator=(const CTouch&) = default;
    ~CTouch();

    std::vector<double> width() const { return m_width; }
    std::vector<double> position() const { return m_position; }
    std::vector<double> velocity() const { return m_velocity; }
    std::vector<std::vector<double>> vertices() const { return m_vertices; }
    bool empty() const { return m_bEmpty; }

    // True when the position is an (x, y) pair; reads without copying.
    bool HasPosition() const { return m_position.size() == 2; }
    double X() const { return m_position[0]; }
    double Y() const { return m_position[1]; }
    // Component i of the width or velocity vector; 0.0 when it has none.
    double WidthAt(size_t i) const { return i < m_width.size() ? m_width[i] : 0.0; }
    double VelocityAt(size_t i) const { return i < m_velocity.size() ? m_velocity[i] : 0.0; }
    size_t VertexListCount() const { return m_vertices.size(); }

private:
    std::vector<double> m_tag;
    std::vector<double> m_width;
    std::vector<double> m_position;
    std::vector<double> m_velocity;
    std::vector<double> m_extra;
    bool m_bEmpty;
    std::vector<std::vector<double>> m_vertices;
};
