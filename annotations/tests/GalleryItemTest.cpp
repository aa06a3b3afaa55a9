#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <dirent.h>
#include <fstream>
#include <set>
#include <csignal>
#include <sys/resource.h>
#include <sstream>
#include <sys/stat.h>
#include <tinyxml.h>

#include "AnnotationFactory.h"
#include "AnnotationTestSupport.h"
#include "CAnnotationArray.h"
#include "CGalleryItemFileHelper.h"
#include "CTextHelper.h"
#include "CTextProperties.h"
#include "CTextPropertiesPtr.h"
#include "CXMLAnnotationHelper.h"
#include "CoAnnotationCollection.h"
#include "CZentaDirectoryPath.h"
#include "CZipHelper.h"
#include "CoAnnotationFlash.h"
#include "ITempFileManager.h"
#include "IZENTAXMLWriter.h"
#include "InkTestSupport.h"
#include "OffscreenApplication.h"
#include "SDBrushConfigure.h"
#include "SDImage.h"
#include "TestPython.h"

namespace gallery_item_test {

const char* const INK_FORMAT = "application/x-korvix-galleryitem;x-original-type=image/xml+svg;x-korvix-quillon-ink=yes";

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string RunProgram(const char* program, const QStringList& arguments, int* status = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (status)
        *status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return process.readAllStandardOutput().toStdString();
}

// The member names of a package, as python's zipfile lists them.
std::set<std::string> Members(const std::string& package)
{
    std::istringstream lines(RunProgram(zbtest::Python3(), {"-m", "zipfile", "-l", package.c_str()}));
    std::set<std::string> names;
    std::string line;
    std::getline(lines, line);  // heading
    while (std::getline(lines, line))
        if (!line.empty())
            names.insert(line.substr(0, line.find(' ')));
    return names;
}

// A package made by python from (name, bytes) pairs; a name "link:x" stores a symbolic link x.
// The bytes travel in hex.
void MakeZip(const std::string& package, const std::vector<std::pair<std::string, std::string>>& members)
{
    std::string script = "import zipfile,sys\nz=zipfile.ZipFile(sys.argv[1],'w')\n";
    QStringList arguments = {"-c", "", package.c_str()};
    for (size_t i = 0; i < members.size(); ++i) {
        const std::string n = std::to_string(2 + 2 * i), t = std::to_string(3 + 2 * i);
        if (members[i].first.rfind("link:", 0) == 0)
            script += "i=zipfile.ZipInfo(sys.argv[" + n + "][5:]);i.external_attr=0o120777<<16\nz.writestr(i,bytes.fromhex(sys.argv[" + t + "]))\n";
        else
            script += "z.writestr(sys.argv[" + n + "],bytes.fromhex(sys.argv[" + t + "]))\n";
        arguments << members[i].first.c_str()
                  << QByteArray(members[i].second.data(), int(members[i].second.size())).toHex();
    }
    arguments[1] = QString::fromStdString(script + "z.close()\n");
    int status = 0;
    RunProgram(zbtest::Python3(), arguments, &status);
    ASSERT_EQ(0, status) << package;
}

// Rewrites the package's first record of the member: its claimed size (both headers) or its CRC.
void Corrupt(const std::string& package, const std::string& member, bool size)
{
    const std::string script =
        "import struct,sys\nd=bytearray(open(sys.argv[1],'rb').read());n=sys.argv[2].encode()\n"
        "for sig,crc,usize,name in ((b'PK\\x03\\x04',14,22,30),(b'PK\\x01\\x02',16,24,46)):\n"
        " i=0\n while True:\n  i=d.find(sig,i)\n  if i<0: break\n"
        "  if d[i+name:i+name+len(n)]==n:\n"
        "   if sys.argv[3]=='size': d[i+usize:i+usize+4]=struct.pack('<I',0x7FFFFFFF)\n"
        "   else: d[i+crc:i+crc+4]=struct.pack('<I',struct.unpack('<I',d[i+crc:i+crc+4])[0]^1)\n"
        "  i+=4\nopen(sys.argv[1],'wb').write(d)\n";
    int status = 0;
    RunProgram(zbtest::Python3(), {"-c", script.c_str(), package.c_str(), member.c_str(), size ? "size" : "crc"}, &status);
    ASSERT_EQ(0, status);
}

std::string Metadata(const char* format)
{
    return std::string("<?xml version=\"1.0\"?><lom:lom><lom:technical><lom:format>") + format +
           "</lom:format></lom:technical></lom:lom>";
}

std::set<std::string> Entries(const std::string& folder)
{
    std::set<std::string> names;
    if (DIR* d = opendir(folder.c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);
        closedir(d);
    }
    return names;
}

// A picture annotation of the tests: its file (property 38) and format (property 59).
class CGalleryPicture : public CTestAnnotation {
public:
    CGalleryPicture(const CAtlString& file, long format) : CTestAnnotation(ANNOTATION_RASTERIMAGE), m_file(file), m_format(format)
    {
        put_RawPosition(0, 0, 40, 30);
    }
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->GetID() == 38)
            return static_cast<CStringProp*>(p)->m_value = m_file, S_OK;
        if (p->GetID() == 59)
            return static_cast<CLongProp*>(p)->m_value = m_format, S_OK;
        return CTestAnnotation::GetProperty(p);
    }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter* w, long) override
    {
        w->startElement("image");
        return w->endElement("image");
    }
    CAtlString m_file;
    long m_format;
};

class RecordingManager : public ITempFileManager {
public:
    CZentaFilePath GetFilePath(const CAtlString& name) override { return CZentaFilePath(name); }
    CZentaFilePath GetFolder() override { return CZentaFilePath(); }
    CAtlString AddFile(const CZentaFilePath& file, const CAtlString& baseName) override
    {
        added = Slurp(file.GetFilePathStringA().GetString());
        return L"stored-" + baseName;
    }
    std::string added;
};

// Keeps media in a folder under their own file names, stored as "images/" + name, and imports
// files into the annotations it was given.
class MediaManager : public ITempFileManager {
public:
    explicit MediaManager(const std::string& folder) : m_folder(folder.c_str()) {}
    CZentaFilePath GetFilePath(const CAtlString& stored) override
    {
        return CZentaFilePath(m_folder + L"/" + CZentaFilePath(stored).GetFileName());
    }
    CZentaFilePath GetFolder() override { return CZentaFilePath(m_folder); }
    CAtlString AddFile(const CZentaFilePath& file, const CAtlString&) override
    {
        return L"images/" + file.GetFileName();
    }
    void ImportFiles(const CZentaFilePathArray& files, CAnnotationArray& annotations) override
    {
        for (unsigned i = 0; i < files.GetCount(); ++i)
            imported.push_back(files[i].GetFilePathStringA().GetString());
        for (IAnnotation4Base* a : imports)
            annotations.Add(CComPtr<IAnnotation4Base>(a));
    }
    // A picture read from the element with this manager.
    CComPtr<IAnnotation4Base> Picture(const std::string& element)
    {
        IAnnotation4Base* read = nullptr;
        CComPtr<IAnnotation4Base> held;
        if (CXMLAnnotationHelper::CreateAnnotationFromXMLText(element.c_str(), this, &read) == S_OK)
            held.Attach(read);
        return held;
    }
    std::vector<IAnnotation4Base*> imports;
    std::vector<std::string> imported;

private:
    CAtlString m_folder;
};

// A test annotation of the type that keeps its file under a stored name (property 37).
class CStoredMedia : public CTestAnnotation {
public:
    CStoredMedia(ANNOTATION_TYPE type, const CAtlString& stored) : CTestAnnotation(type), m_stored(stored) {}
    HRESULT GetProperty(CAnnProp* p) override
    {
        if (p->GetID() != 37)
            return CTestAnnotation::GetProperty(p);
        if (m_stored.IsEmpty())
            return E_NOTIMPL;
        static_cast<CStringProp*>(p)->m_value = m_stored;
        return S_OK;
    }
    CAtlString m_stored;
};

// A flash or video annotation playing the given file.
class CMovie : public CoAnnotationFlash {
public:
    CMovie(ANNOTATION_TYPE type, const std::string& file)
        : CoAnnotationFlash(nullptr, type), m_file(CAtlString(file.c_str()))
    {
        put_RawPosition(0, 0, 20, 20);
    }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter* w, long) override
    {
        w->startElement("movie");
        return w->endElement("movie");
    }
    CZentaFilePath GetTempFilePath() override { return m_file; }

private:
    CZentaFilePath m_file;
};

// An annotation with an attachment link (properties 8 and 9) and a metadata file (property 73).
class CAttached : public CTestAnnotation {
public:
    CAttached(const std::string& attachment, const std::string& metadata)
        : m_attachment(attachment.c_str()), m_metadata(metadata.c_str())
    {
        put_RawPosition(0, 0, 20, 20);
    }
    HRESULT GetProperty(CAnnProp* p) override
    {
        switch (p->GetID()) {
        case 8: static_cast<CStringProp*>(p)->m_value = L"file://attachments/" + CZentaFilePath(m_attachment).GetFileName(); return S_OK;
        case 9: static_cast<CStringProp*>(p)->m_value = m_attachment; return S_OK;
        case 73: static_cast<CStringProp*>(p)->m_value = m_metadata; return S_OK;
        default: return CTestAnnotation::GetProperty(p);
        }
    }
    HRESULT SaveToXML(XSAVE, IZENTAXMLWriter* w, long) override
    {
        w->startElement("attached");
        return w->endElement("attached");
    }

private:
    CAtlString m_attachment, m_metadata;
};

// A memory writer whose start of one element fails; records whether anything came after.
class FailingWriter : public IZENTAXMLWriter {
public:
    explicit FailingWriter(const char* failing) : m_failing(failing) { CreateZENTAXMLWriterOnString(&m_inner); }
    HRESULT QueryInterface(const _GUID&, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ++m_count; }
    ULONG Release() override
    {
        if (--m_count)
            return m_count;
        delete this;
        return 0;
    }
    HRESULT OutputXMLHeader() override { return Call(m_inner->OutputXMLHeader()); }
    HRESULT OutputSVGBlockForExport(const char* text) override { return Call(m_inner->OutputSVGBlockForExport(text)); }
    HRESULT startElement(const char* name) override
    {
        if (m_failing == name && !failed)
            return failed = true, E_FAIL;
        return Call(m_inner->startElement(name));
    }
    HRESULT endElement(const char* name) override { return Call(m_inner->endElement(name)); }
    CAtlStringA get_output() override { return m_inner->get_output(); }
    HRESULT WriteTextAttribute(const char* name, const char* value) override
    {
        return Call(m_inner->WriteTextAttribute(name, value));
    }
    HRESULT WriteLongTextAttribute(const char* name, const char* a, const char* b, const char* c) override
    {
        return Call(m_inner->WriteLongTextAttribute(name, a, b, c));
    }
    HRESULT WriteTextAttributeW(const char* name, const wchar_t* value) override
    {
        return Call(m_inner->WriteTextAttributeW(name, value));
    }
    HRESULT WriteTextAttributeBySingleQuotation(const char* name, const char* value) override
    {
        return Call(m_inner->WriteTextAttributeBySingleQuotation(name, value));
    }
    HRESULT WriteEscapedElementContents(const char* text) override { return Call(m_inner->WriteEscapedElementContents(text)); }
    HRESULT WriteElementContents(const char* text) override { return Call(m_inner->WriteElementContents(text)); }

    bool failed = false;
    bool writtenAfter = false;

private:
    HRESULT Call(HRESULT hr)
    {
        writtenAfter = writtenAfter || failed;
        return hr;
    }
    std::string m_failing;
    CComPtr<IZENTAXMLWriter> m_inner;
    ULONG m_count = 0;
};

class GalleryItem : public ::testing::Test {
protected:
    void SetUp() override
    {
        offscreen_application::EnsureApplication();
        m_temp = CZentaDirectoryPath::GetTempFileDirectoryPath().GetDirectoryPathStringA().GetString();
        m_out = m_temp + "/gallery-out";
        mkdir(m_out.c_str(), 0700);
        m_before = Entries(m_temp);
    }
    void TearDown() override { RunProgram("/bin/rm", {"-rf", m_out.c_str()}); }

    std::string Out(const std::string& name) const { return m_out + "/" + name; }
    static CZentaFilePath Path(const std::string& path) { return CZentaFilePath(CAtlString(path.c_str())); }

    // Members of the saved package, extracted to a folder of their own.
    std::string Unpacked(const std::string& package)
    {
        const std::string folder = package + ".d";
        RunProgram(zbtest::Python3(), {"-m", "zipfile", "-e", package.c_str(), folder.c_str()});
        return folder;
    }
    static bool WellFormed(const std::string& file)
    {
        int status = 0;
        RunProgram("xmllint", {"--noout", file.c_str()}, &status);
        return status == 0;
    }
    // The temporary folder holds nothing new but the test's output folder.
    void ExpectTempFolderUnchanged()
    {
        std::set<std::string> now = Entries(m_temp);
        for (const std::string& name : m_before)
            now.erase(name);
        EXPECT_TRUE(now.empty()) << *now.begin();
    }

    std::string m_temp, m_out;
    std::set<std::string> m_before;
};

TEST_F(GalleryItem, PlainInkSavesTheFourMembersAndReadsBack)
{
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{110, 60}, {150, 90}, {210, 70}});
    RectF before;
    pen->get_RawPosition(&before);
    const std::string package = Out("ink.galleryitem");
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(pen.s, Path(package)));

    EXPECT_EQ((std::set<std::string>{"imsmanifest.xml", "metadata.xml", "page0.svg", "preview.png"}), Members(package));
    const std::string folder = Unpacked(package);
    for (const char* xml : {"imsmanifest.xml", "metadata.xml", "page0.svg"})
        EXPECT_TRUE(WellFormed(folder + "/" + xml)) << xml;
    const std::string manifest = Slurp(folder + "/imsmanifest.xml");
    EXPECT_EQ(0u, manifest.find("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><manifest identifier=\"id1\" version=\"2006-01\""));
    EXPECT_TRUE(Contains(manifest, "<resource identifier=\"pages\" href=\"page0.svg\" type=\"webcontent\" adlcp:scormType=\"asset\"><file href=\"page0.svg\"/></resource>"));
    for (const char* empty : {"images", "sounds", "attachments", "flash", "videos", "annotationmetadata", "brush"})
        EXPECT_TRUE(Contains(manifest, std::string("<resource identifier=\"") + empty + "\"/>")) << empty;
    const std::string metadata = Slurp(folder + "/metadata.xml");
    EXPECT_TRUE(Contains(metadata, std::string("<lom:format>") + INK_FORMAT + "</lom:format>"));
    EXPECT_TRUE(Contains(metadata, "<lom:title><lom:string language=\"en\">\xEF\xBB\xBF</lom:string></lom:title>"));
    EXPECT_EQ(QSize(128, 128), QImage(QString::fromStdString(folder + "/preview.png")).size());

    EXPECT_EQ(GALLERY_ITEM_INK, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));
    CSize page;
    ASSERT_TRUE(CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(Path(package), page));
    EXPECT_EQ(CSize(int(before.Width), int(before.Height)), page);
    CAnnotationArray read;
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::ExtractInkFromFile(Path(package), read));
    ASSERT_EQ(1u, read.GetCount());
    EXPECT_EQ(ANNOTATION_PEN, read[0]->GetAnnotationType());
    RectF after;
    read[0]->get_RawPosition(&after);
    EXPECT_NEAR(before.Width, after.Width, 0.01);
    EXPECT_NEAR(before.Height, after.Height, 0.01);
    RectF kept;
    pen->get_RawPosition(&kept);
    EXPECT_EQ(before.X, kept.X);
    // The working folder is gone.
    ExpectTempFolderUnchanged();
}

// The copy takes the format through a temporary file; a text already right is left as copied.
TEST_F(GalleryItem, MetadataCopyTakesTheFormat)
{
    const struct {
        const char* name;
        std::string source, expected;
    } cases[] = {
        {"other format", Metadata("image/png"), Metadata("application/x-korvix-galleryitem;x-ink=yes")},
        {"same format", Metadata("application/x-korvix-galleryitem;x-ink=yes"),
         Metadata("application/x-korvix-galleryitem;x-ink=yes")},
        {"no format", "<lom:lom><lom:title/></lom:lom>", "<lom:lom><lom:title/></lom:lom>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(Out("source.xml"), std::ios::binary) << c.source;
        ASSERT_TRUE(CGalleryItemFileHelper::CopyMetadataWithFormat(
            Path(Out("source.xml")), Path(Out("metadata.xml")), L"application/x-korvix-galleryitem;x-ink=yes"));
        EXPECT_EQ(c.expected, Slurp(Out("metadata.xml")));
        EXPECT_EQ(c.source, Slurp(Out("source.xml")));
    }
    ExpectTempFolderUnchanged();
}

// A rewrite that cannot be written whole (here: past the file size limit) leaves the copy whole.
TEST_F(GalleryItem, MetadataRewriteThatFailsLeavesTheCopyWhole)
{
    const std::string source = Metadata("image/png");
    std::ofstream(Out("source.xml"), std::ios::binary) << source;
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = source.size() + 4;  // the copy fits, the longer rewrite does not
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &limit));
    const bool done = CGalleryItemFileHelper::CopyMetadataWithFormat(
        Path(Out("source.xml")), Path(Out("metadata.xml")), L"application/x-korvix-galleryitem;x-ink=yes");
    setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(done);
    EXPECT_EQ(source, Slurp(Out("metadata.xml")));
    ExpectTempFolderUnchanged();
}

// A link planted where the working folder goes is neither followed nor removed.
TEST_F(GalleryItem, WorkingFolderIsCreatedExclusively)
{
    const std::string planted = m_temp + "/zentagallery", target = Out("taken");
    ASSERT_EQ(0, symlink(target.c_str(), planted.c_str()));
    m_before.insert("zentagallery");
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {20, 20}});
    const std::string package = Out("ink.galleryitem");
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(pen.s, Path(package)));
    EXPECT_EQ(1u, Members(package).count("page0.svg"));
    struct stat status = {};
    EXPECT_EQ(0, lstat(planted.c_str(), &status));
    EXPECT_TRUE(S_ISLNK(status.st_mode));
    EXPECT_FALSE(Path(target).FileExists());
    ExpectTempFolderUnchanged();
    unlink(planted.c_str());
}

TEST_F(GalleryItem, PicturesGoToTheImagesResourceOncePerName)
{
    const std::string first = Out("one"), second = Out("two");
    mkdir(first.c_str(), 0700);
    mkdir(second.c_str(), 0700);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(QString::fromStdString(first + "/a.png"));
    std::ofstream(second + "/a.png") << "second";
    CGalleryPicture* picture = new CGalleryPicture(CAtlString((first + "/a.png").c_str()), 2);
    const std::string package = Out("picture.galleryitem");
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(picture, Path(package)));
    picture->Release();

    EXPECT_EQ(1u, Members(package).count("images/a.png"));
    const std::string folder = Unpacked(package);
    EXPECT_TRUE(Contains(Slurp(folder + "/imsmanifest.xml"), "<resource identifier=\"images\"><file href=\"images/a.png\"/></resource>"));
    EXPECT_EQ(Slurp(first + "/a.png"), Slurp(folder + "/images/a.png"));
    EXPECT_EQ(GALLERY_ITEM_PICTURE, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));

    // Two pictures of one name from different folders: the first one copied.
    CZentaFilePathArray pictures, sounds, flash, videos, attachments;
    const CZentaDirectoryPath target(CAtlString(Out("deps").c_str()));
    CGalleryPicture* one = new CGalleryPicture(CAtlString((first + "/a.png").c_str()), 2);
    CGalleryPicture* two = new CGalleryPicture(CAtlString((second + "/a.png").c_str()), 2);
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::ExtractDependentFilesToFolder(one, target, pictures, sounds, flash, videos, attachments));
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::ExtractDependentFilesToFolder(two, target, pictures, sounds, flash, videos, attachments));
    one->Release();
    two->Release();
    EXPECT_EQ((std::set<std::string>{"a.png"}), Entries(Out("deps/images")));
    EXPECT_EQ(Slurp(first + "/a.png"), Slurp(Out("deps/images/a.png")));
}

// A picture whose file is kept as a.png packs it as images/a.png; a group packs its members' files.
TEST_F(GalleryItem, RealPictureFileGoesToTheImagesResourceAloneOrInAGroup)
{
    const std::string media = Out("media");
    mkdir(media.c_str(), 0700);
    QImage red(4, 4, QImage::Format_ARGB32);
    red.fill(Qt::red);
    red.save(QString::fromStdString(media + "/a.png"));
    red.save(QString::fromStdString(media + "/b.png"));
    MediaManager manager(media);
    const CComPtr<IAnnotation4Base> a =
        manager.Picture("<image x=\"0\" y=\"0\" width=\"40\" height=\"30\" xlink:href=\"images/a.png\"/>");
    const CComPtr<IAnnotation4Base> b =
        manager.Picture("<image x=\"50\" y=\"0\" width=\"40\" height=\"30\" xlink:href=\"images/b.png\"/>");
    ASSERT_TRUE(a && b);
    ASSERT_EQ(ANNOTATION_RASTERIMAGE, a->GetAnnotationType());
    CoAnnotationCollection* group = new CoAnnotationCollection(nullptr);
    group->InsertAnnotation(a, -1);
    group->InsertAnnotation(b, -1);
    const struct {
        const char* name;
        IAnnotation4Base* a;
        const char* format;
        std::vector<std::string> files;
    } cases[] = {
        {"picture", a, ";x-original-type=image/png", {"a.png"}},
        {"group", group, ";x-original-type=image/xml+svg", {"a.png", "b.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string package = Out(std::string(c.name) + ".galleryitem");
        ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(c.a, Path(package)));
        std::set<std::string> members = {"imsmanifest.xml", "metadata.xml", "page0.svg", "preview.png"};
        std::string entries;
        for (const std::string& file : c.files) {
            members.insert("images/" + file);
            entries += "<file href=\"images/" + file + "\"/>";
        }
        EXPECT_EQ(members, Members(package));
        const std::string folder = Unpacked(package);
        const std::string manifest = Slurp(folder + "/imsmanifest.xml");
        EXPECT_TRUE(Contains(manifest, "<resource identifier=\"images\">" + entries + "</resource>")) << manifest;
        EXPECT_EQ(Slurp(media + "/a.png"), Slurp(folder + "/images/a.png"));
        EXPECT_TRUE(Contains(Slurp(folder + "/metadata.xml"), std::string("galleryitem") + c.format + "</lom:format>"));
        EXPECT_EQ(GALLERY_ITEM_PICTURE, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));
    }
    group->Release();
    ExpectTempFolderUnchanged();
}

TEST_F(GalleryItem, SavedPageIsATemplateWithItsBackgroundAndItsAnnotationsFiles)
{
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    picture.save(QString::fromStdString(Out("a.png")));
    picture.save(QString::fromStdString(Out("paper.png")));
    CAnnotationArray annotations;
    CGalleryPicture* a = new CGalleryPicture(CAtlString(Out("a.png").c_str()), 2);
    annotations.Add(CComPtr<IAnnotation4Base>(a));
    a->Release();
    SDBrushConfigure background;
    background.SetActiveBrushType(eSDBrushTypeTexture);
    background.texture.imagePath = CAtlString(Out("paper.png").c_str());
    const SDImagePtr preview(new SDImage(QPixmap::fromImage(picture)));
    const CAtlStringA page("<?xml version=\"1.0\"?><svg width=\"800\" height=\"600\"></svg>");

    const std::string package = Out("page.galleryitem");
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::SavePageToGalleryItemFile(Path(package), page, annotations, preview,
                                                                      background, nullptr));
    EXPECT_EQ((std::set<std::string>{"imsmanifest.xml", "metadata.xml", "page0.svg", "preview.png", "images/paper.png", "images/a.png"}),
              Members(package));
    EXPECT_EQ(GALLERY_ITEM_TEMPLATE, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));
    CSize size;
    EXPECT_TRUE(CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(Path(package), size));
    EXPECT_EQ(CSize(800, 600), size);
    ExpectTempFolderUnchanged();

    // A given work folder is used and kept.
    const std::string work = Out("work");
    mkdir(work.c_str(), 0700);
    CZentaDirectoryPath folder(CAtlString(work.c_str()));
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::SavePageToGalleryItemFile(Path(Out("kept.galleryitem")), page, annotations,
                                                                      preview, SDBrushConfigure(), &folder));
    EXPECT_EQ(1u, Entries(work).count("page0.svg"));
    EXPECT_EQ(0u, Members(Out("kept.galleryitem")).count("images/paper.png"));
}

TEST_F(GalleryItem, RequirementsFollowTheNewFeaturesFlag)
{
    boost::shared_ptr<TiXmlDocument> doc = CGalleryItemFileHelper::NewQuillonMetadataXml();
    ASSERT_NE(nullptr, doc->RootElement());
    const TiXmlElement* format = doc->RootElement()->FirstChildElement("lom:technical")->FirstChildElement("lom:format");
    EXPECT_STREQ("application/x-korvix-quillon", format->GetText());
    TiXmlElement* requirement = doc->RootElement()->FirstChildElement("lom:technical")->FirstChildElement("lom:requirement");
    auto minimum = [&](const char* type, const char* name) -> std::string {
        const TiXmlElement* entry = CGalleryItemFileHelper::GetOrComposite(requirement, type, name, false);
        const TiXmlElement* version = entry ? entry->FirstChildElement("lom:minimumVersion") : nullptr;
        return version && version->GetText() ? version->GetText() : "-";
    };
    const char* core = "http://www.korvix.com/quillon/core";
    EXPECT_EQ("ms-windows:9.5;macos:9.5;unix:9.5", minimum("browser", "x-korvix-quillon"));
    CGalleryItemFileHelper::UpdateMetadataRequirements(doc, true);
    EXPECT_EQ("ms-windows:10.0;macos:10.0;unix:10.0", minimum("browser", "x-korvix-quillon"));
    EXPECT_EQ("ms-windows:2.0;macos:2.0;unix:2.0", minimum("x-korvix-quillon", core));
    CGalleryItemFileHelper::UpdateMetadataRequirements(doc, false);
    EXPECT_EQ("ms-windows:9.5;macos:9.5;unix:9.5", minimum("browser", "x-korvix-quillon"));
    EXPECT_EQ("-", minimum("x-korvix-quillon", core));
    int entries = 0;
    for (const TiXmlElement* e = requirement->FirstChildElement("lom:orComposite"); e; e = e->NextSiblingElement("lom:orComposite"))
        ++entries;
    EXPECT_EQ(1, entries);
    boost::shared_ptr<TiXmlDocument> empty(new TiXmlDocument);
    CGalleryItemFileHelper::UpdateMetadataRequirements(empty, true);
    EXPECT_EQ(nullptr, empty->RootElement());

    // Entries of a later requirement are found there; new ones go to the first.
    auto entry = [](const char* type, const char* name) {
        return std::string("<lom:orComposite><lom:type><lom:source>LOMv1.0</lom:source><lom:value>") + type +
               "</lom:value></lom:type><lom:name><lom:source>LOMv1.0</lom:source><lom:value>" + name +
               "</lom:value></lom:name><lom:minimumVersion>old</lom:minimumVersion></lom:orComposite>";
    };
    boost::shared_ptr<TiXmlDocument> two(new TiXmlDocument);
    two->Parse(("<lom:lom><lom:technical><lom:requirement/><lom:requirement>" + entry("x-korvix-quillon", core) +
                entry("browser", "x-korvix-quillon") + "</lom:requirement></lom:technical></lom:lom>")
                   .c_str());
    TiXmlElement* first = two->RootElement()->FirstChildElement("lom:technical")->FirstChildElement("lom:requirement");
    TiXmlElement* second = first->NextSiblingElement("lom:requirement");
    CGalleryItemFileHelper::UpdateMetadataRequirements(two, false);
    EXPECT_EQ(nullptr, first->FirstChildElement());
    ASSERT_NE(nullptr, second->FirstChildElement("lom:orComposite"));
    EXPECT_EQ(nullptr, second->FirstChildElement("lom:orComposite")->NextSiblingElement());
    EXPECT_STREQ("ms-windows:9.5;macos:9.5;unix:9.5",
                 second->FirstChildElement("lom:orComposite")->FirstChildElement("lom:minimumVersion")->GetText());
    CGalleryItemFileHelper::UpdateMetadataRequirements(two, true);
    requirement = first;
    EXPECT_EQ("ms-windows:2.0;macos:2.0;unix:2.0", minimum("x-korvix-quillon", core));
    ASSERT_NE(nullptr, first->FirstChildElement("lom:orComposite"));
    EXPECT_EQ(nullptr, second->FirstChildElement("lom:orComposite")->NextSiblingElement());
}

// A flash annotation that gives no flash face fails the save: no package, no folder left.
TEST_F(GalleryItem, FlashWithoutItsFaceFailsTheSave)
{
    TestAnnotationRef flash(ANNOTATION_FLASH);
    flash->put_RawPosition(0, 0, 20, 20);
    const std::string package = Out("flash.galleryitem");
    EXPECT_EQ(E_FAIL, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(flash.a, Path(package)));
    EXPECT_FALSE(Path(package).FileExists());
    ExpectTempFolderUnchanged();
}

// The movie's whole folder is packed; only its files with a dot in the name are listed.
TEST_F(GalleryItem, MovieFoldersArePackedWholeAndTheirDottedFilesListed)
{
    const std::string movie = Out("movie");
    mkdir(movie.c_str(), 0700);
    mkdir((movie + "/sub").c_str(), 0700);
    std::ofstream(movie + "/m.swf") << "swf";
    std::ofstream(movie + "/sub/x.txt") << "x";
    std::ofstream(movie + "/README") << "r";
    const struct {
        ANNOTATION_TYPE type;
        const char* folder;
        const char* resource;
    } cases[] = {{ANNOTATION_FLASH, "flash/movie/", "flash"}, {ANNOTATION_VIDEO, "movie/", "videos"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource);
        CMovie* a = new CMovie(c.type, movie + "/m.swf");
        const std::string package = Out(std::string(c.resource) + ".galleryitem");
        EXPECT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(a, Path(package)));
        a->Release();
        const std::string dir = c.folder;
        EXPECT_EQ((std::set<std::string>{"imsmanifest.xml", "metadata.xml", "page0.svg", "preview.png", dir + "m.swf",
                                         dir + "sub/x.txt", dir + "README"}),
                  Members(package));
        const std::string manifest = Slurp(Unpacked(package) + "/imsmanifest.xml");
        EXPECT_TRUE(Contains(manifest, std::string("<resource identifier=\"") + c.resource + "\"><file href=\"" + dir +
                                           "m.swf\"/><file href=\"" + dir + "sub/x.txt\"/></resource>"))
            << manifest;
        ExpectTempFolderUnchanged();
    }
}

// The attachment is packed under "attachments"; the annotation's own metadata is kept, its format
// made the annotation's.
TEST_F(GalleryItem, AttachmentsAndTheAnnotationsOwnMetadataArePacked)
{
    const std::string attachment = Out("a&b.doc");
    std::ofstream(attachment) << "doc";
    CAttached* probe = new CAttached(attachment, "");
    const std::string format = CAtlStringA(CGalleryItemFileHelper::GetAnnotationFormat(probe)).GetString();
    probe->Release();
    const std::string head = "<?xml version=\"1.0\"?><lom:lom><lom:general>kept</lom:general><lom:technical><lom:format>";
    const std::string tail = "</lom:format></lom:technical></lom:lom>";
    const struct {
        const char* name;
        std::string metadata;
    } cases[] = {{"other format", head + "image/png" + tail}, {"same format", head + format + tail}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string metadata = Out("own-metadata.xml");
        std::ofstream(metadata) << c.metadata;
        CAttached* a = new CAttached(attachment, metadata);
        const std::string package = Out("attached.galleryitem");
        ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(a, Path(package)));
        a->Release();
        EXPECT_EQ(1u, Members(package).count("attachments/a&b.doc"));
        const std::string folder = Unpacked(package);
        EXPECT_EQ("doc", Slurp(folder + "/attachments/a&b.doc"));
        EXPECT_TRUE(Contains(Slurp(folder + "/imsmanifest.xml"),
                             "<resource identifier=\"attachments\"><file href=\"file://attachments/a&amp;b.doc\" "
                             "zentaquillon:description=\"a&amp;b.doc\"/></resource>"));
        EXPECT_EQ(head + format + tail, Slurp(folder + "/metadata.xml"));
        EXPECT_EQ(c.metadata, Slurp(metadata));
    }
    EXPECT_TRUE(Contains(format, ";x-korvix-quillon-link=shortcut")) << format;
    ExpectTempFolderUnchanged();
}

// The manager keeps a copy of the extracted sound; the extracted file goes, so that each
// extraction hands the manager the sound under its own name.
TEST_F(GalleryItem, SoundIsPackedAndExtractedThroughTheManager)
{
    const std::string sound = Out("ding.mp3");
    std::ofstream(sound) << "ID3 sound bytes";
    InkRef<CoAnnotationPen> pen;
    Points(pen.s, {{0, 0}, {20, 20}});
    pen->PutProperty(CStringProp(11, CAtlString(sound.c_str())));
    const std::string package = Out("sound.galleryitem");
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(pen.s, Path(package)));
    EXPECT_EQ(1u, Members(package).count("sounds/ding.mp3"));
    EXPECT_EQ(GALLERY_ITEM_SOUND, CGalleryItemFileHelper::GetGalleryItemType(
                                      L"application/x-korvix-galleryitem;x-original-type=audio/mp3;x-korvix-quillon-sound=yes"));

    const boost::shared_ptr<RecordingManager> manager(new RecordingManager);
    CAtlString name;
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractSoundFromFile(Path(package), name, nullptr));
    for (int extraction = 0; extraction < 2; ++extraction) {
        ASSERT_EQ(S_OK, CGalleryItemFileHelper::ExtractSoundFromFile(Path(package), name, manager));
        EXPECT_EQ("ID3 sound bytes", manager->added);
        EXPECT_EQ(CAtlString(L"stored-sound"), name) << "extraction " << extraction;
        ExpectTempFolderUnchanged();
    }
}

// The manager imports the package; its one annotation of the item's kind names the file.
TEST_F(GalleryItem, PictureFlashAndVideoComeBackThroughTheManager)
{
    const std::string media = Out("media");
    mkdir(media.c_str(), 0700);
    std::ofstream(media + "/a.png") << "png";
    const std::string base = "application/x-korvix-galleryitem;x-original-type=";
    const std::string picture = Out("picture.galleryitem"), flash = Out("flash.galleryitem"), video = Out("video.galleryitem");
    MakeZip(picture, {{"metadata.xml", Metadata((base + "image/png").c_str())}});
    MakeZip(flash, {{"metadata.xml", Metadata((base + "application/x-shockwave-flash").c_str())}});
    MakeZip(video, {{"metadata.xml", Metadata((base + "flv-application/octet-stream").c_str())}});
    typedef HRESULT (*Extract)(const CZentaFilePath&, CZentaFilePath&, ITempFileManager*);
    const Extract image = CGalleryItemFileHelper::ExtractImageFromFile, swf = CGalleryItemFileHelper::ExtractSWFFromFile,
                  flv = CGalleryItemFileHelper::ExtractFLVFromFile;
    MediaManager reader(media);
    const CComPtr<IAnnotation4Base> real =
        reader.Picture("<image x=\"0\" y=\"0\" width=\"4\" height=\"4\" xlink:href=\"images/a.png\"/>");
    ASSERT_TRUE(real);
    CStoredMedia stored(ANNOTATION_RASTERIMAGE, L"images/a.png"), missing(ANNOTATION_RASTERIMAGE, L"images/b.png"),
        unnamed(ANNOTATION_RASTERIMAGE, L""), pen(ANNOTATION_PEN, L"images/a.png"), movie(ANNOTATION_FLASH, L"images/a.png"),
        film(ANNOTATION_VIDEO, L"images/a.png");
    const struct {
        const char* name;
        Extract extract;
        std::string package;
        bool manager;
        std::vector<IAnnotation4Base*> imports;
        HRESULT result;
    } cases[] = {
        {"real picture", image, picture, true, {real}, S_OK},
        {"stored picture", image, picture, true, {&stored}, S_OK},
        {"flash", swf, flash, true, {&movie}, S_OK},
        {"video", flv, video, true, {&film}, S_OK},
        {"no manager", image, picture, false, {&stored}, E_INVALIDARG},
        {"picture from a flash item", image, flash, true, {&stored}, E_INVALIDARG},
        {"flash from a video item", swf, video, true, {&movie}, E_INVALIDARG},
        {"video from a picture item", flv, picture, true, {&film}, E_INVALIDARG},
        {"nothing imported", image, picture, true, {}, E_INVALIDARG},
        {"two imported", image, picture, true, {&stored, &stored}, E_INVALIDARG},
        {"another kind", image, picture, true, {&pen}, E_INVALIDARG},
        {"flash for a video", flv, video, true, {&movie}, E_INVALIDARG},
        {"no stored name", image, picture, true, {&unnamed}, E_NOTIMPL},
        {"stored file missing", image, picture, true, {&missing}, E_INVALIDARG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaManager manager(media);
        manager.imports = c.imports;
        CZentaFilePath out;
        EXPECT_EQ(c.result, c.extract(Path(c.package), out, c.manager ? &manager : nullptr));
        if (c.result == S_OK) {
            EXPECT_EQ(std::string(media + "/a.png"), out.GetFilePathStringA().GetString());
            EXPECT_EQ(std::vector<std::string>{c.package}, manager.imported);
        }
    }
}

TEST_F(GalleryItem, FormatsFollowSoundAndLinkKind)
{
    const std::string base = "application/x-korvix-galleryitem;x-original-type=";
    const struct {
        ANNOTATION_TYPE type;
        const wchar_t* link;
        const wchar_t* sound;
        std::string format;
    } cases[] = {
        {ANNOTATION_SHAPE, L"", L"", base + "image/xml+svg"},
        {ANNOTATION_SHAPE, L"nextPage();", L"", base + "image/xml+svg;x-korvix-quillon-link=page"},
        {ANNOTATION_SHAPE, L"page://4", L"", base + "image/xml+svg;x-korvix-quillon-link=page"},
        {ANNOTATION_SHAPE, L"file:///home/a.doc", L"", base + "image/xml+svg;x-korvix-quillon-link=shortcut"},
        {ANNOTATION_SHAPE, L"http://example.org/", L"", base + "image/xml+svg;x-korvix-quillon-link=web"},
        {ANNOTATION_RASTERIMAGE, L"", L"/s/a.mp3", base + "audio/mp3;x-korvix-quillon-sound=yes"},
        {ANNOTATION_TEXT, L"", L"", base + "image/xml+svg;x-korvix-quillon-text=yes"},
        {ANNOTATION_TABLE, L"", L"", base + "image/xml+svg;x-korvix-quillon-table=yes"},
    };
    for (const auto& c : cases) {
        TestAnnotationRef a(c.type);
        a->PutProperty(CStringProp(8, c.link));
        a->PutProperty(CStringProp(11, c.sound));
        EXPECT_EQ(c.format, std::string(CAtlStringA(CGalleryItemFileHelper::GetAnnotationFormat(a.a)).GetString()));
    }
    const struct {
        ANNOTATION_TYPE type;
        const char* original;
    } movies[] = {{ANNOTATION_FLASH, "application/x-shockwave-flash"}, {ANNOTATION_VIDEO, "flv-application/octet-stream"}};
    for (const auto& m : movies) {
        const CComPtr<IAnnotation4Base> movie = CreateAnnotationObject(m.type, nullptr);
        ASSERT_TRUE(movie);
        EXPECT_EQ(base + m.original, std::string(CAtlStringA(CGalleryItemFileHelper::GetAnnotationFormat(movie)).GetString()));
    }
    CGalleryPicture* gif = new CGalleryPicture(L"/x/a.gif", 4);
    EXPECT_EQ(base + "image/gif;x-korvix-quillon-animation=yes",
              std::string(CAtlStringA(CGalleryItemFileHelper::GetAnnotationFormat(gif)).GetString()));
    gif->Release();
}

TEST_F(GalleryItem, ItemTypesOfFormatStringsAndPackages)
{
    const std::string base = "application/x-korvix-galleryitem";
    const struct {
        std::string format;
        GalleryItemType asString;
    } cases[] = {
        {"image/png", GALLERY_ITEM_NONE},
        {base + ";x-original-type=image/xml+svg;x-korvix-quillon-page=template", GALLERY_ITEM_TEMPLATE},
        {base + ";x-original-type=image/xml+svg;x-korvix-quillon-page=background", GALLERY_ITEM_BACKGROUND},
        {base + ";x-original-type=image/xml+svg;x-korvix-quillon-page=theme", GALLERY_ITEM_THEME},
        {base + ";x-original-type=image/xml+svg;x-korvix-quillon-text=yes", GALLERY_ITEM_TEXT},
        {INK_FORMAT, GALLERY_ITEM_INK},
        {base + ";x-original-type=image/xml+svg", GALLERY_ITEM_PICTURE},
        {base + ";x-original-type=image/png;x-korvix-quillon-table=yes", GALLERY_ITEM_PICTURE},
        {base + ";x-original-type=application/x-shockwave-flash", GALLERY_ITEM_FLASH},
        {base + ";x-original-type=flv-application/octet-stream", GALLERY_ITEM_VIDEO},
        {base + ";x-origi", GALLERY_ITEM_NONE},
        {"application/x-shockwave-flash;" + base, GALLERY_ITEM_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.asString, CGalleryItemFileHelper::GetGalleryItemType(CAtlString(c.format.c_str()).GetString())) << c.format;

    const std::string table = Out("table.galleryitem");
    MakeZip(table, {{"metadata.xml", Metadata((base + ";x-original-type=image/png;x-korvix-quillon-table=yes").c_str())}});
    EXPECT_EQ(GALLERY_ITEM_TABLE, CGalleryItemFileHelper::GetGalleryItemType(Path(table)));
    EXPECT_EQ(GALLERY_ITEM_NONE, CGalleryItemFileHelper::GetGalleryItemType(Path(Out("missing.galleryitem"))));
}

TEST_F(GalleryItem, MetadataTextsAreNeverEmptyAndEscaped)
{
    const std::string plain = Out("plain.xml");
    const CAtlArray<CAtlString> none;
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::WriteMetadataXml(Path(plain), L"", L"", L"", L"", none));
    const std::string text = Slurp(plain);
    EXPECT_TRUE(WellFormed(plain));
    const std::string bom = "<lom:string language=\"en\">\xEF\xBB\xBF</lom:string>";
    EXPECT_TRUE(Contains(text, "<lom:title>" + bom + "</lom:title>"));
    EXPECT_TRUE(Contains(text, "</lom:description><lom:keyword>" + bom + "</lom:keyword></lom:general>"));
    const size_t at = text.find("<zentagallery:creationdatetime>") + 31;
    const std::string created = text.substr(at, text.find('<', at) - at);
    EXPECT_EQ(19u, created.size());
    EXPECT_TRUE(Contains(text, "<lom:version><lom:string language=\"en\">" + created + "</lom:string></lom:version>"));
    EXPECT_TRUE(Contains(text, "<lom:entry>http://www.korvix.com/randomid?id="));

    const std::string marked = Out("marked.xml");
    CAtlArray<CAtlString> keywords;
    keywords.Add(L"k&1");
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::WriteMetadataXml(Path(marked), L"f", L"a<b&c", L"", L"2<&", keywords));
    const std::string escaped = Slurp(marked);
    EXPECT_TRUE(Contains(escaped, ">a&lt;b&amp;c</lom:string></lom:title>"));
    EXPECT_TRUE(Contains(escaped, ">k&amp;1</lom:string></lom:keyword></lom:general>"));
    EXPECT_TRUE(Contains(escaped, ">2&lt;&amp;</lom:string></lom:version>"));
    EXPECT_TRUE(WellFormed(marked));
}

// The first failing element write ends the document with its result.
TEST_F(GalleryItem, MetadataStopsAtTheFirstFailingElement)
{
    const CAtlArray<CAtlString> none;
    for (const char* failing : {"lom:lom", "lom:technical", "lom:version"}) {
        SCOPED_TRACE(failing);
        FailingWriter* writer = new FailingWriter(failing);
        CComPtr<IZENTAXMLWriter> held(writer);
        EXPECT_EQ(E_FAIL, CGalleryItemFileHelper::WriteMetadataXml(held, L"f", L"t", L"d", L"1.0", none));
        EXPECT_TRUE(writer->failed);
        EXPECT_FALSE(writer->writtenAfter) << writer->get_output().GetString();
    }
}

// The client's version, once set, names the manifest's file source right after its version.
TEST_F(GalleryItem, ManifestNamesTheClientVersionWhenSet)
{
    CAtlArray<CZentaFilePath> pages;
    pages.Add(Path(Out("page0.svg")));
    const CAtlArray<CZentaFilePath> none;
    const CAtlArray<CAtlString> noTexts;
    const CAtlMap<CAtlString, CAtlString> noThemes;
    const CGalleryPageGroups noGroups;
    auto manifest = [&] {
        const std::string file = Out("imsmanifest.xml");
        EXPECT_TRUE(CGalleryItemFileHelper::WriteManifestXml(Path(file), pages, none, none, noTexts, noTexts, none, none,
                                                             none, none, noThemes, noThemes, noTexts, noTexts, noGroups));
        return Slurp(file);
    };
    EXPECT_TRUE(Contains(manifest(), "version=\"2006-01\" xmlns=\""));
    CGalleryItemFileHelper::SetClientSoftwareVersionInfo("9.5 \"beta\"");
    const std::string named = manifest();
    CGalleryItemFileHelper::SetClientSoftwareVersionInfo("");
    EXPECT_TRUE(Contains(named, "version=\"2006-01\" zentaquillon:filesource=\"9.5 &quot;beta&quot;\" xmlns=\"")) << named;
}

TEST_F(GalleryItem, ManifestGroupsThemesAndReadingBack)
{
    const std::string root = Out("pkg");
    const CAtlArray<CZentaFilePath> none;
    CAtlArray<CZentaFilePath> pages;
    pages.Add(Path(root + "/page0.svg"));
    pages.Add(Path(root + "/page1.svg"));
    CAtlArray<CAtlString> hrefs, descriptions, noIds;
    hrefs.Add(L"file://attachments/a b.doc");
    descriptions.Add(L"a \"b\"");
    CAtlMap<CAtlString, CAtlString> noThemes;
    const CGalleryPageGroups noGroups;

    const std::string bare = Out("bare.xml");
    ASSERT_TRUE(CGalleryItemFileHelper::WriteManifestXml(Path(bare), pages, none, none, hrefs, descriptions, none, none,
                                                         none, none, noThemes, noThemes, noIds, noIds, noGroups));
    EXPECT_TRUE(WellFormed(bare));
    EXPECT_TRUE(Contains(Slurp(bare), "<organizations><organization id=\"pagegroups\"/></organizations><resources><resource identifier=\"pages\" href=\"page0.svg\""));

    CAtlArray<CAtlString> ids, titles;
    ids.Add(L"g1");
    ids.Add(L"g2");
    titles.Add(L"One & two");
    titles.Add(L"Empty");
    CGalleryPageGroups groups;
    groups.Add(boost::shared_ptr<CAtlArray<CZentaFilePath>>(new CAtlArray<CZentaFilePath>));
    groups[0]->Add(Path(root + "/page1.svg"));
    groups.Add(boost::shared_ptr<CAtlArray<CZentaFilePath>>(new CAtlArray<CZentaFilePath>));
    CAtlMap<CAtlString, CAtlString> groupThemes, pageThemes;
    groupThemes[L"g1"] = L"Blue";
    groupThemes[L"All Group"] = L"blue";
    pageThemes[L"page1.svg"] = L"Blue";
    const std::string full = Out("full.xml");
    ASSERT_TRUE(CGalleryItemFileHelper::WriteManifestXml(Path(full), pages, none, none, hrefs, descriptions, none, none,
                                                         none, none, groupThemes, pageThemes, ids, titles, groups));
    EXPECT_TRUE(WellFormed(full));
    const std::string text = Slurp(full);
    EXPECT_TRUE(Contains(text, "<item id=\"g1\" identifierref=\"g1_pages\"><title>One &amp; two</title></item>"));
    EXPECT_TRUE(Contains(text, "<resource identifier=\"g2_pages\" href=\"\" type=\"webcontent\" adlcp:scormType=\"asset\"/>"));
    EXPECT_TRUE(Contains(text, "<file href=\"page1.svg\" zentaquillon:theme=\"Blue\"/><dependency identifierref=\"Blue\"/>"));
    EXPECT_TRUE(Contains(text, "href=\"file://attachments/a b.doc\" zentaquillon:description=\"a &quot;b&quot;\""));
    size_t themes = 0;
    for (size_t at = text.find("theme.galleryitem\" type"); at != std::string::npos; at = text.find("theme.galleryitem\" type", at + 1))
        ++themes;
    EXPECT_EQ(1u, themes);

    CAtlArray<CAtlString> readPages, readHrefs, readDescriptions, readTitles, dependencies;
    CGalleryPageGroupNames readGroups;
    CAtlMap<CAtlString, CAtlString> readThemes;
    ASSERT_TRUE(CGalleryItemFileHelper::ParseManifestXml(Path(full), readPages, readHrefs, readDescriptions, readTitles,
                                                         readGroups, dependencies, readThemes));
    ASSERT_EQ(2u, readPages.GetCount());
    EXPECT_EQ(CAtlString(L"page1.svg"), readPages[1]);
    ASSERT_EQ(2u, readTitles.GetCount());
    EXPECT_EQ(CAtlString(L"One & two"), readTitles[0]);
    ASSERT_EQ(2u, readGroups.GetCount());
    EXPECT_EQ(1u, readGroups[0]->GetCount());
    EXPECT_EQ(0u, readGroups[1]->GetCount());
    ASSERT_EQ(1u, readHrefs.GetCount());
    EXPECT_EQ(CAtlString(L"a \"b\""), readDescriptions[0]);
    CAtlString theme;
    EXPECT_TRUE(readThemes.Lookup(L"page1.svg", theme));
    ASSERT_EQ(3u, dependencies.GetCount());
    EXPECT_EQ(CAtlString(L"Blue"), dependencies[0]);
    EXPECT_EQ(CAtlString(), dependencies[1]);
    EXPECT_EQ(CAtlString(L"blue"), dependencies[2]);
    EXPECT_FALSE(CGalleryItemFileHelper::ParseManifestXml(Path(Out("missing.xml")), readPages, readHrefs, readDescriptions,
                                                          readTitles, readGroups, dependencies, readThemes));
}

TEST_F(GalleryItem, PageSizeAndPreviewFittedToThePage)
{
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
    QImage preview(128, 96, QImage::Format_ARGB32);
    preview.fill(Qt::blue);
    const std::string png = Out("p.png");
    preview.save(QString::fromStdString(png));
    const struct {
        std::string page;
        CSize size;
    } cases[] = {
        {header + "<svg width=\"800\" height=\"600\">", CSize(800, 600)},
        {header + "<svg width='800' height='600'>", CSize(0, 0)},
        {header + "<svg width = \"640\">", CSize(640, 0)},
        {"<svg width=\"800\" height=\"600\">", CSize(0, 0)},
        {header + std::string(990, ' ') + "<svg width=\"800\" height=\"600\">", CSize(0, 0)},
    };
    for (const auto& c : cases) {
        const std::string package = Out("size.galleryitem");
        MakeZip(package, {{"page0.svg", c.page}, {"preview.png", Slurp(png)}});
        CSize size(-1, -1);
        EXPECT_TRUE(CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(Path(package), size));
        EXPECT_EQ(c.size, size) << c.page;
    }
    const std::string package = Out("fit.galleryitem");
    MakeZip(package, {{"page0.svg", cases[0].page}, {"PREVIEW.PNG", Slurp(png)}});
    const SDImagePtr fitted = CGalleryItemFileHelper::GetPreviewImageFromGalleryItemFile(Path(package), true, 0.5f);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(413u, fitted->GetWidth());
    EXPECT_EQ(313u, fitted->GetHeight());
    const SDImagePtr plain = CGalleryItemFileHelper::GetPreviewImageFromGalleryItemFile(Path(package), false, 0.5f);
    ASSERT_TRUE(plain);
    EXPECT_EQ(128u, plain->GetWidth());
}

// A text item gives back its text, plain and as HTML with its fonts.
TEST_F(GalleryItem, TextSavesAndComesBackPlainAndWithItsFonts)
{
    const CComPtr<IAnnotation4Base> text = CTextHelper::CreateTextAnnotationFromRTF(
        L"<p align='center'><span style='font-family:Liberation Sans; font-size:12pt'><b>Bold</b> text</span></p>", 300,
        nullptr);
    ASSERT_TRUE(text);
    CTextPropertiesPtr model;
    text->GetProperty(&model);
    const std::unique_ptr<CTextProperties> held(model.m_model);
    ASSERT_TRUE(held);
    const std::string package = Out("text.galleryitem");
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::SaveAnnotationToGalleryItemFile(text, Path(package)));
    EXPECT_EQ(GALLERY_ITEM_TEXT, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));

    CAtlString plain, html;
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::ExtractTextFromFile(Path(package), plain));
    EXPECT_STREQ(L"Bold text", plain.GetString());
    ASSERT_EQ(S_OK, CGalleryItemFileHelper::ExtractFontFromFile(Path(package), html));
    EXPECT_STREQ(held->GetHTMLText().GetString(), html.GetString());
    EXPECT_TRUE(Contains(CAtlStringA(html).GetString(), "<b>Bold</b>")) << CAtlStringA(html).GetString();
    ExpectTempFolderUnchanged();
}

TEST_F(GalleryItem, ExtractionsRefuseTheWrongItemOrContent)
{
    const std::string polyline = "<polyline points=\"0,0 10,10 \" stroke=\"#000000\" stroke-width=\"2\"/>";
    const std::string text = "application/x-korvix-galleryitem;x-original-type=image/xml+svg;x-korvix-quillon-text=yes";
    const std::string page = "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\">" + polyline + polyline + "</svg>";
    const std::string ink = Out("two.galleryitem");
    MakeZip(ink, {{"metadata.xml", Metadata(INK_FORMAT)}, {"page0.svg", page}});
    CAnnotationArray read;
    EXPECT_EQ(S_OK, CGalleryItemFileHelper::ExtractInkFromFile(Path(ink), read));
    EXPECT_EQ(2u, read.GetCount());
    CAtlString plain;
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractTextFromFile(Path(ink), plain));
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractFontFromFile(Path(ink), plain));

    const std::string twoTexts = Out("text.galleryitem");
    MakeZip(twoTexts, {{"metadata.xml", Metadata(text.c_str())}, {"page0.svg", page}});
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractTextFromFile(Path(twoTexts), plain));
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractFontFromFile(Path(twoTexts), plain));
    CAnnotationArray none;
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractInkFromFile(Path(twoTexts), none));
    EXPECT_EQ(0u, none.GetCount());
    // An ink item whose page also holds a shape: refused, with what was read left in the array.
    const std::string shaped = Out("shaped.galleryitem");
    MakeZip(shaped, {{"metadata.xml", Metadata(INK_FORMAT)},
                     {"page0.svg", "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\">" + polyline +
                                       "<rect x=\"1\" y=\"1\" width=\"5\" height=\"5\" stroke=\"#000000\"/></svg>"}});
    CAnnotationArray mixed;
    EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractInkFromFile(Path(shaped), mixed));
    ASSERT_EQ(2u, mixed.GetCount());
    EXPECT_EQ(ANNOTATION_SHAPE, mixed[1]->GetAnnotationType());
}

TEST_F(GalleryItem, LocalFileReferencesOfAPageAreDropped)
{
    const struct {
        const char* href;
        bool kept;
    } cases[] = {
        {"images/a.png", true},
        {"data:;base64,AAAA", true},
        {"http://example.org/a.png", true},
        {"file://attachments/a.doc", true},
        {"/etc/passwd", false},
        {"../../secret.png", false},
        {"images/../../secret.png", false},
        {"images\\..\\..\\secret.png", false},
        {"file:///etc/passwd", false},
        {"file://attachments/../../x", false},
        {"C:\\secret.png", false},
    };
    for (const auto& c : cases) {
        TiXmlDocument doc;
        doc.Parse((std::string("<svg><g><image xlink:href=\"") + c.href + "\" href=\"" + c.href + "\" width=\"4\"/></g></svg>").c_str());
        CGalleryItemFileHelper::DropLocalFileReferences(doc.RootElement());
        const TiXmlElement* image = doc.RootElement()->FirstChildElement()->FirstChildElement();
        EXPECT_EQ(c.kept, image->Attribute("xlink:href") != nullptr) << c.href;
        EXPECT_EQ(c.kept, image->Attribute("href") != nullptr) << c.href;
        EXPECT_NE(nullptr, image->Attribute("width"));
    }
}

// A page or manifest nested far deeper than any document is refused, not parsed.
TEST_F(GalleryItem, DeeplyNestedPageOrManifestIsRefused)
{
    std::string plain, hiddenInComments, hiddenInData;
    for (int i = 0; i < 200000; ++i)
        plain += "<g>";
    // End tags hidden in comments and CDATA close nothing.
    for (int i = 0; i < 50000; ++i) {
        hiddenInComments += "<g><!--</g>-->";
        hiddenInData += "<g><![CDATA[</g>]]>";
    }
    int form = 0;
    for (const std::string& deep : {plain, hiddenInComments, hiddenInData}) {
        SCOPED_TRACE(form);
        const std::string folder = Out("deep" + std::to_string(form));
        mkdir(folder.c_str(), 0700);
        std::ofstream(folder + "/metadata.xml") << Metadata(INK_FORMAT);
        std::ofstream(folder + "/page0.svg") << "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\">" + deep + "</svg>";
        const std::string manifest = folder + "/imsmanifest.xml";
        std::ofstream(manifest) << "<?xml version=\"1.0\"?><manifest><resources>" + deep + "</resources></manifest>";
        const std::string package = Out("deep" + std::to_string(form++) + ".galleryitem");
        ASSERT_TRUE(CZipHelper::ZipFolderToFile(CZentaDirectoryPath(CAtlString(folder.c_str())), Path(package)));

        CAnnotationArray read;
        EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::ExtractInkFromFile(Path(package), read));
        EXPECT_EQ(0u, read.GetCount());
        const boost::shared_ptr<TiXmlDocument> doc(new TiXmlDocument);
        EXPECT_EQ(E_INVALIDARG, CGalleryItemFileHelper::GetDocumentForInternalXMLFile(Path(package), L"page0.svg", doc));
        CAtlArray<CAtlString> pages, hrefs, descriptions, titles, dependencies;
        CGalleryPageGroupNames groups;
        CAtlMap<CAtlString, CAtlString> themes;
        EXPECT_FALSE(CGalleryItemFileHelper::ParseManifestXml(Path(manifest), pages, hrefs, descriptions, titles,
                                                              groups, dependencies, themes));
    }
}

// Hostile packages: refused or read without the hostile part; nothing written outside, no crash.
TEST_F(GalleryItem, HostilePackagesAreRefusedOrReadWithoutTheirHostilePart)
{
    const std::string outside = Out("outside");
    mkdir(outside.c_str(), 0700);
    std::ofstream(outside + "/secret.png") << "secret";
    const std::string page = "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\"><polyline points=\"0,0 10,10 \"/></svg>";
    const std::string hostilePage = "<?xml version=\"1.0\"?><svg width=\"10\" height=\"10\"><image xlink:href=\"" +
                                    outside + "/secret.png\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
                                    "<image cachedfile=\"" + outside + "/secret.png\" x=\"0\" y=\"0\" width=\"4\" height=\"4\"/>"
                                    "<polyline points=\"0,0 10,10 \"/></svg>";
    const std::string metadata = Metadata(INK_FORMAT);
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(Qt::green);
    small.save(QString::fromStdString(Out("small.png")));
    const std::string png = Slurp(Out("small.png"));
    const std::string escape = "../" + std::string(outside.substr(m_out.size() + 1)) + "/escaped";
    enum Damage { NONE, SIZE, CRC };
    const struct {
        const char* name;
        std::vector<std::pair<std::string, std::string>> members;
        const char* damaged;
        Damage damage;
        GalleryItemType type;
        bool preview;
    } cases[] = {
        {"dot-dot members", {{"metadata.xml", metadata}, {"page0.svg", page}, {"../" + escape + ".png", png}, {"sounds/../../" + escape + ".mp3", "x"}}, "", NONE, GALLERY_ITEM_INK, false},
        {"absolute member", {{"metadata.xml", metadata}, {outside + "/abs.png", png}, {"page0.svg", page}}, "", NONE, GALLERY_ITEM_INK, false},
        {"symlink preview and sound", {{"metadata.xml", metadata}, {"link:preview.png", outside + "/secret.png"}, {"link:sounds/s.mp3", outside + "/secret.png"}}, "", NONE, GALLERY_ITEM_INK, false},
        {"oversize metadata", {{"metadata.xml", metadata}, {"page0.svg", page}}, "metadata.xml", SIZE, GALLERY_ITEM_NONE, false},
        {"oversize preview", {{"metadata.xml", metadata}, {"preview.png", png}}, "preview.png", SIZE, GALLERY_ITEM_INK, false},
        {"bad crc metadata", {{"metadata.xml", metadata}, {"page0.svg", page}}, "metadata.xml", CRC, GALLERY_ITEM_NONE, false},
        {"bad crc preview", {{"metadata.xml", metadata}, {"preview.png", png}}, "preview.png", CRC, GALLERY_ITEM_INK, false},
        {"page naming an outside file", {{"metadata.xml", metadata}, {"page0.svg", hostilePage}, {"preview.png", png}}, "", NONE, GALLERY_ITEM_INK, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string package = Out("hostile.galleryitem");
        MakeZip(package, c.members);
        if (c.damage != NONE)
            Corrupt(package, c.damaged, c.damage == SIZE);

        EXPECT_EQ(c.type, CGalleryItemFileHelper::GetGalleryItemType(Path(package)));
        EXPECT_EQ(c.preview, bool(CGalleryItemFileHelper::GetPreviewImageFromGalleryItemFile(Path(package), true, 1)));
        CAnnotationArray read;
        const HRESULT ink = CGalleryItemFileHelper::ExtractInkFromFile(Path(package), read);
        // A picture read from the page (without the file it names) makes the item no ink.
        for (unsigned i = 0; i < read.GetCount(); ++i) {
            if (read[i]->GetAnnotationType() != ANNOTATION_PEN)
                EXPECT_EQ(E_INVALIDARG, ink) << read[i]->GetAnnotationType();
            CStringProp file(38);
            if (read[i]->GetProperty(&file) == S_OK)
                EXPECT_NE("secret", Slurp(CAtlStringA(file.m_value).GetString()));
        }
        CAtlString name;
        const boost::shared_ptr<RecordingManager> manager(new RecordingManager);
        CGalleryItemFileHelper::ExtractSoundFromFile(Path(package), name, manager);
        EXPECT_NE("secret", manager->added);
        CSize size;
        CGalleryItemFileHelper::GetDisplaySizeOfPreviewImage(Path(package), size);

        EXPECT_EQ((std::set<std::string>{"secret.png"}), Entries(outside));
        EXPECT_EQ("secret", Slurp(outside + "/secret.png"));
        std::set<std::string> now = Entries(m_temp);
        for (const std::string& entry : m_before)
            now.erase(entry);
        // Only the extraction's own temporary files: a preview picture and a sound, never a
        // member's name.
        for (const std::string& entry : now)
            EXPECT_TRUE(entry.rfind("qlkdroppreviewimage", 0) == 0 || entry.rfind("hostile", 0) == 0) << entry;
        for (const std::string& entry : now)
            unlink((m_temp + "/" + entry).c_str());
        unlink(package.c_str());
    }
}

}  // namespace gallery_item_test
