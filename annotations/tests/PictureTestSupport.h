#pragma once
// Files, data references, a temp-file manager, a resource provider and document round trips for
// the tests of the picture annotations.
#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QThread>
#include <map>
#include <string>
#include <vector>

#include "AnnotationFactory.h"
#include "CXMLAnnotationHelper.h"
#include "IAnnotationResource.h"
#include "ITempFileManager.h"
#include "OffscreenApplication.h"
#include "SDGraphicsContext.h"
#include "SDImage.h"
#include "TestSourceDir.h"

namespace picture_test_support {

using offscreen_application::EnsureApplication;

// Runs the event loop until the condition holds or the ceiling passes; whether it holds.
template <class Condition>
bool WaitFor(Condition done, int ceilingMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < ceilingMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return done();
}

inline void RunEventsFor(int ms)
{
    WaitFor([] { return false; }, ms);
}

inline QByteArray PngBytes(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

inline QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray ThreeFrameGif()
{
    return FileBytes(QString(ZB_TEST_SOURCE_DIR) + "/data/three-frames.gif");
}

inline std::string DataReference(const QByteArray& bytes)
{
    return "data:;base64," + bytes.toBase64().toStdString();
}

inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Reads one element; null when the reader refuses it.
inline CComPtr<IAnnotation4Base> Read(const std::string& text, ITempFileManager* m = nullptr,
                                      XmlOrigin origin = XmlOrigin::Foreign)
{
    IAnnotation4Base* out = nullptr;
    CComPtr<IAnnotation4Base> held;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(text.c_str(), m, &out, origin) == S_OK)
        held.Attach(out);
    return held;
}

inline std::string Save(IAnnotation4Base* a, XSAVE mode = XSAVE_NORMAL)
{
    CAtlStringA text;
    if (FAILED(CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(a, text, mode)))
        return "<failed>";
    return text.GetString();
}

inline QString Text(const CAtlString& s)
{
    return QString::fromUtf8(CAtlStringA(s).GetString());
}

// Keeps the document's media in a folder of its own under "images/<n><extension>".
class FolderTempFileManager : public ITempFileManager {
public:
    CZentaFilePath GetFilePath(const CAtlString& storedName) override
    {
        return CZentaFilePath(CAtlString(m_folder.filePath(Text(storedName)).toUtf8().constData()));
    }
    CZentaFilePath GetFolder() override { return CZentaFilePath(CAtlString(m_folder.path().toUtf8().constData())); }
    CAtlString AddFile(const CZentaFilePath& file, const CAtlString& description) override
    {
        descriptions.push_back(CAtlStringA(description).GetString());
        QDir().mkpath(m_folder.filePath("images"));
        const QString name = QString("images/%1%2").arg(++m_count).arg(Text(file.GetFileExtension()));
        QFile::copy(Text(file.GetFilePathString()), m_folder.filePath(name));
        return CAtlString(name.toUtf8().constData());
    }

    std::vector<std::string> descriptions;

private:
    QTemporaryDir m_folder;
    int m_count = 0;
};

// Pictures by name: a flat colour each, 395 by 60, and nothing drawn by the other calls.
class PictureResources : public IAnnotationResource {
public:
    void DrawWebLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawPageLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawFileLinkIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawSoundIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawLockMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    void DrawClonerMarker(const SDGraphicsContextPtr&, float, float, float, float) override {}
    HRESULT LookUpPageNumber(const CAtlString&, long, int*) override { return E_FAIL; }
    void DrawInformationIcon(const SDGraphicsContextPtr&, float, float, float, float) override {}
    SDImagePtr GetImageByName(const CAtlString& name) override
    {
        const std::string key = CAtlStringA(name).GetString();
        auto found = pictures.find(key);
        if (found != pictures.end())
            return found->second;
        QPixmap pixmap(395, 60);
        const uint hash = qHash(QString::fromStdString(key));
        pixmap.fill(key == "interface_up" ? QColor(40, 90, 200) : QColor::fromRgb(0xFF000000u | (hash & 0xFFFFFF)));
        SDImagePtr made(new SDImage(pixmap));
        pictures[key] = made;
        return made;
    }

    std::map<std::string, SDImagePtr> pictures;
};

// Installs a provider for the scope of a test.
struct ResourceScope {
    explicit ResourceScope(boost::shared_ptr<IAnnotationResource> provider) { pAnnotationResource_G = provider; }
    ~ResourceScope() { pAnnotationResource_G.reset(); }
};

inline QImage Draw(IAnnotation4Base* a, int width, int height, bool always = false)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        a->DrawAnnotation(ctx, RectF(0, 0, float(width), float(height)), always, 1.0f);
    }
    return image;
}

}  // namespace picture_test_support
