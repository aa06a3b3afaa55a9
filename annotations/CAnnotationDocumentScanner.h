#pragma once
// The live picture of a document camera on the page, with its button bar, title bar and a
// placeholder when no camera is connected. It refreshes on the picture annotation's timer (two
// frames of 200 ms) while a redraw sink is registered.
#include "CoAnnotationRasterImage.h"
#include "FakeDocumentScanner.h"

class CAnnotationDocumentScanner : public CoAnnotationRasterImage {
public:
    // Hit answers of the button bar.
    static const int HIT_BUTTON = 0x20000;
    static const int HIT_CAPTURE_NEW = 0x40000;
    static const int HIT_CAPTURE_CLOSE = 0x80000;

    explicit CAnnotationDocumentScanner(ITempFileManager* manager);

    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool emphasis, float scale) override;
    using CAnnotationBase::DrawAnnotation;
    HRESULT DrawAnnotationSelectionStuff(const SDGraphicsContextPtr& ctx, float scale, unsigned long flags,
                                         bool active) override;
    HRESULT PositionHandle(HITTEST handle, float scale, int x, int y, bool proportional, float* out) override;
    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_DOCUMENTSCANNER; }
    SizeF GetMinimumSize() const override { return SizeF(395, 296); }
    HITTEST HitTestContextButton(PointF, float) override { return HT_NOTHING; }
    HITTEST HitTestBody(PointF q, float scale, unsigned long flags) override;
    bool AllowResize() override { return true; }
    bool AllowRotate() override { return false; }

    void RecalculateUIRects(float scale);
    RectF CalculateMoveRect(float scale) const;
    bool IsTitlebarOutOfPageScope(const RectF& title) const;

    const RectF& GetInterfaceRect() const { return m_interfaceRect; }
    const RectF& GetStripRect() const { return m_stripRect; }
    const SDImagePtr& GetInterfaceImage() const { return m_interfaceImage; }
    bool IsPaused() const { return m_paused; }

private:
    void DrawPlaceholder(const SDGraphicsContextPtr& ctx, const RectF& destination, float scale);
    void DrawMoveRect(const SDGraphicsContextPtr& ctx, float scale);
    void Press(const wchar_t* picture);

    SDImagePtr m_interfaceImage;
    SDImagePtr m_interfaceUpImage;
    SDImagePtr m_stripImage;
    RectF m_interfaceRect{0, 0, 0, 0};
    RectF m_stripRect{0, 0, 0, 0};
    bool m_paused = false;
};
