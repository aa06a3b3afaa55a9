#pragma once
// Hears the properties window's edits for one annotation: queues each as a property and hands the
// queue to the annotation only when the user saves.

#include <boost/shared_ptr.hpp>

#include "CAtlArray.h"
#include "CComPtr.h"
#include "IPropertiesChangeNotifier.h"

class CAnnProp;
class IAnnotation4Base;
class QDialog;

class CPropertiesNotifier : public IPropertiesChangeNotifier {
public:
    CPropertiesNotifier() = default;
    ~CPropertiesNotifier() override;
    CPropertiesNotifier(const CPropertiesNotifier&) = delete;
    CPropertiesNotifier& operator=(const CPropertiesNotifier&) = delete;

    void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab) override { m_tab = tab; }
    boost::shared_ptr<CPropertiesTab> PropertiesTab() const { return m_tab; }
    // The window that saving accepts; not owned.
    void SetPropertiesTabWindow(QDialog* window) { m_window = window; }
    // Puts every queued edit in order, then empties the queue.
    void SetAnnotationProperties(CComPtr<IAnnotation4Base> annotation);
    size_t PendingCount() const { return m_pending.GetCount(); }

    // Enables saving; queues the edit of a property the annotation can take.
    void OnPropertyChanged(const CAnnProp& property, bool fromUser, boost::shared_ptr<CPropertiesTab> tab) override;
    void OnRunRubyScript(const char*) override {}
    void GetAvailableAnimations(CAtlArray<CAtlString>&) override {}
    void GetAvailableOptionsForAnimation(CAtlString, CAtlArray<CAtlString>&) override {}
    CAnnProp* PropertyForAnimation(CAtlString) override { return nullptr; }
    CAnnProp* PropertyForOption(CAtlString, CAtlString) override { return nullptr; }
    void OnSaveToolSettings() override;
    // Asks for a picture file; true with an existing one, which becomes the fill's image.
    bool OnQueryBrush(eSDBrushType type, SDBrushConfigure& fill) override;

private:
    void DeletePending();

    boost::shared_ptr<CPropertiesTab> m_tab;
    CAtlArray<CAnnProp*> m_pending;
    QDialog* m_window = nullptr;
};
