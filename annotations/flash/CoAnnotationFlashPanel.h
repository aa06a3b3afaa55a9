#pragma once
// A Flash panel (type 12): a Flash annotation whose movie is a panel of the response system. It
// keeps the panel's data (property 75, one XML element), state (property 76) and named variables,
// talks with the panel movie through short XML host messages, and reports votes and variable
// changes to the hosting application's callback. It draws nothing until the movie has asked for
// its initial state (gallery thumbnails excepted). GUI thread only; no locks.
#include <map>

#include "CoAnnotationFlash.h"
#include "Unknwn.h"

// The hosting application's receiver of a panel's votes and variable changes.
class IFlashPanelCallback {
public:
    virtual ~IFlashPanelCallback() = default;
    virtual void OnVoteCommand(long annotationId, const CAtlString& command) = 0;
    virtual void OnVariableChanged(long annotationId, const CAtlString& name, const CAtlString& oldValue,
                                   const CAtlString& newValue) = 0;
};

class IFlashPanel : public virtual IUnknown {
public:
    // Stores the callback (not owned); a non-null one gets the panel's full state sent to the movie.
    virtual void RegisterFlashPanelCallback(IFlashPanelCallback* callback) = 0;
    virtual void SetPanelVariable(const CAtlString& name, const CAtlString& value) = 0;
    // Empty when there is no such variable.
    virtual CAtlString GetPanelVariable(const CAtlString& name) = 0;
    virtual CAtlString GetPanelType() = 0;
    virtual CAtlString GetPanelState() = 0;
};

// Replaces the process-wide translation text sent to every panel movie ("<d/>" at start).
void SetFlashPanelTranslationXML(const CAtlString& xml);

class CoAnnotationFlashPanel : public CoAnnotationFlash, public IFlashPanel {
public:
    // manager may be null: the panel then loads with no movie.
    explicit CoAnnotationFlashPanel(ITempFileManager* manager);
    ~CoAnnotationFlashPanel() override;

    HRESULT QueryInterface(const _GUID& iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;

    ANNOTATION_TYPE GetAnnotationType() override { return ANNOTATION_FLASHPANEL; }
    bool AllowResize() override { return false; }
    // 75: the panel data, one well-formed XML element (else E_INVALIDARG); 76: the state.
    HRESULT PutProperty(const CAnnProp& property) override;
    HRESULT GetProperty(CAnnProp* property) override;
    HRESULT LoadFromXML(TiXmlElement* element) override;
    HRESULT SaveToXML(XSAVE mode, IZENTAXMLWriter* writer, long page) override;
    HRESULT DrawAnnotation(const SDGraphicsContextPtr& ctx, RectF clip, bool thumbnail, float scale) override;
    using CoAnnotationFlash::DrawAnnotation;
    void GoingOutOfScope() override;
    // The movie of the panel type, from the temp-file manager.
    HRESULT LoadFileDataXML(TiXmlElement* element) override;
    SDImagePtr GetGenericFlashBMP() override;
    // A message of the panel movie: a vote command or variables.
    void OnFlashMessageHandler(int id, CAtlString message) override;
    void addAnnotationFlashListeners() override;
    void removeAnnotationFlashListeners() override;

    // IFlashPanel
    void RegisterFlashPanelCallback(IFlashPanelCallback* callback) override;
    void SetPanelVariable(const CAtlString& name, const CAtlString& value) override;
    CAtlString GetPanelVariable(const CAtlString& name) override;
    CAtlString GetPanelType() override { return m_panelType; }
    CAtlString GetPanelState() override { return m_panelState; }

    bool IsInitialStateRequested() const { return m_initialStateRequested; }

private:
    static constexpr int kMessageListenerSlot = 12;

    void SendHostMessage(const CAtlString& text);
    void SendFullSet();
    void SendVariables(const std::map<CAtlString, CAtlString>& variables);
    void SendState();
    void SendData();
    void ReadVariables(TiXmlElement* element);
    void HandleVoteCommand(const CAtlString& command);
    long AnnotationIdentifier();
    void RemoveMessageListener();

    CAtlString m_panelData;
    CAtlString m_panelType;
    CAtlString m_panelState{L"start"};
    std::map<CAtlString, CAtlString> m_variables;
    IFlashPanelCallback* m_callback = nullptr;
    bool m_initialStateRequested = false;
};
