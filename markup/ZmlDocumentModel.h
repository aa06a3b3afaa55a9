#pragma once
// One markup document in memory: the root's "version" and "info" and the ordered top-level
// objects. Loads from and saves to a file; finds a top-level widget by id. GUI thread only.

#include <tinyxml.h>

#include "CZentaFilePath.h"
#include "ZmlWidgetModel.h"

class ZmlDocumentModel : public ZmlObjectModel {
public:
    static constexpr const char* ELEMENT_NAME = "ZMLDocument";
    static constexpr const char* VERSION_ATTR_NAME = "version";
    static constexpr const char* INFO_ATTR_NAME = "info";
    static constexpr const wchar_t* DEFAULT_VERSION = L"2.0";

    ZmlDocumentModel();
    ~ZmlDocumentModel() override;

    // "version" (required) and "info", both always written, in that order.
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // Each object's element in list order.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    // Empties the list, then appends the model of every child element the factory knows.
    void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok) override;
    CAtlStringA GetXmlElementName() override;

    // Loads the first element of the file, whatever its name. False, with the model unchanged,
    // when the file cannot be read or parsed or holds no element; else the load's result.
    virtual bool InitializeFromFile(const CZentaFilePath& path);
    // Writes a new file beside the target and renames it over the target, keeping the target's
    // mode. False, with the old file untouched, when anything fails or the target exists but
    // may not be written.
    virtual bool SaveToFile(const CZentaFilePath& path);
    // The declaration (version "1.0", encoding "UTF-8") and the root element.
    virtual boost::shared_ptr<TiXmlDocument> GetXmlDocument();
    virtual CAtlString GetInfo() const;
    virtual CAtlString GetVersion() const;
    virtual void SetInfo(const CAtlString& info);
    virtual void SetVersion(const CAtlString& version);
    // Appends; an empty pointer is ignored.
    virtual void Add(const boost::shared_ptr<ZmlObjectModel>& object);
    // Erases the first entry holding the top-level widget GetWidgetWithId(id) finds.
    virtual void Remove(const CAtlString& id);
    // The list itself, not a copy.
    virtual ZmlObjectModelListPtr Objects();

    // The first top-level widget whose id equals the id exactly; children are not searched.
    boost::shared_ptr<ZmlWidgetModel> GetWidgetWithId(CAtlString id);

private:
    CAtlString m_version = DEFAULT_VERSION;
    CAtlString m_info;
    ZmlObjectModelListPtr m_objects;
};

typedef boost::shared_ptr<ZmlDocumentModel> ZmlDocumentModelPtr;
