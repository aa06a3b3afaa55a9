#include "CFullViewDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "CCorvexBoard.h"
#include "CCorvexEngineBase.h"
#include "CCorvexView.h"
#include "CFilterGraphData.h"
#include "CSavePicDlg.h"

CFullViewDlg::CFullViewDlg(QString title, unsigned char camera, CCorvexBoard* board, CCorvexView* view)
    : QDialog(view), m_pView(view), m_pBoard(board), m_nCamera(camera)
{
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    initUI();
    init();
    connect(m_pSaveButton, SIGNAL(clicked()), this, SLOT(savePicture()));
    connect(m_pCloseButton, SIGNAL(clicked()), this, SLOT(close()));
}

CFullViewDlg::~CFullViewDlg()
{
    if (!m_pBoard)
        return;
    if (m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW)) {
        m_pBoard->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
        m_pBoard->SetOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    }
    m_pBoard->Stop();
    if (CCorvexEngineBase* engine = m_pBoard->GetImPEngine())
        disconnect(engine, SIGNAL(sendImage(QImage)), this, SLOT(receiveImage(QImage)));
}

void CFullViewDlg::initUI()
{
    m_pImageLabel = new QLabel;
    m_pImageLabel->setFixedSize(640, 256);
    auto* buttons = new QDialogButtonBox(Qt::Horizontal);
    m_pSaveButton = buttons->addButton(tr("Save Picture"), QDialogButtonBox::ActionRole);
    m_pCloseButton = buttons->addButton(QDialogButtonBox::Close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pImageLabel);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CFullViewDlg::init()
{
    if (!m_pBoard)
        return;
    layout()->activate();
    const QRect rect = m_pImageLabel->geometry();
    CFilterGraphData::CViewWindow window;
    window.left = static_cast<uint16_t>(rect.left());
    window.top = static_cast<uint16_t>(rect.top());
    window.right = static_cast<uint16_t>(rect.right() + 1);
    window.bottom = static_cast<uint16_t>(rect.bottom() + 1);

    CAtlArray<CFilterGraphData> graphs;
    graphs.Add();
    graphs.Add();
    CFilterGraphData& configured = graphs[m_nCamera ? 1 : 0];
    configured.SetPreviewWindow(window);
    configured.SetParentWindowHandle(reinterpret_cast<HWND>(m_pImageLabel->winId()));
    configured.SetFilterMode(static_cast<CFilterGraphData::FILTER_MODE>(CFilterGraphData::FILTER_MODE_PREVIEW |
                                                                        CFilterGraphData::FILTER_MODE_RENDER));
    if (!m_pBoard->IsOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW))
        return;
    m_pBoard->ClearOperatingMode(CCorvexBoard::OPERATING_MODE_NORMAL_VIEW);
    m_pBoard->SetOperatingMode(CCorvexBoard::OPERATING_MODE_FULL_VIEW);
    if (m_pBoard->Start(this, CCorvexBoard::OPERATING_MODE_FULL_VIEW, graphs, CCorvexBoard::FILTER_GRAPH_TYPE_VIEW) >= 0) {
        if (CCorvexEngineBase* engine = m_pBoard->GetImPEngine())
            connect(engine, SIGNAL(sendImage(QImage)), this, SLOT(receiveImage(QImage)));
    }
}

void CFullViewDlg::receiveImage(QImage image)
{
    m_pImageLabel->setPixmap(QPixmap::fromImage(image));
}

void CFullViewDlg::savePicture()
{
    auto* dialog = new CSavePicDlg(m_nCamera, m_pBoard, this);
    dialog->showFullScreen();
}
