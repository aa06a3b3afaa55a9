#include "CPedagonIconStripConfigDlg.h"

#include <QTabWidget>

#include "CIconStripListView.h"

CPedagonIconStripConfigDlg::CPedagonIconStripConfigDlg(QWidget* parent) : CIconStripConfigDlg(parent)
{
    m_singleToolList = new CIconStripListView(nullptr);
    initializeSelectionLists();
}

void CPedagonIconStripConfigDlg::initializeSelectionLists()
{
    removeCatalogueTabs();
    CIconStripListView* list = static_cast<CIconStripListView*>(m_singleToolList);
    setupListView(list);
    loadTools(CXmlManager::LoadTools(L"PEDAGON_TAB"), list);
    list->setParent(ui.availableList);
    list->setGeometry(0, 0, 301, 397);
    list->show();
}
