#include "SDBrush.h"

#include <QBrush>

SDBrush::SDBrush(const QBrush& brush) : m_raw(std::make_unique<QBrush>(brush)) {}

SDBrush::~SDBrush() = default;

void SDBrush::SetRawBrush(const QBrush& brush)
{
    *m_raw = brush;
}
