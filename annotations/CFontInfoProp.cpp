#include "CFontInfoProp.h"

QString ConvertCAtlStringToQString(const CAtlString& text)
{
    return QString::fromWCharArray(text.GetString(), text.GetLength());
}
