#pragma once
// The base of every top-level page of the settings program: modal or navigable, with the ids
// of its children and tasks for the navigation column.

#include <QList>
#include <QWidget>

#include "WinDefs.h"

class CPage : public QWidget {
    Q_OBJECT
public:
    explicit CPage(QWidget* parent = nullptr);

    bool IsModal() const { return m_bModal; }
    int ResourceID() const { return m_nResourceID; }

    virtual QList<unsigned int> Children() { return m_children; }
    virtual QList<unsigned int> TaskList() { return m_taskList; }
    virtual QList<unsigned int> TaskImageList() { return m_taskImageList; }
    virtual void ResetControls() {}
    virtual bool SaveChanges() { return true; }
    virtual void show();
    virtual void PrepareForForwardNavigation() {}
    virtual void LaunchHelp();

Q_SIGNALS:
    void CloseApplication();
    void SettingsChanged(bool bAutoSave = false);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    bool m_bModal = false;
    int m_nResourceID = 0;
    QList<unsigned int> m_children;
    bool m_bChanged = false;
    QList<unsigned int> m_taskList;
    QList<unsigned int> m_taskImageList;
};
