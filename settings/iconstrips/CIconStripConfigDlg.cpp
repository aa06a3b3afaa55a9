#include "CIconStripConfigDlg.h"

#include "CIconStripTool.h"
#include "CZentaBoard.h"
