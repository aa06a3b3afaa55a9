#include "MenuButton.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopWidget>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>

#include "AboutBoxQt.h"
#include "BaseController.h"
#include "MenuItemModel.h"
#include "MenuToolModel.h"

namespace {

const int kSeparatorID = 401;
const int kMoreStringID = 105;
const int kAboutLaunchdeckID = 407;
const int kAboutHoverdeckID = 130;
const int kRotateID = 940;

bool IsMenuMouseButton(const QMouseEvent* event)
{
    return event && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton);
}

}  // namespace

CMenuButton::CMenuButton(CMenuToolModel* model, CBaseController* controller, int iconNumber)
    : m_menuController(controller), m_iconNumber(iconNumber)
{
    m_menuIcon = NumberedIcon(iconNumber);
    m_actionArray = new CAtlArray<QAction*, CElementTraits<QAction*>>();
    CreateMenuFromModel(model);
    CreateButton(model, controller, m_menuIcon);
    if (controller)
        SetToolTip(controller->LoadStringFromID(kMoreStringID));
}

CMenuButton::~CMenuButton()
{
    delete m_buttonMenu;
    delete m_menuIcon;
    for (size_t i = 0; i < m_actionArray->GetCount(); ++i)
        delete (*m_actionArray)[i];
    delete m_actionArray;
}

void CMenuButton::CreateMenuFromModel(CMenuToolModel* model)
{
    m_buttonMenu = new QMenu(this);
    if (model && model->m_items) {
        for (size_t i = 0; i < model->m_items->GetCount(); ++i) {
            const CMenuItemModel* item = (*model->m_items)[i];
            if (!item)
                continue;
            if (item->m_stringID == kSeparatorID) {
                m_buttonMenu->addSeparator();
                continue;
            }
            // The array owns the actions; the menu only shows them.
            auto* action = new QAction(
                m_menuController ? QString(m_menuController->LoadStringFromID(item->m_stringID)) : QString(),
                nullptr);
            action->setData(item->m_stringID);
            m_actionArray->Add(action);
            m_buttonMenu->addAction(action);
        }
    }
    connect(m_buttonMenu, SIGNAL(triggered(QAction*)), this, SLOT(OnMenuTriggered(QAction*)));
}

QPoint CMenuButton::MenuPlacement(QPoint below, QSize menu, const QRect& desktop)
{
    if (desktop.width() - below.x() < menu.width())
        below.rx() -= menu.width();
    if (desktop.height() - below.y() < menu.height())
        below.ry() -= menu.height();
    return below;
}

void CMenuButton::OnButtonClick()
{
    if (!m_menuController || !m_buttonMenu)
        return;
    const QRect contents = contentsRect();
    const QPoint below = mapToGlobal(QPoint(contents.left(), contents.bottom() + 1));
    m_buttonMenu->adjustSize();
    const QPoint at = MenuPlacement(below, m_buttonMenu->size(), QApplication::desktop()->geometry());
    m_buttonMenu->popup(at);
}

void CMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (!IsMenuMouseButton(event))
        return;
    setDown(true);
    if (event->button() == Qt::LeftButton && m_menuController)
        m_menuController->UpdateMenuItems(m_actionArray);
}

void CMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!IsMenuMouseButton(event))
        return;
    OnButtonClick();
    setDown(false);
}

void CMenuButton::OnMenuTriggered(QAction* action)
{
    if (!action || !m_menuController)
        return;
    const int id = action->data().toInt();
    switch (id) {
    case kAboutLaunchdeckID:
        ShowAboutBox("About Launchdeck...", "ZENTA Board Launchdeck",
                     "This application enables you to launch several ZENTA Board software tools.");
        break;
    case kAboutHoverdeckID:
        ShowAboutBox("About Hoverdeck...", "ZENTA Board Hoverdeck",
                     "This application enables you to select all tools of ZENTABoard software.");
        break;
    case kRotateID:
        m_menuController->OnRotateOrientation();
        break;
    default:
        m_menuController->StartApplication(id);
        break;
    }
}

void CMenuButton::ShowAboutBox(const char* title, const char* product, const char* description)
{
    // The button's own top-level window stays hidden while the modal box is open.
    QWidget* toolWindow = window();
    toolWindow->hide();
    CAboutBoxQt::LaunchAboutBox(toolWindow, QCoreApplication::translate("QObject", title),
                                QCoreApplication::translate("QObject", product),
                                QCoreApplication::translate("QObject", description), QString());
    toolWindow->show();
}
