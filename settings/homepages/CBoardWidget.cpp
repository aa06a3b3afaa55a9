#include "CBoardWidget.h"

#include <algorithm>
#include <initializer_list>

#include <QFontMetrics>
#include <QPalette>
#include <QPixmap>

#include "CNoBoardPageFactory.h"
#include "CResourceManager.h"
#include "CSettings.h"
#include "CSettingsPage.h"
#include "CZentaBoard.h"
#include "QClickableUrl.h"
#include "SignalWiring.h"

namespace {

const int kGreenLight = 155;
const int kRedLight = 156;
const int kBlueLight = 157;

QFont Font(int pixelSize, bool underline)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setUnderline(underline);
    font.setWeight(63);
    return font;
}

QString TypeText(const boost::shared_ptr<CZentaBoard>& board)
{
    return QString(board->getSettings()->getHardwareSettings().BoardType);
}

}  // namespace

CBoardWidget::CBoardWidget(boost::shared_ptr<CZentaBoard> board, QSize size, int index, bool interactive,
                           QWidget* parent)
    : QWidget(parent), m_index(index), m_titleFont(Font(13, true)), m_linkFont(Font(9, false)),
      m_interactive(interactive)
{
    m_deviceModels.InitWithAllDevices();
    setObjectName(QStringLiteral("CBoardWidgetClass"));
    setWindowTitle(QStringLiteral("CBoardWidget"));
    m_board = board;
    resize(size);
    m_imageLabel = MakeLabel();
    m_titleLabel = MakeLabel();
    m_statusLabel = new QLabel(this);
    // Once, so that a click reports once however often the widget is rebuilt.
    if (m_interactive) {
        zbsettings::Wire(m_imageLabel, SIGNAL(clicked()), this, SLOT(onImageLabelClicked()));
        zbsettings::Wire(m_titleLabel, SIGNAL(clicked()), this, SLOT(onTitleLabelClicked()));
    }
}

CBoardWidget::~CBoardWidget() = default;

QLabel* CBoardWidget::MakeLabel()
{
    return m_interactive ? new QClickableUrl(0, this) : new QLabel(this);
}

void CBoardWidget::update()
{
    CreateBoardImage();
    CreateBoardTitle();
    CreateBoardStatusLED();
    if (m_interactive)
        CreateBoardSettings();
    FitHeightToParts();
    QWidget::update();
}

void CBoardWidget::FitHeightToParts()
{
    int bottom = height() - 1;
    for (const QWidget* part : std::initializer_list<const QWidget*>{m_imageLabel, m_titleLabel, m_statusLabel})
        bottom = std::max(bottom, part->geometry().bottom());
    for (const QWidget* link : m_settingsLinks)
        bottom = std::max(bottom, link->geometry().bottom());
    resize(width(), bottom + 1);
}

void CBoardWidget::CreateBoardImage()
{
    if (!m_board)
        return;
    m_imageLabel->setPixmap(ResourcePixmap(static_cast<int>(m_board->getBoardImageID())));
    m_imageLabel->adjustSize();
    const int parentWidth = parentWidget() ? parentWidget()->width() : width();
    m_imageLabel->move(RightToLeft() ? parentWidth - m_imageLabel->width() - 20 : 0, 0);
    m_imageLabel->setCursor(m_interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    if (m_board->getSettings())
        m_imageLabel->setAccessibleName(TypeText(m_board));
    if (height() < m_imageLabel->height())
        resize(width(), m_imageLabel->height());
}

void CBoardWidget::CreateBoardTitle()
{
    if (!m_board || !m_board->getSettings() || !m_titleLabel)
        return;
    const QString text = QStringLiteral("%1 - %2").arg(m_index).arg(TypeText(m_board));
    m_titleLabel->setText(text);
    m_titleLabel->setFont(m_titleFont);
    m_titleLabel->setCursor(m_interactive ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const QSize bounds = m_titleLabel->sizeHint();
    m_titleLabel->resize(bounds);
    const QRect picture = m_imageLabel->geometry();
    if (RightToLeft())
        m_titleLabel->move(picture.x() - bounds.width() - 20, picture.y() + 10);
    else
        m_titleLabel->move(picture.x() + picture.width() + 20, picture.y() + 10);
}

void CBoardWidget::CreateBoardStatusLED()
{
    if (!m_board || !m_board->getSettings() || !m_statusLabel)
        return;
    ShowLight(StatusPixmap(m_board->getSettings()->getHardwareSettings().BoardStatus));
    const QRect title = m_titleLabel->geometry();
    m_statusLabel->move(RightToLeft() ? title.x() - 20 : title.x() + title.width() + 10, title.y());
    m_statusLabel->setCursor(Qt::ArrowCursor);
}

void CBoardWidget::ShowLight(const QString& picture)
{
    m_statusLight = picture;
    m_statusLabel->setPixmap(artwork::Pixmap(picture));
    m_statusLabel->adjustSize();
}

void CBoardWidget::CreateBoardSettings()
{
    qDeleteAll(m_settingsLinks);
    m_settingsLinks.clear();
    const QRect title = m_titleLabel->geometry();
    const int firstX = RightToLeft() ? title.x() + title.width() - 1 : title.x();
    QPoint point(firstX, title.y() + title.height() + 5);
    CSettingsPageList tabs = BoardSettingsPageList();
    for (unsigned i = 0; i < tabs->GetCount(); ++i) {
        const QString text = QStringLiteral("  %1  %2").arg(tabs->GetAt(i)->Title(), QStringLiteral("|"));
        QClickableUrl* link = new QClickableUrl(i, this);
        link->setText(text);
        link->setFont(m_linkFont);
        QPalette palette = link->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
        link->setPalette(palette);
        link->setForegroundRole(QPalette::WindowText);
        link->setCursor(Qt::PointingHandCursor);
        m_settingsLinks.append(link);
        zbsettings::Wire(link, SIGNAL(clicked( UINT )), this, SLOT(onSettingsLabelClicked( UINT )));
        const QSize size = link->sizeHint();
        link->resize(size);
        if (RightToLeft()) {
            if (point.x() - size.width() <= 9)
                point = QPoint(firstX, point.y() + size.height() + 5);
            link->move(point.x() - size.width(), point.y());
            point.rx() -= size.width();
        } else {
            if (width() < point.x() + size.width())
                point = QPoint(firstX, point.y() + size.height() + 5);
            link->move(point);
            point.rx() += size.width();
        }
        link->show();
    }
}

void CBoardWidget::HighlightBoard(bool on)
{
    if (on)
        ShowLight(CResourceManager::LoadImageFromID(kBlueLight));
    else if (m_board && m_board->getSettings())
        ShowLight(StatusPixmap(m_board->getSettings()->getHardwareSettings().BoardStatus));
}

QString CBoardWidget::StatusPixmap(ZB_BOARD_STATUS status)
{
    return CResourceManager::LoadImageFromID(status == 0 ? kGreenLight : kRedLight);
}

CSettingsPageList CBoardWidget::BoardSettingsPageList()
{
    CSettingsPageList tabs(new CAtlArray<boost::shared_ptr<CSettingsPage>>);
    if (!m_board || !m_board->getSettings())
        return tabs;
    AddTabsOfBoard(m_deviceModels, m_board, tabs, this);
    return tabs;
}

void CBoardWidget::onImageLabelClicked()
{
    if (m_board)
        Q_EMIT LaunchSettingsPage(static_cast<UINT>(m_board->getBoardNumber()), 0);
}

void CBoardWidget::onTitleLabelClicked()
{
    onImageLabelClicked();
}

void CBoardWidget::onSettingsLabelClicked(UINT id)
{
    int position = 0;
    for (int i = 0; i < m_settingsLinks.size(); ++i)
        if (m_settingsLinks[i]->uniqueID() == id) {
            position = i;
            break;
        }
    if (m_board && position < m_settingsLinks.size())
        Q_EMIT LaunchSettingsPage(static_cast<UINT>(m_board->getBoardNumber()), position);
}
