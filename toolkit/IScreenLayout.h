#pragma once
// The screens of the desktop as the tool windows see them: Qt's screens of the running
// QApplication (the monitors of a virtual desktop, else the X screens), or a replacement a test
// installs for a while. Geometries are QRects (right and bottom inclusive). GUI thread only.

#include <QRect>

class QWidget;

class IScreenLayout {
public:
    virtual ~IScreenLayout() = default;
    // Whether there is a desktop to ask (a QApplication runs); without one there are no screens.
    virtual bool HasDesktop() const = 0;
    virtual int NumberOfScreens() const = 0;
    // A null rectangle for an index that names no screen.
    virtual QRect ScreenGeometry(int screen) const = 0;
    // The geometry of the screen that holds the window (the primary one when none does).
    virtual QRect ScreenGeometryOf(const QWidget* window) const = 0;
    // One X screen spanning several monitors.
    virtual bool IsVirtualDesktop() const = 0;
};

// Qt's desktop (QApplication::desktop()).
IScreenLayout& SystemScreenLayout();

class ScreenLayoutSeam {
public:
    // The installed replacement, else the system's layout.
    static IScreenLayout& Current();

    // Installs a replacement for the guard's lifetime; guards nest and restore the previous one.
    class CScopedOverride {
    public:
        explicit CScopedOverride(IScreenLayout& replacement);
        ~CScopedOverride();
        CScopedOverride(const CScopedOverride&) = delete;
        CScopedOverride& operator=(const CScopedOverride&) = delete;

    private:
        IScreenLayout* m_previous;
    };

private:
    static IScreenLayout*& Replacement();
};
