#pragma once
// Pages for the engine's tests: annotations read from the XML files in data/, a page parent that
// records what it is asked to repaint, a page wired to a layered display, and pictures of it.
#include <QImage>
#include <boost/make_shared.hpp>
#include <string>
#include <tinyxml.h>
#include <vector>

#include "CAnnProp.h"
#include "CForegroundLayer.h"
#include "CLayeredDisplay.h"
#include "CPageController.h"
#include "CPageModel.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotation4Base.h"
#include "IAnnotationCallbackLD.h"
#include "IPageParent.h"
#include "QtTestApplication.h"
#include "SDGraphicsContext.h"
#include "TestSourceDir.h"

namespace page_test {

// Kept for the whole run: Qt's font and screen objects live as long as the application.
inline QtTestApplication* EnsureApplication()
{
    static QtTestApplication* application =
        QCoreApplication::instance() ? nullptr : new QtTestApplication("offscreen", "zbmarker_tests");
    return application;
}

// The annotations of the children of the root element of data/<name>, in order.
inline std::vector<CComPtr<IAnnotation4Base>> LoadFixture(const char* name)
{
    const std::string path = std::string(ZB_TEST_SOURCE_DIR) + "/data/" + name;
    TiXmlDocument document;
    std::vector<CComPtr<IAnnotation4Base>> annotations;
    if (!document.LoadFile(path.c_str()) || !document.RootElement()) {
        ADD_FAILURE() << "cannot read " << path;
        return annotations;
    }
    for (TiXmlElement* e = document.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement()) {
        CComPtr<IAnnotation4Base> made;
        CXMLAnnotationHelper::CreateAnnotationFromXMLNode(e, nullptr, &made, false);
        EXPECT_TRUE(made) << "element " << e->Value() << " of " << name;
        annotations.push_back(made);
    }
    return annotations;
}

struct RefreshCall {
    bool whole;  // no rectangle
    CRect rect;
    bool fast;
};

class RecordingPageParent : public IPageParent {
public:
    void RedrawLayer(CRect rect) override { redrawn.push_back(rect); }
    void OnPageCallbackRefreshScreen(CRect* rect, bool fast) override
    {
        refreshes.push_back(RefreshCall{rect == nullptr, rect ? *rect : CRect(0, 0, 0, 0), fast});
    }
    std::vector<CRect> redrawn;
    std::vector<RefreshCall> refreshes;
};

// What the layers tell a callback.
class RecordingCallback : public IAnnotationCallbackLD {
public:
    struct Added {
        CRect rect;
        IAnnotation4Base* annotation;
        bool inserted;
        unsigned long id;
    };
    void OnAnnotationAdded(const tagRECT& rect, IAnnotation4Base* annotation, bool inserted,
                           unsigned long id) override
    {
        added.push_back(Added{rect, annotation, inserted, id});
    }
    void OnErasePath(const CAtlArray<PointF>&, int, bool, unsigned long) override { ++erasePaths; }
    std::vector<Added> added;
    int erasePaths = 0;
};

inline unsigned long ObjectId(IAnnotation4Base* a)
{
    CLongProp id(6, -1);
    a->GetProperty(&id);
    return static_cast<unsigned long>(id.m_value);
}

// A model, its controller and a display over them with a foreground layer, and a recording page
// parent.
struct Page {
    Page()
    {
        display.Initialize(&controller, &model, &parent);
        display.AddLayer(new CForegroundLayer);
    }
    // Puts every annotation of the fixture on the page.
    void Add(const std::vector<CComPtr<IAnnotation4Base>>& annotations)
    {
        for (const auto& a : annotations)
            controller.AddToMasterList(a);
    }
    std::vector<unsigned long> Ids()
    {
        CAtlArray<sANNOTATION> entries;
        model.GetAnnotationIDArray(entries);
        std::vector<unsigned long> ids;
        for (unsigned i = 0; i < entries.GetCount(); ++i)
            ids.push_back(entries[i].id);
        return ids;
    }
    CComPtr<IAnnotation4Base> At(unsigned index) { return model.GetForegroundAnnotationByIndex(index); }

    RecordingPageParent parent;
    CPageModel model;
    CPageController controller{&model, &parent};
    CLayeredDisplay display;
};

// The display's layers rendered into a picture of the size, on white.
inline QImage Render(ILayeredDisplay& display, int width, int height, QColor background = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    {
        SDGraphicsContextPtr context = boost::make_shared<SDGraphicsContext>(&image);
        display.DrawLayer(context, CRect(0, 0, width, height));
    }
    return image;
}

// Pixels whose channels differ by more than the tolerance.
inline int DifferingPixels(const QImage& a, const QImage& b, int tolerance)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance || std::abs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++differing;
        }
    }
    return differing;
}

// Pixels that are not the background.
inline int InkedPixels(const QImage& image, QColor background = Qt::white)
{
    QImage plain(image.size(), image.format());
    plain.fill(background);
    return DifferingPixels(image, plain, 8);
}

}  // namespace page_test
