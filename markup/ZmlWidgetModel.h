#pragma once
// The base of every visible markup element: id, label, geometry, stacking, opacity,
// visibility, enabled state, style name, run-time flags and triggers, with two change
// delegates that the views follow.
//
// A notifying setter compares first (strings exactly, floats as floats so a NaN always
// differs) and does nothing for an equal value; otherwise it stores the value and emits the
// property-change signal before it returns. A model no shared pointer holds yet (one under
// construction, say) stores the value and notifies nobody. GUI thread only.

#include "ZmlDelegate.h"
#include "ZmlObjectModel.h"
#include "ZmlTrigger.h"
#include "ZmlWidgetChange.h"
#include "ZmlWidgetProperty.h"
#include "ZmlWidgetStyle.h"

class ZmlWidgetModel;
typedef boost::shared_ptr<ZmlWidgetModel> ZmlWidgetModelPtr;
typedef std::vector<ZmlWidgetModelPtr> ZmlWidgetModelList;
typedef boost::shared_ptr<ZmlWidgetModelList> ZmlWidgetModelListPtr;

class ZmlWidgetModel : public ZmlObjectModel {
public:
    static constexpr const char* ELEMENT_NAME = "Widget";
    static constexpr const char* ID_ATTR_NAME = "id";
    static constexpr const char* LABEL_ATTR_NAME = "label";
    static constexpr const char* X_ATTR_NAME = "fX";
    static constexpr const char* Y_ATTR_NAME = "fY";
    static constexpr const char* ZORDER_ATTR_NAME = "iZOrder";
    static constexpr const char* TRANSPARENCY_ATTR_NAME = "iTransparency";
    static constexpr const char* VISIBLE_ATTR_NAME = "bVisible";
    static constexpr const char* WIDTH_ATTR_NAME = "fWidth";
    static constexpr const char* HEIGHT_ATTR_NAME = "fHeight";
    static constexpr const char* STYLE_ATTR_NAME = "style";

    static constexpr const wchar_t* ID_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* LABEL_DEFAULT_VALUE = L"";
    static constexpr const wchar_t* STYLE_DEFAULT_VALUE = L"";
    static constexpr float X_DEFAULT_VALUE = 0.0f;
    static constexpr float Y_DEFAULT_VALUE = 0.0f;
    static constexpr unsigned int ZORDER_DEFAULT_VALUE = 0;
    static constexpr unsigned int TRANSPARENCY_DEFAULT_VALUE = 255;
    static constexpr bool VISIBLE_DEFAULT_VALUE = true;
    static constexpr bool ENABLED_DEFAULT_VALUE = true;
    static constexpr float WIDTH_DEFAULT_VALUE = 0.0f;
    static constexpr float HEIGHT_DEFAULT_VALUE = 0.0f;

    ZmlWidgetModel();
    ~ZmlWidgetModel() override;

    // The widget set, in order, through the virtual setters (the id's default: GetDefaultId()).
    void SaveAttributesToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    void LoadAttributesFromXmlElement(const TiXmlElement* element, bool& ok) override;
    // The triggers that are not private, in order. The widget reads no children.
    void SaveChildrenToXmlElement(const boost::shared_ptr<TiXmlElement>& element) override;
    CAtlStringA GetXmlElementName() override;

    // A new trigger (not private) with the three values, appended to the list.
    virtual boost::shared_ptr<ZmlTrigger> AddTrigger(TriggerType type, CAtlString target,
                                                     CAtlString command);
    virtual CAtlString GetId() const;
    virtual void SetId(const CAtlString& id);
    // Exact comparison, case included.
    virtual bool IsId(CAtlString id);
    virtual CAtlString GetLabel() const;
    virtual void SetLabel(const CAtlString& label);
    virtual float GetX() const;
    virtual void SetX(float x);
    virtual float GetY() const;
    virtual void SetY(float y);
    virtual unsigned int GetZOrder() const;
    virtual void SetZOrder(unsigned int zOrder);
    virtual unsigned int GetTransparency() const;
    // A value above 255 is stored as 255; the comparison uses the value as given.
    virtual void SetTransparency(unsigned int transparency);
    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible);
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool enabled);
    // The list itself: a trigger appended to it belongs to the widget.
    virtual ZmlTriggerListPtr Triggers();
    virtual void SetWidth(float width);
    virtual float GetWidth() const;
    virtual void SetHeight(float height);
    virtual float GetHeight() const;
    // SetWidth, SetHeight; each notifies on its own.
    virtual void SetSize(float width, float height);
    // SetX, SetY.
    virtual void SetPosition(float x, float y);
    // SetX, SetY, SetWidth, SetHeight.
    virtual void SetRect(float x, float y, float width, float height);
    virtual CAtlString GetStyle() const;
    virtual void SetStyle(const CAtlString& style);
    virtual ZmlPropChangeDelegate* GetZmlPropChangeDelegate();
    virtual ZmlWidgetChangeDelegate* GetZmlWidgetChangeDelegate();
    // The id a load assumes when "id" is absent and a save leaves out.
    virtual CAtlString GetDefaultId() const;

    // Run-time marks of the views; neither saved nor notified.
    unsigned long GetFlags(unsigned long mask) const;
    // The bits of mask take those of value.
    void SetFlags(unsigned long mask, unsigned long value);
    void RemoveFlags(unsigned long mask);

    // Writes the triggers that are not private as "Trigger" children, in order.
    void SaveTriggersToXmlElement(const boost::shared_ptr<TiXmlElement>& element);

protected:
    // The model as held by its shared owner; empty while no shared pointer holds it.
    boost::shared_ptr<ZmlWidgetModel> SharedWidget();
    // Emits the property-change signal (nobody hears it while no shared pointer holds us).
    void NotifyPropertyChanged(ZmlWidgetProperty property);
    // Emits the child-change signal likewise.
    void NotifyWidgetChanged(const boost::shared_ptr<ZmlWidgetModel>& child, unsigned int number,
                             ZmlWidgetChange change);
    // The notifying setter's pattern: false for an equal value; else stores and notifies.
    template <class T>
    bool SetAndNotify(T& field, const T& value, ZmlWidgetProperty property)
    {
        if (field == value)
            return false;
        field = value;
        NotifyPropertyChanged(property);
        return true;
    }

private:
    CAtlString m_id = ID_DEFAULT_VALUE;
    CAtlString m_label = LABEL_DEFAULT_VALUE;
    float m_x = X_DEFAULT_VALUE;
    float m_y = Y_DEFAULT_VALUE;
    unsigned int m_zOrder = ZORDER_DEFAULT_VALUE;
    unsigned int m_transparency = TRANSPARENCY_DEFAULT_VALUE;
    bool m_visible = VISIBLE_DEFAULT_VALUE;
    bool m_enabled = ENABLED_DEFAULT_VALUE;
    ZmlTriggerListPtr m_triggers;
    float m_width = WIDTH_DEFAULT_VALUE;
    float m_height = HEIGHT_DEFAULT_VALUE;
    CAtlString m_style = STYLE_DEFAULT_VALUE;
    unsigned int m_flags = 0;
    ZmlPropChangeDelegate m_propChangeDelegate;
    ZmlWidgetChangeDelegate m_widgetChangeDelegate;
};
