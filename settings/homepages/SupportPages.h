#pragma once
// The home and support pages beside the start page: language, collaboration, support, about and
// support tools. Navigable pages with their ids and signals; their
// controls are still to come.

#include <QVariant>

#include <boost/shared_ptr.hpp>

#include "CPage.h"

class CBoardSettingsHelper;

// A navigable page of that id.
class CHomePage : public CPage {
    Q_OBJECT
public:
    CHomePage(int resourceID, QWidget* parent);
};

class Language : public CHomePage {
    Q_OBJECT
public:
    explicit Language(QWidget* parent) : CHomePage(2, parent) {}
};

class CCollaborationPage : public CHomePage {
    Q_OBJECT
public:
    explicit CCollaborationPage(QWidget* parent) : CHomePage(22, parent) {}
};

class CSupportMainPage : public CHomePage {
    Q_OBJECT
public:
    explicit CSupportMainPage(QWidget* parent) : CHomePage(5, parent) {}

Q_SIGNALS:
    void ControlSelected(UINT resourceID);
};

class CSupportContactsPage : public CHomePage {
    Q_OBJECT
public:
    explicit CSupportContactsPage(QWidget* parent) : CHomePage(6, parent) {}
};

class CSupportResourcesPage : public CHomePage {
    Q_OBJECT
public:
    explicit CSupportResourcesPage(QWidget* parent) : CHomePage(7, parent) {}
};

class CSupportAboutPage : public CHomePage {
    Q_OBJECT
public:
    explicit CSupportAboutPage(QWidget* parent) : CHomePage(8, parent) {}

Q_SIGNALS:
    void MessageToMain(UINT messageID, QVariant data);
};

class CSupportToolsPage : public CHomePage {
    Q_OBJECT
public:
    CSupportToolsPage(boost::shared_ptr<CBoardSettingsHelper> bridge, QWidget* parent)
        : CHomePage(9, parent), m_bridge(bridge)
    {
    }

private:
    boost::shared_ptr<CBoardSettingsHelper> m_bridge;
};
