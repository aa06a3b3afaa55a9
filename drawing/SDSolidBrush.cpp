#include "SDSolidBrush.h"

#include "SDQtConvert.h"

#include <QBrush>

SDSolidBrush::SDSolidBrush(const Color& color) : SDBrush(QBrush(ConvertColorToQColor(color))) {}

SDSolidBrush::SDSolidBrush(const QBrush& brush) : SDBrush(brush) {}

HRESULT SDSolidBrush::SetColor(const Color& color)
{
    GetRawBrush()->setColor(ConvertColorToQColor(color));
    return S_OK;
}
