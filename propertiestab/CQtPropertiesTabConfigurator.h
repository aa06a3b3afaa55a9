#pragma once
// Lays a properties tab's view out for one view-case mask: the pages that meet it, their shown
// controls, and the save-tool-settings state.
#include <boost/shared_ptr.hpp>

class CPropertiesTab;

class CQtPropertiesTabConfigurator {
public:
    void SetPropertiesTab(boost::shared_ptr<CPropertiesTab>& tab) { m_tab = tab; }
    void LayoutPropertiesTab(unsigned long long mask);

private:
    boost::shared_ptr<CPropertiesTab> m_tab;
};
