#pragma once
// What one camera's filter chain must do and in which format the camera captures; a fixed-size
// value without owned pointers (arrays copy it byte by byte).

#include <cstdint>

#include "WinDefs.h"

class CFilterGraphData {
public:
    enum FILTER_MODE : uint32_t {
        FILTER_MODE_STRIPE = 1,   // the viewer wants the bezel stripe image
        FILTER_MODE_PREVIEW = 2,  // the viewer wants the whole camera image
        FILTER_MODE_RENDER = 4,   // images go to the viewer; with one of the two above
    };

    class CVideoFormat {
    public:
        static constexpr int kSubtypeLength = 255;

        CVideoFormat() = default;
        CVideoFormat(uint16_t width, uint16_t height, uint16_t frameRate, const wchar_t* subtype);

        // Equal when subtype, width, height and frame rate are.
        bool operator==(const CVideoFormat& other) const;
        bool operator!=(const CVideoFormat& other) const { return !(*this == other); }

        // The subtype is cut to kSubtypeLength characters.
        void SetSubtype(const wchar_t* subtype);
        const wchar_t* GetSubtype() const { return m_subtype; }

        uint16_t m_width = 0;
        uint16_t m_height = 0;
        uint16_t m_frameRate = 0;

    private:
        wchar_t m_subtype[kSubtypeLength + 1] = {};
    };

    // A widget's x, y, right edge + 1 and bottom edge + 1.
    struct CViewWindow {
        uint16_t left = 0, top = 0, right = 0, bottom = 0;
        bool operator==(const CViewWindow& other) const
        {
            return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
        }
    };

    void SetFilterMode(uint32_t flags) { m_filterMode |= flags; }
    void ClearFilterMode(uint32_t flags) { m_filterMode &= ~flags; }
    // Whether any of the flags is set.
    bool IsFilterMode(uint32_t flags) const { return (m_filterMode & flags) != 0; }

    void SetParentWindowHandle(HWND window) { m_parentWindow = window; }
    HWND GetParentWindowHandle() const { return m_parentWindow; }
    CVideoFormat* GetVideoFormat() { return &m_videoFormat; }
    void SetVideoFormat(const CVideoFormat& format) { m_videoFormat = format; }
    CViewWindow GetPreviewWindow() const { return m_previewWindow; }
    void SetPreviewWindow(CViewWindow window) { m_previewWindow = window; }
    CViewWindow GetStripeWindow() const { return m_stripeWindow; }
    void SetStripeWindow(CViewWindow window) { m_stripeWindow = window; }

    bool operator==(const CFilterGraphData& other) const;

private:
    HWND m_parentWindow = nullptr;  // the viewer's window; not used by capture
    uint32_t m_filterMode = 0;
    CVideoFormat m_videoFormat;
    CViewWindow m_previewWindow;
    CViewWindow m_stripeWindow;
};
