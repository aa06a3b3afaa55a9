#include "CBoardDisplayWidget.h"

#include <algorithm>

#include <QApplication>
#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>

#include "CBoardList.h"
#include "CBoardWidget.h"
#include "Artwork.h"
#include "CResourceManager.h"
#include "CZentaBoard.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {

const int kConnectedText = 2102;
const int kNoServiceText = 2129;
const int kWarningPicture = 260;

}  // namespace

CBoardDisplayWidget::CBoardDisplayWidget(boost::shared_ptr<CBoardList> boards, QWidget* parent)
    : QWidget(parent), m_boards(boards)
{
    setObjectName(QStringLiteral("CBoardDisplayWidgetClass"));
    setWindowTitle(QStringLiteral("CBoardDisplayWidget"));
    resize(550, 474);
    QPalette white = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        white.setColor(group, QPalette::Base, Qt::white);
        white.setColor(group, QPalette::Window, Qt::white);
    }
    setPalette(white);
    setAutoFillBackground(true);
    m_noBoardLabel = new QClickableUrl(this);
    m_noBoardLabel->setObjectName(QStringLiteral("noBoardLabel"));
    m_noBoardLabel->setGeometry(10, 10, 511, 41);
    m_noBoardLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noBoardLabel->setWordWrap(true);
    RetranslateUI();
    SetFont();
    m_displaySize = parent ? parent->size() - QSize(20, 20) : size();
    m_warningLabel = new QLabel(this);
    // The picture itself is read when the widget first shows (the theme's may be a bitmap, whose
    // first read loads every image reader of the toolkit): a page built but not shown needs only
    // its size.
    m_warningLabel->resize(
        ResourceIcon(kWarningPicture).actualSize(artwork::NaturalSize(CResourceManager::LoadImageFromID(kWarningPicture))));
    m_warningLabel->hide();
    zbsettings::Wire(m_noBoardLabel, SIGNAL(clicked()), this, SLOT(onTroubleShooterClicked()));
    update();
}

void CBoardDisplayWidget::showEvent(QShowEvent* event)
{
    if (m_warningLabel->pixmap() == nullptr || m_warningLabel->pixmap()->isNull())
        m_warningLabel->setPixmap(ResourcePixmap(kWarningPicture));
    QWidget::showEvent(event);
}

CBoardDisplayWidget::~CBoardDisplayWidget()
{
    CleanUp();
}

void CBoardDisplayWidget::SetServiceConnection(bool connected)
{
    m_serviceConnected = connected;
    RetranslateUI();
}

void CBoardDisplayWidget::RetranslateUI()
{
    m_noBoardLabel->setText(CResourceManager::LoadStringFromID(m_serviceConnected ? kConnectedText : kNoServiceText));
}

void CBoardDisplayWidget::SetFont()
{
    QFont font = QApplication::font();
    font.setBold(true);
    font.setUnderline(true);
    font.setPixelSize(11);
    m_noBoardLabel->setFont(font);
}

void CBoardDisplayWidget::update()
{
    resize(m_displaySize);
    CleanUp();
    CreateBoardWidgets();
    QWidget::update();
}

void CBoardDisplayWidget::HighlightBoard(int boardNumber, bool on)
{
    for (CBoardWidget* widget : m_boardWidgets)
        if (widget->GetBoard() && widget->GetBoard()->getBoardNumber() == boardNumber) {
            widget->HighlightBoard(on);
            return;
        }
}

void CBoardDisplayWidget::boardSelected(UINT boardID, int settingsPageIndex)
{
    Q_EMIT LaunchSettingsPage(boardID, settingsPageIndex);
}

void CBoardDisplayWidget::onTroubleShooterClicked()
{
    Q_EMIT LaunchWizard();
}

void CBoardDisplayWidget::CleanUp()
{
    while (!m_boardWidgets.isEmpty())
        delete m_boardWidgets.takeLast();
}

void CBoardDisplayWidget::CreateBoardWidgets()
{
    const int count = m_serviceConnected && m_boards ? m_boards->count() : 0;
    if (!RightToLeft())
        m_noBoardLabel->move(20, 20);
    m_nextPosition = QPoint(m_noBoardLabel->x(), m_noBoardLabel->y() + m_noBoardLabel->height() + 10);
    m_warningLabel->hide();
    for (int i = 0; i < count; ++i) {
        CBoardWidget* widget = new CBoardWidget(m_boards->objectAtIndex(i), QSize(m_displaySize.width() - 10, 10), i + 1,
                                                true, this);
        widget->update();
        widget->show();
        if (m_displaySize.height() < m_nextPosition.y() + widget->height()) {
            m_displaySize.rheight() += widget->height() + 10;
            resize(m_displaySize);
        }
        widget->move(m_nextPosition);
        zbsettings::Wire(widget, SIGNAL(LaunchSettingsPage( UINT, int )), this, SLOT(boardSelected( UINT, int )));
        m_nextPosition.ry() += widget->height() + 10;
        m_boardWidgets.append(widget);
    }
    if (count == 0) {
        m_warningLabel->move(m_displaySize.width() / 2 - m_warningLabel->width() / 2,
                             m_displaySize.height() / 2 - 2 * m_warningLabel->height());
        m_warningLabel->show();
        const QRect text = QFontMetrics(m_noBoardLabel->font())
                               .boundingRect(m_noBoardLabel->geometry(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                             m_noBoardLabel->text());
        m_noBoardLabel->resize(text.width(), std::max(text.height(), m_noBoardLabel->heightForWidth(text.width())));
        m_noBoardLabel->move(m_displaySize.width() / 2 - text.width() / 2, m_warningLabel->geometry().bottom() + 40);
    }
}
