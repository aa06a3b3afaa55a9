#include "CCaptureController.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include "AppHelpers.h"
#include "CCaptureView.h"
#include "CComPtr.h"
#include "CFileManipulator.h"
#include "CGalleryItemFileHelper.h"
#include "CIPCClient.h"
#include "CXMLAnnotationHelper.h"
#include "CZentaFilePath.h"
#include "ExclusiveTempFile.h"
#include "FixedWait.h"
#include "IAnnotation4Base.h"
#include "IZENTAXMLWriter.h"
#include "ScreenGrab.h"
#include "WindowMessages.h"

const char CCaptureController::kClipboardFormat[] = "application/marker-screen-capture";
const wchar_t CCaptureController::kQuillonClass[] = L"QuillonUniqueClass";
const wchar_t CCaptureController::kPasteMessage[] = L"UM_BOARE_MARKER_PASTE";
const char CCaptureController::kNotifyTimerName[] = "CaptureNotifyTimer";
const char CCaptureController::kAlertTimerName[] = "CaptureAlertTimer";

namespace {

void CaptureStopped(const char* why)
{
    std::fprintf(stderr, "Marker: the screen capture stopped: %s; nothing was saved\n", why);
}

// The picture as a new PNG file; an empty path when it could not be written all (no file is left).
CZentaFilePath CaptureWritePng(const QImage& picture)
{
    CZentaFilePath path;
    FILE* file = CreateExclusiveTempFile(L".png", L"QLKTemp", path);
    if (!file)
        return CZentaFilePath();
    bool written;
    {
        QFile device;
        written = device.open(file, QIODevice::WriteOnly) && picture.save(&device, "PNG");
    }
    written = std::fclose(file) == 0 && written;
    if (!written) {
        CFileManipulator::DeleteFile(path);
        return CZentaFilePath();
    }
    return path;
}

// The "image" element that shows the PNG file at the origin in its own size.
CAtlStringA CaptureImageElement(IZENTAXMLWriter* writer, const CZentaFilePath& png, const QImage& picture)
{
    writer->startElement("image");
    writer->WriteTextAttributeW("comment", png.GetFileName());
    writer->WriteLongAttribute("x", 0);
    writer->WriteLongAttribute("y", 0);
    writer->WriteLongAttribute("width", picture.width());
    writer->WriteLongAttribute("height", picture.height());
    writer->WriteTextAttributeW("cachedfile", png.GetFilePathString());
    writer->endElement("image");
    return writer->get_output();
}

// The annotation as a new gallery item package; an empty path when it could not be made all (no
// file is left).
CZentaFilePath CaptureWriteGalleryItem(IAnnotation4Base* annotation)
{
    CZentaFilePath path;
    FILE* file = CreateExclusiveTempFile(L".galleryitem", L"CaptureTemp", path);
    if (!file)
        return CZentaFilePath();
    std::fclose(file);
    if (CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(annotation, path) < 0) {
        CFileManipulator::DeleteFile(path);
        return CZentaFilePath();
    }
    return path;
}

void CaptureToClipboard(const CZentaFilePath& galleryItem)
{
    auto* data = new QMimeData;
    data->setUrls({QUrl::fromLocalFile(QString::fromWCharArray(galleryItem.GetFilePathString()))});
    data->setData(QString::fromLatin1(CCaptureController::kClipboardFormat), QByteArray());
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

}  // namespace

CCaptureController::CCaptureController(QWidget* parent) : QObject(nullptr), m_pView(new CCaptureView(parent)) {}

CCaptureController::~CCaptureController()
{
    delete m_pView.data();
}

void CCaptureController::CaptureScreen(CPoint point)
{
    InnerCaptureScreen(point);
}

void CCaptureController::InnerCaptureScreen(CPoint point)
{
    if (!m_pView || !CaptureScreenToGalleryItem(point))
        return;
    if (IsQuillonRunning()) {
        QTimer* delay = StartDelay(kNotifyTimerName);
        connect(delay, &QTimer::timeout, this, &CCaptureController::NotifyQuillonOfCapture);
    } else {
        StartQuillon();
    }
}

bool CCaptureController::CaptureScreenToGalleryItem(CPoint)
{
    if (!m_pView)
        return false;
    QImage picture;
    if (!GrabScreen(picture, 0, -2, -2, -2, -2)) {
        CaptureStopped("screen 0 could not be read");
        return false;
    }
    CComPtr<IZENTAXMLWriter> writer;
    if (IZENTAXMLWriter::CreateZENTAXMLWriterOnString(&writer) < 0 || !writer) {
        CaptureStopped("no XML writer could be made");
        return false;
    }
    const CZentaFilePath png = CaptureWritePng(picture);
    if (png.IsEmptyPath()) {
        CaptureStopped("the PNG file could not be written");
        return false;
    }
    const CAtlStringA element = CaptureImageElement(writer, png, picture);
    CComPtr<IAnnotation4Base> annotation;
    if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(element, nullptr, &annotation, XmlOrigin::InProcess) < 0 ||
        !annotation) {
        CaptureStopped("the picture could not be made an annotation");
        return false;
    }
    const CZentaFilePath galleryItem = CaptureWriteGalleryItem(annotation);
    if (galleryItem.IsEmptyPath()) {
        CFileManipulator::DeleteFile(png);
        CaptureStopped("the gallery item file could not be made");
        return false;
    }
    CaptureToClipboard(galleryItem);
    return true;
}

bool CCaptureController::IsQuillonRunning()
{
    return GetProcessInstanceCount("quillon") > 0;
}

bool CCaptureController::StartQuillon()
{
    if (!m_pView)
        return false;
    if (IsQuillonRunning())
        return true;
    const int started = m_launcher.StartQuillon(SW_MINIMIZE, true, L"--capture");
    FixedWait::Wait(kStartWaitMs);
    return started == 0;
}

bool CCaptureController::NotifyQuillonOfCapture()
{
    if (!m_pView)
        return false;
    if (!IsQuillonRunning()) {
        QTimer* delay = StartDelay(kAlertTimerName);
        connect(delay, &QTimer::timeout, m_pView.data(), &CCaptureView::AlertProblemRunningQuillon);
        return false;
    }
    int paste = 1;
    return CIPCClient::PostMessage(FindWindow(kQuillonClass), RegisterIPCMessage(kPasteMessage), &paste, 1);
}

QTimer* CCaptureController::StartDelay(const char* name)
{
    auto* timer = new QTimer(m_pView.data());
    timer->setObjectName(QString::fromLatin1(name));
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, timer, &QObject::deleteLater);
    timer->start(kNotifyDelayMs);
    return timer;
}
