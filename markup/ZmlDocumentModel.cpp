#include "ZmlDocumentModel.h"

#include <boost/make_shared.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "PathHelpers.h"
#include "ZmlAttributeCodec.h"

namespace {

constexpr int kDocumentTempNameAttempts = 100;

const ZmlAttributeTable<ZmlDocumentModel>& DocumentAttributes()
{
    typedef ZmlDocumentModel D;
    typedef ZmlAttributeTable<D> Table;
    static const Table table = {
        Table::Required(D::VERSION_ATTR_NAME, &D::GetVersion, &D::SetVersion),
        // "info" is optional on load but always written.
        {D::INFO_ATTR_NAME,
         [](D& document, const TiXmlElement* element, bool&) {
             document.SetInfo(ZmlAttributeCodec::LoadString(element, D::INFO_ATTR_NAME, L""));
         },
         [](D& document, TiXmlElement* element) {
             ZmlAttributeCodec::SaveRequired(element, D::INFO_ATTR_NAME, document.GetInfo());
         }},
    };
    return table;
}

// The folder part of a path ("." for a bare name).
std::string DocumentFolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A new file beside `target`, created exclusively with mode 0666 less the umask; its name goes
// to `name`. -1 when none could be made.
int CreateDocumentFileBeside(const std::string& target, std::string& name)
{
    const std::string::size_type slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string folder = DocumentFolderOf(target);
    std::random_device seed;
    std::mt19937 random(seed());
    for (int attempt = 0; attempt < kDocumentTempNameAttempts; ++attempt) {
        name = folder + "/." + base + "." + std::to_string(random() % 1000000000u) + ".tmp";
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Prints the document into the stream; false when any write or the flush failed.
bool PrintDocumentToStream(TiXmlDocument& document, FILE* file)
{
    document.Print(file);
    return std::fflush(file) == 0 && !std::ferror(file) && fsync(fileno(file)) == 0;
}

}  // namespace

ZmlDocumentModel::ZmlDocumentModel() : m_objects(boost::make_shared<ZmlObjectModelList>()) {}

ZmlDocumentModel::~ZmlDocumentModel() = default;

void ZmlDocumentModel::SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    DocumentAttributes().Save(*this, element);
}

void ZmlDocumentModel::LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok)
{
    DocumentAttributes().Load(*this, element, ok);
}

void ZmlDocumentModel::SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element)
{
    if (!element)
        return;
    for (const ZmlObjectModelPtr& object : *m_objects) {
        if (object)
            object->AppendXmlElementTo(*element);
    }
}

void ZmlDocumentModel::LoadChildrenFromXmlElement(const TiXmlElement* element, bool&)
{
    m_objects->clear();
    if (!element)
        return;
    for (const TiXmlElement* child = element->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        Add(CreateZmlObject(child));
    }
}

CAtlStringA ZmlDocumentModel::GetXmlElementName()
{
    return ELEMENT_NAME;
}

bool ZmlDocumentModel::InitializeFromFile(const CZentaFilePath& path)
{
    const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    if (FAILED(TiXmlHelper::InitializeTiXmlDocumentFromFile(document, path)))
        return false;
    const TiXmlElement* root = document->FirstChildElement();
    if (!root)
        return false;
    return Initialize(root);
}

bool ZmlDocumentModel::SaveToFile(const CZentaFilePath& path)
{
    std::string target = MakeUTF8StringFromUnicodeString(path.GetFilePathString()).GetString();
    if (target.empty())
        return false;
    // Through a link the file it names is replaced, as writing into the link would.
    struct stat old {};
    const bool exists = lstat(target.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        char* resolved = realpath(target.c_str(), nullptr);
        if (!resolved)
            return false;
        target = resolved;
        std::free(resolved);
        if (stat(target.c_str(), &old) != 0)
            return false;
    }
    if (exists && !S_ISREG(old.st_mode))
        return false;
    // A file this process may not write stays as it is, although its folder would take a new one.
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        return false;

    std::string temp;
    const int fd = CreateDocumentFileBeside(target, temp);
    if (fd < 0)
        return false;
    FILE* file = fdopen(fd, "w");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool written = (!exists || fchmod(fd, old.st_mode & 07777) == 0) &&
                   PrintDocumentToStream(*GetXmlDocument(), file);
    written = std::fclose(file) == 0 && written;
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        unlink(temp.c_str());
        return false;
    }
    return true;
}

boost::shared_ptr<TiXmlDocument> ZmlDocumentModel::GetXmlDocument()
{
    const boost::shared_ptr<TiXmlDocument> document(new TiXmlDocument());
    document->InsertEndChild(TiXmlDeclaration("1.0", "UTF-8", ""));
    AppendXmlElementTo(*document);
    return document;
}

CAtlString ZmlDocumentModel::GetInfo() const
{
    return m_info;
}

CAtlString ZmlDocumentModel::GetVersion() const
{
    return m_version;
}

void ZmlDocumentModel::SetInfo(const CAtlString& info)
{
    m_info = info;
}

void ZmlDocumentModel::SetVersion(const CAtlString& version)
{
    m_version = version;
}

void ZmlDocumentModel::Add(const boost::shared_ptr<ZmlObjectModel>& object)
{
    if (object)
        m_objects->push_back(object);
}

void ZmlDocumentModel::Remove(const CAtlString& id)
{
    const ZmlWidgetModelPtr widget = GetWidgetWithId(id);
    if (!widget)
        return;
    for (auto entry = m_objects->begin(); entry != m_objects->end(); ++entry) {
        if (entry->get() == widget.get()) {
            m_objects->erase(entry);
            return;
        }
    }
}

ZmlObjectModelListPtr ZmlDocumentModel::Objects()
{
    return m_objects;
}

boost::shared_ptr<ZmlWidgetModel> ZmlDocumentModel::GetWidgetWithId(CAtlString id)
{
    for (const ZmlObjectModelPtr& object : *m_objects) {
        const ZmlWidgetModelPtr widget = boost::dynamic_pointer_cast<ZmlWidgetModel>(object);
        if (widget && widget->IsId(id))
            return widget;
    }
    return NULL_ZmlWidgetModelPtr;
}
