#pragma once
// The base of every markup model: the persistence hooks, shared ownership and the element
// factory that turns an XML element (or the text of one) into the model of its kind.
// GUI thread only.

#include <boost/enable_shared_from_this.hpp>
#include <boost/shared_ptr.hpp>
#include <tinyxml.h>

#include <vector>

#include "CAtlString.h"
#include "CAtlStringA.h"
#include "SDHandles.h"  // NULL_BYTEPtr, the empty byte-buffer pointer
#include "TiXmlHelper.h"
#include "WinDefs.h"

class ZmlObjectModel;
class ZmlWidgetModel;
class ZmlWindowModel;
class ZmlButtonModel;
class ZmlPanelModel;
class ZmlToolbarCustomizationDialogModel;

typedef boost::shared_ptr<ZmlObjectModel> ZmlObjectModelPtr;
typedef std::vector<ZmlObjectModelPtr> ZmlObjectModelList;
typedef boost::shared_ptr<ZmlObjectModelList> ZmlObjectModelListPtr;

// Empty pointers answered where a lookup finds nothing (one set for the whole library).
extern const boost::shared_ptr<ZmlObjectModel> NULL_ZmlObjectModelPtr;
extern const boost::shared_ptr<ZmlWidgetModel> NULL_ZmlWidgetModelPtr;
extern const boost::shared_ptr<ZmlWindowModel> NULL_ZmlWindowModelPtr;
extern const boost::shared_ptr<ZmlButtonModel> NULL_ZmlButtonModelPtr;
extern const boost::shared_ptr<ZmlPanelModel> NULL_ZmlPanelModelPtr;
extern const boost::shared_ptr<ZmlToolbarCustomizationDialogModel>
    NULL_ZmlToolbarCustomizationDialogModelPtr;

// The boolean spellings of the format.
using TiXmlHelper::FALSE_STRING;
using TiXmlHelper::TRUE_STRING;

class ZmlObjectModel : public boost::enable_shared_from_this<ZmlObjectModel> {
public:
    virtual ~ZmlObjectModel();

    // Loads attributes, then children (also after a failed attribute step); the success flag.
    virtual bool Initialize(const TiXmlElement* element);
    // A new element named GetXmlElementName() holding the attributes, then the children.
    virtual boost::shared_ptr<TiXmlElement> GetXmlElement();
    // The element of GetXmlElement() built in place as the last child of `parent`, without a
    // copy of its subtree; returns it (owned by the parent). It runs the hooks itself: a kind
    // changes what it writes through them, not by overriding GetXmlElement.
    TiXmlElement* AppendXmlElementTo(TiXmlNode& parent);
    // GetXmlElement() as XML text: what a drag-and-drop carries and CreateZmlObject reads.
    virtual CAtlStringA GetXmlElementString();

    // The hooks below are empty here. A load clears `ok` on failure and never sets it.
    virtual void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element);
    virtual void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok);
    virtual void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element);
    virtual void LoadChildrenFromXmlElement(const TiXmlElement* element, bool& ok);
    virtual CAtlStringA GetXmlElementName() = 0;

    // The model of the element's kind (names compared without case), initialised from it; the
    // load's success flag is dropped. An unknown name is reported on standard output and gives
    // an empty pointer.
    static boost::shared_ptr<ZmlObjectModel> CreateZmlObject(const TiXmlElement* element);
    // The model of the first element of the text; an empty pointer when it holds none.
    static boost::shared_ptr<ZmlObjectModel> CreateZmlObject(const CAtlStringA& xmlText);

protected:
    ZmlObjectModel() = default;
    ZmlObjectModel(const ZmlObjectModel&) = delete;
    ZmlObjectModel& operator=(const ZmlObjectModel&) = delete;
};

// One row of the element factory: an element name and the maker of a default model.
struct ZmlFactoryRow {
    const char* name;
    boost::shared_ptr<ZmlObjectModel> (*make)();

    template <class Model>
    static ZmlFactoryRow Of()
    {
        return {Model::ELEMENT_NAME, []() -> boost::shared_ptr<ZmlObjectModel> {
                    return boost::shared_ptr<ZmlObjectModel>(new Model());
                }};
    }
};

// The factory's rows in matching order; the first name equal without case wins.
const std::vector<ZmlFactoryRow>& ZmlFactoryRows();
