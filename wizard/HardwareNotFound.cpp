#include "HardwareNotFound.h"
#include "WizardPictures.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSpacerItem>
#include <QStandardItemModel>
#include <QTableView>

#include "CBoardHelper.h"
#include "IntroPage.h"

namespace HardwareNotFoundFile {

constexpr int kRowCount = 14;
constexpr unsigned char kNoPagesOfItsOwn = 255;

const char kTouchProjected[] = ":/Resources/Touch-based-Projected.png";
const char kPenProjected[] = ":/Resources/Pen-based-Projected.png";

struct Product {
    const char* picture;  // null: none
    const char* text;
};

const Product kProducts[kRowCount] = {
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "Front Projection ZENTA Board 600 rodize")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "Rear Projection ZENTA Board series")},
    {kPenProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Podium RK260/RK270/RK318W Interactive Pen Display")},
    {kPenProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Podium VP712/VP718 Interactive Pen Display")},
    {kPenProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Podium RT920 Interactive Pen Display")},
    {kPenProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Board Interactive Display Frame")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Board 800 roroze interactive whiteboard")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Board 8000 ruveva interactive display")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "Beamora 70xe interactive projector")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "Front Projection ZENTA Board W510 series")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Board 270 interactive whiteboard")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "ZENTA Board interactive display overlay 230 series")},
    {kTouchProjected, QT_TRANSLATE_NOOP("HardwareNotFound", "Beamora 50xe interactive projector")},
    {nullptr, QT_TRANSLATE_NOOP("HardwareNotFound", "Other ZENTA Product")},
};

}  // namespace HardwareNotFoundFile

HardwareNotFound::HardwareNotFound(CBoardHelper* helper, QWidget* parent)
    : QtWizardPage(parent), m_pBoardHelper(helper)
{
    EnsureWizardPictures();
    setTitle(tr("No ZENTA Products Found"));
    setPixmap(QtWizard::WatermarkPixmap, QPixmap(":/Resources/GenericSide.png"));
    initUI();
    setLayout(m_pGrid);
    if (g_pIP) {
        connect(g_pIP, SIGNAL(anICPconnected(bool)), this, SLOT(on_anVURConnected(bool)));
        connect(g_pIP, SIGNAL(anTessalyZIDConnected(bool)), this, SLOT(on_anTessalyZIDConnected(bool)));
    }
}

void HardwareNotFound::initUI()
{
    m_pGrid = new QGridLayout;
    m_pHeaderLabel = new QLabel(tr("<b>Which ZENTA product are you connecting?</b>"), this);
    m_pHeaderLabel->setWordWrap(true);
    m_pGrid->addWidget(m_pHeaderLabel, 0, 0, 1, 2);
    m_pGrid->addItem(new QSpacerItem(260, 20), 1, 0, 1, 2);
    createZENTAProductTableWidget();
    m_pGrid->addWidget(m_pProductTable, 2, 0);
}

void HardwareNotFound::createZENTAProductTableWidget()
{
    m_pProductTable = new QTableView(this);
    m_pProductTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pProductTable->setShowGrid(false);
    m_pProductTable->horizontalHeader()->hide();
    // The style's least section width would widen the picture columns.
    m_pProductTable->horizontalHeader()->setMinimumSectionSize(1);
    m_pProductTable->verticalHeader()->hide();
    m_pProductTable->setSizePolicy(QSizePolicy::Expanding, m_pProductTable->sizePolicy().verticalPolicy());
    m_pProductModel = new QStandardItemModel(HardwareNotFoundFile::kRowCount, 2, this);
    m_pProductTable->setModel(m_pProductModel);
    m_pSelectionModel = new QItemSelectionModel(m_pProductModel, this);
    m_pProductTable->setSelectionModel(m_pSelectionModel);
    m_pProductTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pProductTable->setSelectionMode(QAbstractItemView::SingleSelection);

    int* const recorded[HardwareNotFoundFile::kRowCount] = {nullptr,
                                      nullptr,
                                      &m_podiumRow1,
                                      &m_podiumRow2,
                                      nullptr,
                                      &m_frameRow,
                                      &m_seriesRow520,
                                      &m_interactiveDisplayRow,
                                      &m_projector70Row,
                                      &m_seriesRowW510,
                                      &m_whiteboard270Row,
                                      &m_overlayRow,
                                      &m_projector50Row,
                                      nullptr};
    for (int row = 0; row < HardwareNotFoundFile::kRowCount; ++row) {
        if (m_pProductModel->rowCount() <= row)
            m_pProductModel->insertRow(row);
        const HardwareNotFoundFile::Product& product = HardwareNotFoundFile::kProducts[row];
        if (product.picture)
            m_pProductModel->setData(m_pProductModel->index(row, 0), QIcon(product.picture), Qt::DecorationRole);
        m_pProductModel->setData(m_pProductModel->index(row, 1), tr(product.text), Qt::DisplayRole);
        if (recorded[row])
            *recorded[row] = row;
    }
    m_pProductTable->setColumnWidth(0, 30);
    m_pProductTable->setColumnWidth(
        1, m_pProductTable->fontMetrics().width(tr("ZENTA Podium RK260/RK270/RK318W Interactive Pen Display")) + 50);
}

void HardwareNotFound::on_anVURConnected(bool connected)
{
    m_vurSeen = connected;
    if (connected)
        m_pSelectionModel->setCurrentIndex(m_pProductModel->index(m_interactiveDisplayRow, 0),
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void HardwareNotFound::on_anTessalyZIDConnected(bool connected)
{
    if (m_pBoardHelper)
        m_pBoardHelper->m_zidConnected = connected;
}

int HardwareNotFound::nextId() const
{
    const QModelIndex current = m_pSelectionModel->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    unsigned char model = HardwareNotFoundFile::kNoPagesOfItsOwn;
    int page = 2;
    if (row == m_interactiveDisplayRow && m_vurSeen) {
        model = 157;
        page = 27;
    } else if (row == m_podiumRow1 || row == m_podiumRow2 || row == m_frameRow || row == m_interactiveDisplayRow) {
        page = 3;
    } else if (row == m_seriesRow520) {
        model = 153;
        page = 18;
    } else if (row == m_seriesRowW510) {
        model = 150;
        page = 10;
    } else if (row == m_whiteboard270Row || row == m_overlayRow) {
        page = 3;
    } else if (row == m_projector70Row) {
        model = 167;
        page = 30;
    } else if (row == m_projector50Row) {
        model = 166;
        page = 33;
    }
    if (m_pBoardHelper)
        m_pBoardHelper->m_chosenModel = model;
    return page;
}
