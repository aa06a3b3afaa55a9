#pragma once
// Support of the Flash and video annotation tests: movie files made by the tests, a temp-file
// manager over a sandbox folder, a resource provider with flat pictures, and a player container
// that records every call (installed through the container maker for the scope of a test).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CoAnnotationFlash.h"
#include "FlashContainerBinding.h"
#include "IAnnotationResource.h"
#include "ITempFileManager.h"
#include "PictureTestSupport.h"
#include "SDBitmap.h"
#include "SDImage.h"

namespace flash_test_support {

inline std::string Narrow(const CAtlString& s)
{
    return CAtlStringA(s).GetString();
}

inline CAtlString Wide(const std::string& s)
{
    return CAtlString(CAtlStringA(s.c_str()));
}

// ---- movie files ----

// Appends value in `bits` bits, most significant first.
class BitWriter {
public:
    void Put(long value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (m_used == 0)
                m_bytes.push_back(0);
            if ((value >> i) & 1)
                m_bytes.back() |= static_cast<char>(0x80 >> m_used);
            m_used = (m_used + 1) % 8;
        }
    }
    QByteArray Bytes() const { return QByteArray(m_bytes.data(), int(m_bytes.size())); }

private:
    std::vector<char> m_bytes;
    int m_used = 0;
};

// A Flash movie of width x height pixels whose first tag sets the background colour
// (0x00RRGGBB); compressed ('CWS') or plain ('FWS').
inline QByteArray SwfBytes(int width, int height, uint32_t background = 0x336699, bool compressed = false)
{
    const int bits = 16;  // enough for any test size in twips, with the sign bit
    BitWriter rect;
    rect.Put(bits, 5);
    rect.Put(0, bits);
    rect.Put(long(width) * 20, bits);
    rect.Put(0, bits);
    rect.Put(long(height) * 20, bits);
    QByteArray body = rect.Bytes();
    body.append(char(0)).append(char(24));  // frame rate 24.0
    body.append(char(1)).append(char(0));   // one frame
    const uint16_t tag = (9 << 6) | 3;      // set background colour, 3 bytes
    body.append(char(tag & 0xFF)).append(char(tag >> 8));
    body.append(char((background >> 16) & 0xFF)).append(char((background >> 8) & 0xFF)).append(char(background & 0xFF));
    body.append(char(0)).append(char(0));  // end tag
    QByteArray movie(compressed ? "CWS" : "FWS");
    movie.append(char(10));
    char length[4];
    qToLittleEndian<quint32>(quint32(8 + body.size()), reinterpret_cast<uchar*>(length));
    movie.append(length, 4);
    movie.append(compressed ? qCompress(body).mid(4) : body);
    return movie;
}

// A Flash video header with no tags.
inline QByteArray FlvBytes()
{
    return QByteArray("FLV\x01\x05\x00\x00\x00\x09\x00\x00\x00\x00", 13);
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Whether xmllint takes the text as a whole document.
inline bool XmllintTakes(const std::string& text, const std::string& name)
{
    const QString path = QDir::tempPath() + "/" + QString::fromStdString(name) + ".xml";
    if (!WriteBytes(path, QByteArray::fromStdString(text)))
        return false;
    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    return lint.waitForFinished(20000) && lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

// ---- host objects ----

// Keeps the document's media in a sandbox folder of its own: a stored reference is a path in it.
class SandboxFlashFiles : public ITempFileManager {
public:
    SandboxFlashFiles() { m_folder.setAutoRemove(true); }
    CZentaFilePath GetFilePath(const CAtlString& storedName) override
    {
        return CZentaFilePath(Wide(Path(Narrow(storedName))));
    }
    CZentaFilePath GetFolder() override { return CZentaFilePath(Wide(Root())); }
    CAtlString AddFile(const CZentaFilePath&, const CAtlString&) override { return CAtlString(); }
    void PrepareVideoFile(const CAtlString& reference, CZentaFilePath& contentPath, const CAtlString& state,
                          const CAtlString& stateText) override
    {
        videoCalls.push_back(Narrow(reference) + "|" + Narrow(state) + "|" + Narrow(stateText));
        contentPath = GetFilePath(reference);
    }

    std::string Root() const { return m_folder.path().toStdString(); }
    std::string Path(const std::string& relative) const { return Root() + "/" + relative; }
    bool Write(const std::string& relative, const QByteArray& bytes) const
    {
        return WriteBytes(QString::fromStdString(Path(relative)), bytes);
    }
    bool Exists(const std::string& relative) const { return QFile::exists(QString::fromStdString(Path(relative))); }

    std::vector<std::string> videoCalls;

private:
    QTemporaryDir m_folder;
};

inline SDImagePtr FlatPicture(int width, int height, QRgb colour)
{
    QPixmap pixmap(width, height);
    pixmap.fill(QColor::fromRgba(colour));
    return SDImagePtr(new SDImage(pixmap));
}

// Flat pictures for the Flash calls; counts the upgrade messages.
class FlashResources : public picture_test_support::PictureResources {
public:
    SDImagePtr GetGenericFlashImage() override { return generic; }
    void ShowFlashUpgradeMessage() override { ++upgradeMessages; }
    SDImagePtr GetFlashPlaceholderImage() override { return placeholder; }
    SDImagePtr GetFlashPanelImage() override { return panel; }

    SDImagePtr generic = FlatPicture(40, 30, 0xFF00C000);
    SDImagePtr placeholder = FlatPicture(40, 30, 0xFFC00000);
    SDImagePtr panel = FlatPicture(40, 30, 0xFF0000C0);
    int upgradeMessages = 0;
};

// Installs a provider for the scope of a test.
struct FlashResourceScope {
    explicit FlashResourceScope(boost::shared_ptr<IAnnotationResource> provider) { pAnnotationResource_G = provider; }
    ~FlashResourceScope() { pAnnotationResource_G.reset(); }
};

// ---- the recording container ----

// What a recording container did, one line per call; outlives the container.
struct ContainerLog {
    std::vector<std::string> calls;
    // Lines that start with prefix.
    std::vector<std::string> Matching(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& c : calls)
            if (c.compare(0, prefix.size(), prefix) == 0)
                found.push_back(c);
        return found;
    }
};

inline std::string Format(const RectF& r)
{
    std::ostringstream out;
    out << r.X << "," << r.Y << "," << r.Width << "," << r.Height;
    return out.str();
}

inline std::string Format(PointF p)
{
    std::ostringstream out;
    out << p.X << "," << p.Y;
    return out.str();
}

class RecordingFlashContainer : public IFlashInterface {
public:
    explicit RecordingFlashContainer(std::shared_ptr<ContainerLog> log) : m_log(std::move(log)) {}
    ~RecordingFlashContainer() override { Note("~"); }

    void ResumeFlashControl() override { Note("ResumeFlashControl"); }
    void PauseFlashControl() override { Note("PauseFlashControl"); }
    HRESULT Play() override { return Note("Play"), S_OK; }
    HRESULT Rewind() override { return Note("Rewind"), S_OK; }
    HRESULT StepForward() override { return Note("StepForward"), S_OK; }
    HRESULT StepBack() override { return Note("StepBack"), S_OK; }
    HRESULT Loop() override { return Note("Loop"), S_OK; }
    HRESULT Stop() override { return Note("Stop"), S_OK; }
    void SetActive(bool active) override { Note(std::string("SetActive ") + (active ? "1" : "0")); }
    bool IsPlaying() override { return playing; }
    bool IsLooping() override { return looping; }
    bool IsScaleModeSetToNoScale() override { return noScale; }
    void OnFlashWindowMessage(unsigned int message, unsigned int wParam, long lParam) override
    {
        Note("OnFlashWindowMessage " + std::to_string(message) + " " + std::to_string(wParam) + " " +
             std::to_string(lParam));
    }
    HRESULT ShowFlashMenu() override { return Note("ShowFlashMenu"), S_OK; }
    SDBitmapPtr GetFlashSnapshotAsSDBitmapPtr(bool) override { return snapshot; }
    int HookupFlashControl(const CZentaFilePath& movie, CSize&, IAppWindowInformation*, RectF rect) override
    {
        Note("HookupFlashControl " + Narrow(movie.GetFilePathString()) + " " + Format(rect));
        return 1;
    }
    HRESULT UnhookFlashControl() override { return Note("UnhookFlashControl"), S_OK; }
    void ResizeInternalFlashControlToScreenPixels(CSize size) override
    {
        Note("Resize " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    }
    void DrawBitmapIntoGraphics(const SDGraphicsContextPtr&, RectF dest, RectF, int alpha, bool) override
    {
        Note("DrawBitmapIntoGraphics " + Format(dest) + " " + std::to_string(alpha));
    }
    void RespondToMove(RectF rect) override { Note("RespondToMove " + Format(rect)); }
    void SetParentInvalid() override { Note("SetParentInvalid"); }
    void SetTransparentWindow() override { Note("SetTransparentWindow"); }
    HRESULT SetVariable(int, const CAtlString&, const CAtlString&) override { return S_OK; }
    bool IsFlashInstalled(int) override { return true; }
    void ForceInternalInvalidate(RectF rect) override { Note("ForceInternalInvalidate " + Format(rect)); }
    void DisplayBitmap(float zoom, bool resize) override
    {
        Note("DisplayBitmap " + std::to_string(zoom) + " " + (resize ? "1" : "0"));
    }
    void HideBitmap() override { Note("HideBitmap"); }

    void OnPenDown(PointF p, const CAtlString& a, const CAtlString& b, const CAtlString& c, const CAtlString& d,
                   long x, long y, long z) override
    {
        Note("OnPenDown " + Format(p) + " " + Narrow(a) + Narrow(b) + Narrow(c) + Narrow(d) + " " + Longs(x, y, z));
    }
    void OnPenUp(PointF p, long x, long y, long z) override { Note("OnPenUp " + Format(p) + " " + Longs(x, y, z)); }
    void OnPenMove(PointF p, long x, long y, long z) override
    {
        Note("OnPenMove " + Format(p) + " " + Longs(x, y, z));
    }
    void OnPenSelect(const CAtlString& a, const CAtlString& b, const CAtlString& c, const CAtlString& d,
                     const CAtlString& e, long x, long y, long z) override
    {
        Note("OnPenSelect " + Narrow(a) + Narrow(b) + Narrow(c) + Narrow(d) + Narrow(e) + " " + Longs(x, y, z));
    }
    void OnFlashEraser(long a, long b) override { Note("OnFlashEraser " + std::to_string(a) + "," + std::to_string(b)); }
    void OnFlashNoTool(long a, long b) override { Note("OnFlashNoTool " + std::to_string(a) + "," + std::to_string(b)); }
    void OnSendDesktopBounds(int id, RectF first, RectF second) override
    {
        Note("OnSendDesktopBounds " + std::to_string(id) + " " + Format(first) + " " + Format(second));
    }
    // Hands the content's state over as a player would, when one is set.
    void OnWriteState() override
    {
        Note("OnWriteState");
        if (stateOnWrite && owner)
            owner->StorePersistanceData(Wide(*stateOnWrite), CAtlString());
    }
    void addFlashListeners() override { Note("addFlashListeners"); }
    void removeFlashListeners() override { Note("removeFlashListeners"); }
    bool IsPixelTransparent(PointF p) override
    {
        Note("IsPixelTransparent " + Format(p));
        return transparentPixels;
    }
    void OnSendZoomRatio(int id, float zoom) override
    {
        Note("OnSendZoomRatio " + std::to_string(id) + " " + std::to_string(zoom));
    }
    void OnSendHostMessage(const CAtlString& m) override { Note("OnSendHostMessage " + Narrow(m)); }
    void OnEnter() override { Note("OnEnter"); }
    void OnLeave() override { Note("OnLeave"); }
    void OnSelected() override { Note("OnSelected"); }
    void OnUnselected() override { Note("OnUnselected"); }

    bool playing = false;
    bool looping = false;
    bool noScale = false;
    bool transparentPixels = false;
    SDBitmapPtr snapshot;
    IFlashAnnotation* owner = nullptr;
    std::shared_ptr<std::string> stateOnWrite;

private:
    void Note(const std::string& call) { m_log->calls.push_back(call); }
    static std::string Longs(long x, long y, long z)
    {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(z);
    }

    std::shared_ptr<ContainerLog> m_log;
};

// Every annotation made in the scope gets a recording container writing to `log`; the last one
// made is `last`. playerMissing is what the maker reports.
class RecordingContainerScope {
public:
    explicit RecordingContainerScope(bool playerMissing = false) : m_playerMissing(playerMissing)
    {
        m_previous = SetFlashContainerMaker([this](IFlashAnnotation* annotation, bool& missing) -> IFlashInterface* {
            missing = m_playerMissing;
            last = new RecordingFlashContainer(log);
            last->owner = annotation;
            ++made;
            return last;
        });
    }
    ~RecordingContainerScope() { SetFlashContainerMaker(m_previous); }

    std::shared_ptr<ContainerLog> log = std::make_shared<ContainerLog>();
    RecordingFlashContainer* last = nullptr;
    int made = 0;

private:
    bool m_playerMissing;
    FlashContainerMaker m_previous;
};

// Holds a new annotation's one reference.
struct FlashRef {
    explicit FlashRef(ANNOTATION_TYPE type = ANNOTATION_FLASH, ITempFileManager* manager = nullptr)
        : a(new CoAnnotationFlash(manager, type))
    {
    }
    explicit FlashRef(CoAnnotationFlash* made) : a(made) {}
    ~FlashRef()
    {
        if (a)
            a->Release();
    }
    FlashRef(const FlashRef&) = delete;
    FlashRef& operator=(const FlashRef&) = delete;
    CoAnnotationFlash* operator->() const { return a; }
    CoAnnotationFlash* a;
};

inline tagPOINT Point(long x, long y)
{
    tagPOINT p;
    p.x = x;
    p.y = y;
    return p;
}

}  // namespace flash_test_support
