#include "CInkServices.h"

IZENTAInkRecognizer* CreateMultiLanguageInkRecognizer(bool)
{
    return new CInkServices;
}
