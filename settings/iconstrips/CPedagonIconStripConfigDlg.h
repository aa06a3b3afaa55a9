#pragma once
// The strip configuration of the interactive overlay product: one catalogue list in place of the
// three tabs.

#include "CIconStripConfigDlg.h"

class CPedagonIconStripConfigDlg : public CIconStripConfigDlg {
    Q_OBJECT
public:
    explicit CPedagonIconStripConfigDlg(QWidget* parent);

    void initializeSelectionLists() override;
};
