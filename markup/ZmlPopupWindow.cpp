#include "ZmlPopupWindow.h"

#include "ZmlWindowModel.h"

#include "TextConversion.h"

#include <QVBoxLayout>

ZmlPopupWindow::ZmlPopupWindow() : QWidget(nullptr, Qt::WindowFlags()), m_nativeWindow(new ZmlQtWidget())
{
}

ZmlPopupWindow::~ZmlPopupWindow()
{
    if (m_nativeWindow && m_nativeWindow->parentWidget() == this) {
        m_nativeWindow->hide();
        m_nativeWindow->setParent(nullptr);
    }
    m_nativeWindow.reset();
}

boost::shared_ptr<IZmlNativeWindow> ZmlPopupWindow::NativeWindowPtr() const
{
    return m_nativeWindow;
}

CAtlString ZmlPopupWindow::GetTranslatedTitle(const CAtlString& title)
{
    return title;
}

void ZmlPopupWindow::LayHostIn()
{
    if (!layout()) {
        QVBoxLayout* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    if (layout()->indexOf(m_nativeWindow.get()) < 0)
        layout()->addWidget(m_nativeWindow.get());
}

void ZmlPopupWindow::CreateZmlWindowFromModel(const boost::shared_ptr<ZmlWindowModel>& model, float width,
                                              float height)
{
    if (!model)
        return;
    CreateZmlWindow(model->GetX(), model->GetY(), width, height);
    setWindowTitle(AtlString2QString(GetTranslatedTitle(model->GetLabel())));
}

void ZmlPopupWindow::CreateZmlWindow(float x, float y, float width, float height)
{
    LayHostIn();
    setGeometry(int(x), int(y), int(width), int(height));
}

void ZmlPopupWindow::ZmlShowWindow(float width, float height, bool)
{
    resize(int(width), int(height));
    setVisible(!(width == 0 && height == 0));
}

void ZmlPopupWindow::SetWindowPosition(float x, float y)
{
    move(int(x), int(y));
}

void ZmlPopupWindow::ZmlCloseWindow()
{
    close();
}
