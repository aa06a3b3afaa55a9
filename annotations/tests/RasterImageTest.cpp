#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <tinyxml.h>
#include <vector>

#include "AnnotationFileReference.h"
#include "CAnnProp.h"
#include "CAnnotationManipulator.h"
#include "CGalleryItemFileHelper.h"
#include "CZentaDirectoryPath.h"
#include "CZentaFilePath.h"
#include "CZipHelper.h"
#include "CoAnnotationRasterImage.h"
#include "ExclusiveTempFile.h"
#include "PictureTestSupport.h"

namespace raster_image_test {
using namespace picture_test_support;

CoAnnotationRasterImage* AsImage(IAnnotation4Base* a)
{
    return dynamic_cast<CoAnnotationRasterImage*>(a);
}

std::string ImageElement(const std::string& reference, const char* attribute = "xlink:href")
{
    return "<image x=\"10\" y=\"20\" width=\"40\" height=\"30\" " + std::string(attribute) + "=\"" + reference + "\"/>";
}

struct RecordingSink : IRedrawAdvise {
    void RequestRedraw(unsigned long cookie) override
    {
        cookies.push_back(cookie);
        times.push_back(clock.elapsed());
        frames.push_back(image ? image->GetFrameIndex() : -1);
    }
    CoAnnotationRasterImage* image = nullptr;
    QElapsedTimer clock;
    std::vector<unsigned long> cookies;
    std::vector<qint64> times;
    std::vector<int> frames;
};

TEST(RasterImage, DataReferenceBecomesOwnCopyThatGoesWithTheImage)
{
    EnsureApplication();
    const std::string reference = DataReference(PngBytes(4, 3, 0xFF3060C0));
    CComPtr<IAnnotation4Base> a = Read(ImageElement(reference));
    ASSERT_TRUE(a);
    EXPECT_EQ(ANNOTATION_RASTERIMAGE, a->GetAnnotationType());
    const CZentaFilePath own = AsImage(a)->GetOwnFile();
    ASSERT_TRUE(own.FileExists());
    CStringProp path(38);
    ASSERT_EQ(S_OK, a->GetProperty(&path));
    EXPECT_EQ(Text(own.GetFilePathString()), Text(path.m_value));
    CLongProp type(59);
    a->GetProperty(&type);
    EXPECT_EQ(CoAnnotationRasterImage::TYPE_PNG, type.m_value);
    // The copy sits in the private temporary folder, owner-only.
    CZentaFilePath probe;
    FILE* made = CreateExclusiveTempFile(L".probe", L"QLKTemp", probe);
    ASSERT_TRUE(made);
    std::fclose(made);
    EXPECT_EQ(QFileInfo(Text(probe.GetFilePathString())).absolutePath(),
              QFileInfo(Text(own.GetFilePathString())).absolutePath());
    std::remove(probe.GetFilePathStringA().GetString());
    struct stat status {};
    ASSERT_EQ(0, lstat(own.GetFilePathStringA().GetString(), &status));
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(0u, status.st_mode & 077u);
    a.Release();
    EXPECT_FALSE(own.FileExists());
}

// The files of the private temporary folder.
QStringList PrivateFiles()
{
    CZentaFilePath probe;
    FILE* made = CreateExclusiveTempFile(L".probe", L"QLKTemp", probe);
    if (!made)
        return {"<no private folder>"};
    std::fclose(made);
    const QString folder = QFileInfo(Text(probe.GetFilePathString())).absolutePath();
    std::remove(probe.GetFilePathStringA().GetString());
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

// A picture read from data makes its own file only when something needs it: reading, saving and
// letting it go leave the private folder as it was. The file asked for holds the picture's bytes;
// from then on a save embeds what the file holds.
TEST(RasterImage, PictureFromDataMakesItsFileWhenAsked)
{
    EnsureApplication();
    const QByteArray bytes = PngBytes(4, 3, 0xFF3060C0);
    const std::string element = ImageElement(DataReference(bytes));
    const QStringList before = PrivateFiles();
    {
        CComPtr<IAnnotation4Base> a = Read(element);
        ASSERT_TRUE(a);
        const std::string saved = Save(a);
        EXPECT_NE(std::string::npos, saved.find("xlink:href=\"" + DataReference(bytes) + "\"")) << saved;
        EXPECT_EQ(saved, Save(a));
        CLongProp type(59);
        a->GetProperty(&type);
        EXPECT_EQ(CoAnnotationRasterImage::TYPE_PNG, type.m_value);
        EXPECT_EQ(before, PrivateFiles());
    }
    EXPECT_EQ(before, PrivateFiles());

    enum Asking { kProperty, kAccessor, kDrawing };
    for (Asking asking : {kProperty, kAccessor, kDrawing}) {
        CComPtr<IAnnotation4Base> a = Read(element);
        ASSERT_TRUE(a) << asking;
        const std::string unasked = Save(a);
        CStringProp property(38);
        if (asking == kProperty)
            ASSERT_EQ(S_OK, a->GetProperty(&property)) << asking;
        else if (asking == kAccessor)
            property.m_value = AsImage(a)->GetOwnFile().GetFilePathString();
        else
            EXPECT_EQ(qRgb(0x30, 0x60, 0xC0), Draw(a, 80, 80).pixel(30, 35)) << asking;
        CStringProp again(38);
        ASSERT_EQ(S_OK, a->GetProperty(&again)) << asking;
        const QString file = Text(again.m_value);
        if (asking != kDrawing)
            EXPECT_EQ(Text(property.m_value), file) << asking;
        EXPECT_EQ(bytes, FileBytes(file)) << asking;
        EXPECT_EQ(before.size() + 1, PrivateFiles().size()) << asking;
        EXPECT_EQ(unasked, Save(a)) << asking;
        const QByteArray changed = PngBytes(2, 2, 0xFF000000);
        ASSERT_TRUE(WriteFile(file, changed)) << asking;
        EXPECT_NE(std::string::npos, Save(a).find("xlink:href=\"" + DataReference(changed) + "\"")) << asking;
        a.Release();
        EXPECT_FALSE(QFileInfo::exists(file)) << asking;
        EXPECT_EQ(before, PrivateFiles()) << asking;
    }
}

CZentaFilePath PathOf(const QString& path)
{
    return CZentaFilePath(CAtlString(path.toUtf8().constData()));
}

// Whatever reaches for the file of a picture read from data gets a file of the picture's bytes, or
// the bytes themselves; letting the picture go leaves the private folder as it was.
TEST(RasterImage, EveryWayToAPictureFromDataGivesItsBytes)
{
    EnsureApplication();
    const QByteArray bytes = PngBytes(4, 3, 0xFF3060C0);
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString package = out.filePath("picture.galleryitem"), page = out.filePath("picture.svg");
    const struct {
        const char* name;
        std::function<QByteArray(CoAnnotationRasterImage*)> reach;  // the bytes the way reached
    } ways[] = {
        {"path to the file", [](CoAnnotationRasterImage* a) { return FileBytes(Text(a->GetPathToTempFile(false).GetFilePathString())); }},
        {"dependencies",
         [](CoAnnotationRasterImage* a) {
             CZentaFilePathArray files, sounds, attachments;
             CAnnotationManipulator::GetDependenciesForAnnotation(a, files, sounds, attachments);
             return files.GetCount() == 1 ? FileBytes(Text(files[0].GetFilePathString())) : QByteArray();
         }},
        {"files of a package",
         [&](CoAnnotationRasterImage* a) {
             CZentaFilePathArray pictures, sounds, flash, videos, attachments;
             CGalleryItemFileHelper::ExtractDependentFilesToFolder(a, CZentaDirectoryPath(CAtlString(out.path().toUtf8().constData())),
                                                                   pictures, sounds, flash, videos, attachments);
             return pictures.GetCount() == 1 ? FileBytes(Text(pictures[0].GetFilePathString())) : QByteArray();
         }},
        {"gallery package",
         [&](CoAnnotationRasterImage* a) {
             if (CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(a, PathOf(package)) != S_OK)
                 return QByteArray();
             unsigned char* data = nullptr;
             size_t length = 0;
             const CAtlString member = CAtlString(L"images/") + a->GetOwnFile().GetFileName();
             if (!CZipHelper::UnzipToMemory(PathOf(package), member, data, length))
                 return QByteArray();
             const QByteArray packed(reinterpret_cast<const char*>(data), int(length));
             std::free(data);
             return packed;
         }},
        {"picture file",
         [&](CoAnnotationRasterImage* a) {
             if (CAnnotationManipulator::SaveAnnotationToSVGFile(a, PathOf(page), XSAVE_NORMAL) != S_OK)
                 return QByteArray();
             const QByteArray text = FileBytes(page);
             const QByteArray start = "xlink:href=\"data:;base64,";
             const int from = text.indexOf(start);
             const int to = text.indexOf('"', from + start.size());
             return from < 0 || to < 0 ? QByteArray() : QByteArray::fromBase64(text.mid(from + start.size(), to - from - start.size()));
         }},
        {"clone",
         [](CoAnnotationRasterImage* a) {
             CComPtr<IAnnotation4Base> clone = CAnnotationManipulator::CloneAnnotation(a, nullptr);
             CoAnnotationRasterImage* image = AsImage(clone);
             return image ? FileBytes(Text(image->GetOwnFile().GetFilePathString())) : QByteArray();
         }},
    };
    const QStringList before = PrivateFiles();
    for (const auto& way : ways) {
        CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(bytes)));
        ASSERT_TRUE(a) << way.name;
        EXPECT_EQ(bytes, way.reach(AsImage(a))) << way.name;
        a.Release();
        EXPECT_EQ(before, PrivateFiles()) << way.name;
    }
}

// A data reference may decode to no bytes at all: that empty picture still saves and has its file.
TEST(RasterImage, EmptyPictureFromDataSavesAndHasItsFile)
{
    EnsureApplication();
    const QStringList before = PrivateFiles();
    CComPtr<IAnnotation4Base> a = Read(ImageElement("data:;base64,+ AA"));
    ASSERT_TRUE(a);
    const std::string saved = Save(a);
    EXPECT_NE(std::string::npos, saved.find("xlink:href=\"data:;base64,\"")) << saved;
    CStringProp path(38);
    ASSERT_EQ(S_OK, a->GetProperty(&path));
    const QFileInfo file(Text(path.m_value));
    EXPECT_TRUE(file.isFile());
    EXPECT_EQ(0, file.size());
    a.Release();
    EXPECT_EQ(before, PrivateFiles());
}

// A picture read from data and then given another one, from a file or by reading again, saves and
// hands out the new one; a file the first one had goes at once.
TEST(RasterImage, PictureFromDataGivenAnotherHoldsTheNewOne)
{
    EnsureApplication();
    const QByteArray first = PngBytes(4, 3, 0xFF3060C0), second = PngBytes(2, 2, 0xFF000000);
    QTemporaryDir folder;
    const QString source = folder.filePath("second.png");
    ASSERT_TRUE(WriteFile(source, second));
    const QStringList before = PrivateFiles();
    for (bool fromFile : {true, false}) {
        for (bool asked : {false, true}) {
            const std::string name = std::string(fromFile ? "from a file" : "read again") + (asked ? ", file asked" : "");
            CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(first)));
            ASSERT_TRUE(a) << name;
            const QString firstFile = asked ? Text(AsImage(a)->GetOwnFile().GetFilePathString()) : QString();
            if (fromFile) {
                EXPECT_EQ(S_OK, AsImage(a)->HandleImageInternallySinceNoTempFileManager(PathOf(source))) << name;
            } else {
                TiXmlDocument document;
                document.Parse(ImageElement(DataReference(second)).c_str());
                EXPECT_EQ(S_OK, a->LoadFromXML(document.RootElement())) << name;
            }
            EXPECT_NE(std::string::npos, Save(a).find("xlink:href=\"" + DataReference(second) + "\"")) << name;
            EXPECT_EQ(second, FileBytes(Text(AsImage(a)->GetOwnFile().GetFilePathString()))) << name;
            // The new file may take the name the first one left free.
            EXPECT_EQ(before.size() + 1, PrivateFiles().size()) << name;
            if (asked && QFileInfo::exists(firstFile))
                EXPECT_EQ(second, FileBytes(firstFile)) << name;
            a.Release();
            EXPECT_EQ(before, PrivateFiles()) << name;
        }
    }
}

// A picture handed its own file keeps its picture, in a new own file, and leaves no file behind.
TEST(RasterImage, PictureHandedItsOwnFileKeepsIt)
{
    EnsureApplication();
    const QByteArray bytes = PngBytes(4, 3, 0xFF3060C0);
    const QStringList before = PrivateFiles();
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(bytes)));
    ASSERT_TRUE(a);
    const CZentaFilePath own = AsImage(a)->GetOwnFile();
    EXPECT_EQ(S_OK, AsImage(a)->HandleImageInternallySinceNoTempFileManager(own));
    EXPECT_EQ(bytes, FileBytes(Text(AsImage(a)->GetOwnFile().GetFilePathString())));
    EXPECT_NE(std::string::npos, Save(a).find("xlink:href=\"" + DataReference(bytes) + "\""));
    EXPECT_EQ(before.size() + 1, PrivateFiles().size());
    a.Release();
    EXPECT_EQ(before, PrivateFiles());
}

// The decoded file of a data reference becomes the picture's own file under its own name: the
// same file (inode), not a copy, and nothing is left under the decoded name.
TEST(RasterImage, DecodedDataIsTakenOverUnderTheOwnName)
{
    EnsureApplication();
    TiXmlElement element("image");
    const CAtlString prefix = CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX;
    CZentaFilePath moved;
    {
        CAnnotationFileReference reference;
        ASSERT_EQ(S_OK, reference.Read(&element, DataReference(PngBytes(4, 3, 0xFF3060C0)).c_str(), L"images"));
        ASSERT_EQ(CAnnotationFileReference::DATA, reference.kind);
        const CZentaFilePath decoded = reference.file;
        struct stat before {};
        ASSERT_EQ(0, lstat(decoded.GetFilePathStringA().GetString(), &before));
        ASSERT_TRUE(reference.MoveDecodedFile(prefix, moved));
        EXPECT_FALSE(decoded.FileExists());
        struct stat after {};
        ASSERT_EQ(0, lstat(moved.GetFilePathStringA().GetString(), &after));
        EXPECT_EQ(before.st_ino, after.st_ino);
        EXPECT_EQ(0u, after.st_mode & 077u);
        const QFileInfo was(Text(decoded.GetFilePathString())), now(Text(moved.GetFilePathString()));
        EXPECT_EQ(was.absolutePath(), now.absolutePath());
        EXPECT_TRUE(now.fileName().startsWith(Text(prefix))) << Text(moved.GetFilePathString()).toStdString();
        EXPECT_EQ(QString("png"), now.suffix());
        CZentaFilePath again;
        EXPECT_FALSE(reference.MoveDecodedFile(prefix, again));
    }
    // The reference no longer owns the file once it has moved.
    EXPECT_TRUE(moved.FileExists());
    std::remove(moved.GetFilePathStringA().GetString());

    // Decoded under the own name already, the file is handed over where it is.
    {
        CAnnotationFileReference reference;
        ASSERT_EQ(S_OK, reference.Read(&element, DataReference(PngBytes(4, 3, 0xFF3060C0)).c_str(), L"images", prefix));
        const CZentaFilePath decoded = reference.file;
        EXPECT_TRUE(QFileInfo(Text(decoded.GetFilePathString())).fileName().startsWith(Text(prefix)));
        CZentaFilePath handed;
        ASSERT_TRUE(reference.MoveDecodedFile(prefix, handed));
        EXPECT_EQ(Text(decoded.GetFilePathString()), Text(handed.GetFilePathString()));
        moved = handed;
    }
    EXPECT_TRUE(moved.FileExists());
    std::remove(moved.GetFilePathStringA().GetString());

    // Only a decoded file moves.
    CAnnotationFileReference stored;
    ASSERT_EQ(S_OK, stored.Read(&element, "images/a.png", L"images"));
    EXPECT_FALSE(stored.MoveDecodedFile(prefix, moved));

    // The picture read from data keeps the file under the own name.
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(PngBytes(4, 3, 0xFF3060C0))));
    ASSERT_TRUE(a);
    const QFileInfo own(Text(AsImage(a)->GetOwnFile().GetFilePathString()));
    EXPECT_TRUE(own.fileName().startsWith(Text(prefix))) << own.filePath().toStdString();
}

// The own file made straight from data is made exclusively: a link lying where its first name goes
// is not written through, nor is an earlier picture's file taken.
TEST(RasterImage, OwnFileFromDataTakesNoNameInUse)
{
    EnsureApplication();
    const CZentaFilePath first = CZentaFilePath::CreateTempFileName(L".png", CZentaFilePath::CS_TEMP_FILE_NAME_PREFIX);
    const QString link = Text(first.GetFilePathString());
    const QString target = link + ".target";
    ASSERT_EQ(0, symlink(target.toUtf8().constData(), link.toUtf8().constData()));
    const QByteArray bytes = PngBytes(4, 3, 0xFF3060C0);
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(bytes)));
    CComPtr<IAnnotation4Base> b = Read(ImageElement(DataReference(PngBytes(2, 2, 0xFF000000))));
    ASSERT_TRUE(a && b);
    const QString own = Text(AsImage(a)->GetOwnFile().GetFilePathString());
    EXPECT_NE(link.toStdString(), own.toStdString());
    EXPECT_NE(own.toStdString(), Text(AsImage(b)->GetOwnFile().GetFilePathString()).toStdString());
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(bytes, FileBytes(own));
    std::remove(link.toUtf8().constData());
    std::remove(target.toUtf8().constData());
}

TEST(RasterImage, RoundTripKeepsTheBytes)
{
    EnsureApplication();
    const std::string reference = DataReference(PngBytes(5, 5, 0xFF20A040));
    CComPtr<IAnnotation4Base> a = Read(ImageElement(reference));
    ASSERT_TRUE(a);
    const std::string first = Save(a);
    EXPECT_NE(std::string::npos, first.find("xlink:href=\"" + reference + "\"")) << first;
    EXPECT_EQ(0u, first.find("<image xmlns:xlink=\"http://www.w3.org/1999/xlink\"")) << first;
    CComPtr<IAnnotation4Base> again = Read(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(first, Save(again));
    // The animated GIF form is read from a g element's own attributes.
    CComPtr<IAnnotation4Base> gif = Read("<g class=\"animatedgif\" x=\"0\" y=\"0\" width=\"8\" height=\"8\" xlink:href=\"" +
                                         DataReference(ThreeFrameGif()) + "\"><image/></g>");
    ASSERT_TRUE(gif);
    EXPECT_EQ(ANNOTATION_RASTERIMAGE, gif->GetAnnotationType());
}

// A rotated picture names the centre of its box as written: x 0.004 and width 0.03 are written
// 0.00 and 0.03, centred at 0.015 (which writes as 0.01), not at 0.019.
TEST(RasterImage, RotatedPictureNamesTheCentreOfItsBoxAsWritten)
{
    EnsureApplication();
    const std::string reference = DataReference(PngBytes(5, 5, 0xFF20A040));
    CComPtr<IAnnotation4Base> a = Read("<image x=\"0.004\" y=\"0\" width=\"0.03\" height=\"10\" xlink:href=\"" +
                                       reference + "\" transform=\"rotate(30,0,0)\"/>");
    ASSERT_TRUE(a);
    const std::string first = Save(a);
    EXPECT_NE(std::string::npos, first.find("transform=\"rotate(30.00,0.01,5.00)\"")) << first;
    CComPtr<IAnnotation4Base> again = Read(first);
    ASSERT_TRUE(again);
    EXPECT_EQ(first, Save(again));
}

// With a manager a document names the stored file; exports and legacy saves embed the picture.
TEST(RasterImage, SavedReferenceFollowsTheModeAndTheManager)
{
    EnsureApplication();
    const std::string png = DataReference(PngBytes(4, 4, 0xFF4080C0));
    const std::string gif = DataReference(ThreeFrameGif());
    const struct {
        const char* name;
        bool manager;
        const std::string& picture;
        XSAVE mode;
        const char* href;  // null: a data reference
    } cases[] = {
        {"document with a manager", true, png, XSAVE_NORMAL, "images/1.png"},
        {"gallery with a manager", true, png, XSAVE_GALLERY, "images/1.png"},
        {"legacy with a manager", true, png, XSAVE_LEGACY1, nullptr},
        {"export with a manager", true, png, XSAVE_EXPORT, nullptr},
        {"document without a manager", false, png, XSAVE_NORMAL, nullptr},
        {"animated document with a manager", true, gif, XSAVE_NORMAL, "images/1.gif"},
    };
    for (const auto& c : cases) {
        FolderTempFileManager manager;
        CComPtr<IAnnotation4Base> a = Read(ImageElement(c.picture), c.manager ? &manager : nullptr);
        ASSERT_TRUE(a) << c.name;
        const std::string saved = Save(a, c.mode);
        TiXmlDocument document;
        document.Parse(saved.c_str());
        const TiXmlElement* image = document.FirstChildElement("image");
        ASSERT_TRUE(image) << c.name << ": " << saved;
        const char* href = image->Attribute("xlink:href");
        ASSERT_TRUE(href) << c.name;
        if (c.href)
            EXPECT_STREQ(c.href, href) << c.name;
        else
            EXPECT_TRUE(HasBase64Prefix(href)) << c.name << ": " << saved.substr(0, 200);
        EXPECT_FALSE(image->FirstChildElement()) << c.name;
        // The pixel size is known through the manager only.
        CLongProp width(77), height(78);
        EXPECT_EQ(c.manager ? S_OK : E_NOTIMPL, a->GetProperty(&width)) << c.name;
        EXPECT_EQ(c.manager ? S_OK : E_NOTIMPL, a->GetProperty(&height)) << c.name;
        if (c.manager && &c.picture == &png)
            EXPECT_EQ((std::vector<long>{4, 4}), (std::vector<long>{width.m_value, height.m_value})) << c.name;
    }
    // Without a manager an animated GIF cannot be exported frame by frame.
    CComPtr<IAnnotation4Base> animated = Read(ImageElement(gif));
    ASSERT_TRUE(animated);
    CAtlStringA text;
    EXPECT_EQ(E_UNEXPECTED, CXMLAnnotationHelper::GenerateXMLStringFromAnnotation(animated, text, XSAVE_EXPORT));
}

TEST(RasterImage, ReadingCases)
{
    EnsureApplication();
    const struct {
        const char* name;
        std::string text;
        HRESULT result;
        long type;
        bool ownFile;
    } cases[] = {
        {"stored name", ImageElement("images/a.png"), S_OK, CoAnnotationRasterImage::TYPE_PNG, false},
        {"gif of three frames", ImageElement(DataReference(ThreeFrameGif())), S_OK,
         CoAnnotationRasterImage::TYPE_ANIMATED_GIF, true},
        {"no reference", ImageElement("", "cachedfile"), S_OK, 0, false},
        {"missing height", "<image x=\"1\" y=\"2\" width=\"3\" xlink:href=\"images/a.png\"/>", E_FAIL, 0, false},
        {"undecodable data", ImageElement("data:;base64,@@"), E_FAIL, 0, false},
    };
    for (const auto& c : cases) {
        IAnnotation4Base* out = nullptr;
        EXPECT_EQ(c.result, CXMLAnnotationHelper::CreateAnnotationFromXMLText(c.text.c_str(), nullptr, &out)) << c.name;
        if (!out)
            continue;
        CComPtr<IAnnotation4Base> a;
        a.Attach(out);
        CLongProp type(59);
        a->GetProperty(&type);
        EXPECT_EQ(c.type, type.m_value) << c.name;
        EXPECT_EQ(c.ownFile, AsImage(a)->GetOwnFile().FileExists()) << c.name;
    }
}

// A picture that cannot be decoded is taken, handed in or read from a document, and fails only
// when drawn.
TEST(RasterImage, BrokenPictureFailsWhenDrawn)
{
    EnsureApplication();
    const QByteArray broken = PngBytes(4, 3, 0xFF3060C0).left(24);
    const CZentaFilePath file = CZentaFilePath::CreateTempFileName(L".png", L"broken");
    ASSERT_TRUE(WriteFile(Text(file.GetFilePathString()), broken));
    CComPtr<IAnnotation4Base> handed;
    handed.Attach(new CoAnnotationRasterImage(nullptr));
    EXPECT_EQ(S_OK, AsImage(handed)->HandleImageInternallySinceNoTempFileManager(file));
    std::remove(file.GetFilePathStringA().GetString());
    CComPtr<IAnnotation4Base> read = Read(ImageElement(DataReference(broken)));
    ASSERT_TRUE(read);
    EXPECT_TRUE(AsImage(read)->GetOwnFile().FileExists());
    for (IAnnotation4Base* a : {handed.p, read.p}) {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        EXPECT_EQ(E_FAIL, a->DrawAnnotation(ctx, RectF(0, 0, 80, 80), false, 1.0f));
    }
}

// The picture fills its box, turns with the annotation and shows through by its transparency.
TEST(RasterImage, DrawsScaledIntoItsBox)
{
    EnsureApplication();
    QImage halves(4, 2, QImage::Format_ARGB32);
    halves.fill(QColor(255, 0, 0));
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    halves.save(&buffer, "PNG");
    const struct {
        const char* name;
        float rotation;
        long alpha;
        QRgb left, right;
    } cases[] = {
        {"plain", 0, 255, qRgb(255, 0, 0), qRgb(0, 0, 255)},
        {"half turn", 180, 255, qRgb(0, 0, 255), qRgb(255, 0, 0)},
        {"half transparent", 0, 128, qRgb(255, 127, 127), qRgb(127, 127, 255)},
    };
    for (const auto& c : cases) {
        CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(bytes)));
        ASSERT_TRUE(a);
        a->put_Rotation(c.rotation);
        a->PutProperty(CLongProp(3, c.alpha));
        const QImage drawn = Draw(a, 80, 80);
        const auto near = [](QRgb got, QRgb want) {
            return std::abs(qRed(got) - qRed(want)) <= 8 && std::abs(qGreen(got) - qGreen(want)) <= 8 &&
                   std::abs(qBlue(got) - qBlue(want)) <= 8;
        };
        EXPECT_TRUE(near(drawn.pixel(18, 35), c.left)) << c.name << std::hex << " " << drawn.pixel(18, 35);
        EXPECT_TRUE(near(drawn.pixel(42, 35), c.right)) << c.name << std::hex << " " << drawn.pixel(42, 35);
        EXPECT_EQ(qRgb(255, 255, 255), drawn.pixel(5, 5)) << c.name;
        EXPECT_EQ(qRgb(255, 255, 255), drawn.pixel(55, 35)) << c.name;
    }
    // Outside the redraw rectangle nothing is drawn.
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(bytes)));
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
        EXPECT_EQ(S_OK, a->DrawAnnotation(ctx, RectF(60, 60, 10, 10), false, 1.0f));
    }
    EXPECT_EQ(qRgb(255, 255, 255), image.pixel(18, 35));
}

TEST(RasterImage, StoredNameWithoutManagerDrawsNothing)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = Read(ImageElement("images/a.png"));
    ASSERT_TRUE(a);
    CStringProp stored(37);
    ASSERT_EQ(S_OK, a->GetProperty(&stored));
    EXPECT_EQ(QString("images/a.png"), Text(stored.m_value));
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    SDGraphicsContextPtr ctx(new SDGraphicsContext(&image));
    EXPECT_EQ(E_UNEXPECTED, a->DrawAnnotation(ctx, RectF(0, 0, 80, 80), false, 1.0f));
    EXPECT_EQ(E_INVALIDARG, a->DrawAnnotation(SDGraphicsContextPtr(), RectF(0, 0, 80, 80), false, 1.0f));
    CZentaFilePath copy;
    EXPECT_EQ(E_UNEXPECTED, AsImage(a)->CreateCopyOfTempFile(&copy));
}

TEST(RasterImage, PropertiesOfAnAnimatedGif)
{
    EnsureApplication();
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(ThreeFrameGif())));
    ASSERT_TRUE(a);
    CLongProp alpha(3, 100);
    EXPECT_EQ(E_NOTIMPL, a->GetProperty(&alpha));
    EXPECT_EQ(E_NOTIMPL, a->PutProperty(alpha));
    CBoolProp animated(36);
    ASSERT_EQ(S_OK, a->GetProperty(&animated));
    EXPECT_TRUE(animated.m_value);
    EXPECT_EQ(E_NOTIMPL, a->PutProperty(CColorProp(0, 0)));
    EXPECT_EQ(E_NOTIMPL, a->PutProperty(CStringProp(38, L"/x")));
    // Without a manager the delays stay empty: a sink starts nothing.
    RecordingSink sink;
    CoAnnotationRasterImage* image = AsImage(a);
    EXPECT_EQ(0u, image->GetFrameDelays().GetCount());
    image->RegisterRedrawAdvise(&sink);
    RunEventsFor(300);
    EXPECT_TRUE(sink.cookies.empty());
    EXPECT_EQ(0, image->GetFrameIndex());
    image->GoingOutOfScope();
    void* face = nullptr;
    EXPECT_EQ(S_OK, a->QueryInterface(UUID_IFileBasedAnnotation, &face));
    EXPECT_EQ(E_UNEXPECTED, static_cast<IFileBasedAnnotation*>(face)->CreateCopyOfTempFile(nullptr));
    image->Release();
    EXPECT_EQ(E_NOINTERFACE, a->QueryInterface(UUID_IAnnotation4Table, &face));
    EXPECT_EQ(nullptr, face);
}

TEST(RasterImage, FramesChangeOnTheirOwnDelaysWhileASinkIsRegistered)
{
    EnsureApplication();
    FolderTempFileManager manager;
    CComPtr<IAnnotation4Base> a = Read(ImageElement(DataReference(ThreeFrameGif())), &manager);
    ASSERT_TRUE(a);
    a->PutProperty(CLongProp(6, 42));
    CoAnnotationRasterImage* image = AsImage(a);
    ASSERT_EQ(3u, image->GetFrameDelays().GetCount());
    const long expected[] = {100, 200, 300};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(expected[i], image->GetFrameDelays()[i]);
    RecordingSink sink;
    sink.image = image;
    sink.clock.start();
    image->RegisterRedrawAdvise(&sink);
    ASSERT_TRUE(WaitFor([&] { return sink.cookies.size() >= 4; }));
    image->GoingOutOfScope();
    const std::vector<int> frames(sink.frames.begin(), sink.frames.begin() + 4);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 1}), frames);
    // Each step waits at least the shown frame's delay (coarse Qt timers may come 5 % early).
    const qint64 shown[] = {100, 200, 300, 100};
    qint64 before = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(sink.times[i] - before, shown[i] * 9 / 10) << i;
        before = sink.times[i];
    }
    for (unsigned long cookie : sink.cookies)
        EXPECT_EQ(42u, cookie);
    const size_t count = sink.cookies.size();
    RunEventsFor(700);
    EXPECT_EQ(count, sink.cookies.size());
}

TEST(RasterImage, TypeFromTheExtension)
{
    const struct {
        const wchar_t* path;
        HRESULT result;
        long type;
    } cases[] = {{L"a.PNG", S_OK, 2}, {L"a.bmp", S_OK, 2}, {L"a.dib", S_OK, 2}, {L"a.jpg", S_OK, 1},
                 {L"a.JPEG", S_OK, 1}, {L"a.gif", S_OK, 3}, {L"a.tif", S_OK, 5}, {L"a.tiff", S_OK, 5},
                 {L"a.svg", E_INVALIDARG, 5}, {L"noextension", E_INVALIDARG, 5}};
    CoAnnotationRasterImage* image = new CoAnnotationRasterImage(nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, image->RoughlyCheckImageType(c.path));
        CLongProp type(59);
        image->GetProperty(&type);
        EXPECT_EQ(c.type, type.m_value);
    }
    image->Release();
}

}  // namespace raster_image_test
