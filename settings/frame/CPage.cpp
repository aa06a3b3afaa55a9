#include "CPage.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>

#include "OnlineHelp.h"
#include "ProgramStart.h"

CPage::CPage(QWidget* parent) : QWidget(parent)
{
}

void CPage::show()
{
    QWidget::show();
}

void CPage::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("CPTunewell.htm"));
}

void CPage::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        Q_EMIT CloseApplication();
    else
        event->ignore();
}

void CPage::paintEvent(QPaintEvent*)
{
    if (!m_bModal)
        return;
    QPainter painter(this);
    painter.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawRect(-1, -1, width(), height());

    const QRect bar(0, height() - 33, width(), 33);
    QLinearGradient gradient(bar.left(), bar.top(), bar.left(), bar.bottom());
    gradient.setColorAt(0, QColor(255, 255, 255, 255));
    gradient.setColorAt(0.15, QColor(227, 232, 237, 255));
    gradient.setColorAt(0.8, QColor(185, 190, 195, 255));
    gradient.setColorAt(1, QColor(160, 165, 170, 255));
    painter.setBrush(gradient);
    painter.setPen(QColor(125, 130, 135, 255));
    painter.drawRect(bar.left(), bar.top(), bar.width(), bar.height() - 1);
}
