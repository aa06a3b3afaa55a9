#pragma once
// A screen layout of given geometries, installed for the fake's lifetime.

#include <QRect>
#include <QWidget>

#include <vector>

#include "IScreenLayout.h"

class FakeScreenLayout : public IScreenLayout {
public:
    explicit FakeScreenLayout(std::vector<QRect> screens, bool virtualDesktop = true)
        : m_screens(std::move(screens)), m_virtual(virtualDesktop), m_override(*this)
    {
    }

    bool HasDesktop() const override { return !m_screens.empty(); }
    int NumberOfScreens() const override { return static_cast<int>(m_screens.size()); }
    QRect ScreenGeometry(int screen) const override
    {
        return screen >= 0 && screen < NumberOfScreens() ? m_screens[static_cast<size_t>(screen)] : QRect();
    }
    // The screen that overlaps most of the window, else the first.
    QRect ScreenGeometryOf(const QWidget* window) const override
    {
        QRect best = ScreenGeometry(0);
        int bestArea = 0;
        for (const QRect& screen : m_screens) {
            const QRect common = screen & window->frameGeometry();
            if (common.width() * common.height() > bestArea) {
                best = screen;
                bestArea = common.width() * common.height();
            }
        }
        return best;
    }
    bool IsVirtualDesktop() const override { return m_virtual; }

private:
    std::vector<QRect> m_screens;
    bool m_virtual;
    ScreenLayoutSeam::CScopedOverride m_override;
};
