#include "IScreenLayout.h"

#include <QApplication>
#include <QDesktopWidget>

namespace {

// The desktop widget of the running QApplication, or null.
QDesktopWidget* DesktopOrNull()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::desktop() : nullptr;
}

class CQtScreenLayout : public IScreenLayout {
public:
    bool HasDesktop() const override { return DesktopOrNull() != nullptr; }
    int NumberOfScreens() const override
    {
        const QDesktopWidget* desktop = DesktopOrNull();
        return desktop ? desktop->screenCount() : 0;
    }
    QRect ScreenGeometry(int screen) const override
    {
        const QDesktopWidget* desktop = DesktopOrNull();
        if (!desktop || screen < 0 || screen >= desktop->screenCount())
            return QRect();
        return desktop->screenGeometry(screen);
    }
    QRect ScreenGeometryOf(const QWidget* window) const override
    {
        const QDesktopWidget* desktop = DesktopOrNull();
        return desktop && window ? desktop->screenGeometry(window) : QRect();
    }
    bool IsVirtualDesktop() const override
    {
        const QDesktopWidget* desktop = DesktopOrNull();
        return desktop && desktop->isVirtualDesktop();
    }
};

}  // namespace

IScreenLayout& SystemScreenLayout()
{
    static CQtScreenLayout layout;
    return layout;
}

IScreenLayout& ScreenLayoutSeam::Current()
{
    IScreenLayout* replacement = Replacement();
    return replacement ? *replacement : SystemScreenLayout();
}

IScreenLayout*& ScreenLayoutSeam::Replacement()
{
    static IScreenLayout* replacement = nullptr;
    return replacement;
}

ScreenLayoutSeam::CScopedOverride::CScopedOverride(IScreenLayout& replacement)
    : m_previous(Replacement())
{
    Replacement() = &replacement;
}

ScreenLayoutSeam::CScopedOverride::~CScopedOverride()
{
    Replacement() = m_previous;
}
