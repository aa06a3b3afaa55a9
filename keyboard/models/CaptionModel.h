#pragma once
// A caption bar of the tool window: which of its buttons it shows, their sizes, its rectangle and
// whether it runs vertically.

#include "CRect.h"
#include "XMLItemBase.h"

class CCaptionModel : public CXMLItemBase {
public:
    CCaptionModel(bool closeBox = false, bool minimize = false, bool collapse = false,
                  long closeBoxSize = 0, long minimizeSize = 0, long collapseSize = 0, long top = 0,
                  long bottom = 0, long right = 0, long left = 0, bool vertical = false);

    // Never null. `Direction` "Vertical" in any case makes it vertical; `transposed` inverts that.
    static CCaptionModel* BuildModelFromNode(TiXmlElement* element, bool transposed);

    CRect GetRect() const;

    void GetBlockDesc(CAtlString* name) override;
    // The buttons that are on, each with its size, then `Direction`; the rectangle is not written.
    void AddPropertiesToXML(CAtlString* text) override;

    long m_top;
    long m_bottom;
    long m_left;
    long m_right;
    bool m_closeBox;
    bool m_minimize;
    bool m_collapse;
    long m_closeBoxSize;
    long m_minimizeSize;
    long m_collapseSize;
    bool m_vertical;
};
