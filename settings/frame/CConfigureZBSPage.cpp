#include "CConfigureZBSPage.h"

#include <QApplication>
#include <QMetaObject>
#include <QPalette>
#include <QScrollArea>

#include "CConfigureToolsWidget.h"
#include "OnlineHelp.h"
#include "ProgramStart.h"

void Ui_CConfigureZBSPageClass::setupUi(QWidget* page)
{
    if (page->objectName().isEmpty())
        page->setObjectName(QStringLiteral("CConfigureZBSPageClass"));
    page->resize(550, 484);
    retranslateUi(page);
    QMetaObject::connectSlotsByName(page);
}

void Ui_CConfigureZBSPageClass::retranslateUi(QWidget* page)
{
    page->setWindowTitle(QApplication::translate("CConfigureZBSPageClass", "CConfigureZBSPage", nullptr));
}

CConfigureZBSPage::CConfigureZBSPage(QWidget* parent) : CPage(parent)
{
    m_nResourceID = 4;
    ui.setupUi(this);
    RetranslateUI();
    const QRect r = geometry();
    m_toolsWidget = new CConfigureToolsWidget(this);
    m_toolsWidget->setGeometry(r.left(), r.top(), r.width() - 20, r.height() - 20);
    m_toolsWidget->Initialize();

    m_scrollArea = new QScrollArea(this);
    if (layoutDirection() == Qt::LeftToRight)
        m_scrollArea->setGeometry(r.left() + 1, r.top(), r.width() - 1, r.height());
    else
        m_scrollArea->setGeometry(r.left() - 1, r.top(), r.width(), r.height());
    m_scrollArea->setWidget(m_toolsWidget);
    m_scrollArea->setFrameStyle(0);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    QPalette palette = m_scrollArea->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(Qt::white, Qt::SolidPattern));
    m_scrollArea->setPalette(palette);
}

CConfigureZBSPage::~CConfigureZBSPage()
{
    delete m_scrollArea;
}

void CConfigureZBSPage::LaunchHelp()
{
    zbsettings::ShowOnlineHelp(CAtlString("CPTunewell.htm"));
}
