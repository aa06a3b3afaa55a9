#pragma once
// The wizard page of id 1: a fixed table of the maker's products for a product the scan did not
// find; the product chosen sets the model that stands in for it in the board helper and routes
// to the product's first page or to the generic connection pages. The intro page's news of a VUR
// or ZID device on USB arrive at its slots.
// Threads: GUI thread only.

#include "QtWizardPage.h"

class CBoardHelper;
class QGridLayout;
class QItemSelectionModel;
class QLabel;
class QStandardItemModel;
class QTableView;

class HardwareNotFound : public QtWizardPage {
    Q_OBJECT
public:
    // Connects to the current intro page's signals: build that page first.
    HardwareNotFound(CBoardHelper* helper, QWidget* parent);

    void initUI();
    void createZENTAProductTableWidget();
    int nextId() const override;

    // For tests.
    QTableView* productTable() const { return m_pProductTable; }

private Q_SLOTS:
    void on_anVURConnected(bool connected);
    void on_anTessalyZIDConnected(bool connected);

private:
    QLabel* m_pHeaderLabel = nullptr;
    QGridLayout* m_pGrid = nullptr;
    CBoardHelper* m_pBoardHelper;  // not owned
    QTableView* m_pProductTable = nullptr;
    QStandardItemModel* m_pProductModel = nullptr;
    QItemSelectionModel* m_pSelectionModel = nullptr;
    bool m_vurSeen = false;
    int m_podiumRow1 = -1;
    int m_podiumRow2 = -1;
    int m_frameRow = -1;
    int m_seriesRow520 = -1;
    int m_interactiveDisplayRow = -1;
    int m_projector70Row = -1;
    int m_seriesRowW510 = -1;
    int m_whiteboard270Row = -1;
    int m_overlayRow = -1;
    int m_projector50Row = -1;
};
