#include "CTouch.h"

#include <utility>

CTouch::CTouch() : m_bEmpty(true) {}

CTouch::CTouch(std::vector<double> tag, std::vector<double> width, std::vector<double> position,
               std::vector<double> velocity, std::vector<double> extra, std::vector<std::vector<double>> vertices)
    : m_tag(std::move(tag)),
      m_width(std::move(width)),
      m_position(std::move(position)),
      m_velocity(std::move(velocity)),
      m_extra(std::move(extra)),
      m_bEmpty(false),
      m_vertices(std::move(vertices))
{
}

CTouch::~CTouch() = default;
