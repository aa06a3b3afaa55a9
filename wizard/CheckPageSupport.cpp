#include "CheckPageSupport.h"

#include <QGridLayout>
#include <QLabel>

#include "QtWizardPage.h"
#include "TestPageSupport.h"

// Outside every namespace, where the resource compiler puts its function.
static void RegisterCheckPagePictures()
{
    Q_INIT_RESOURCE(guide2);
}

namespace CheckPageSupport {

void DressPage(QtWizardPage& page, const QString& title)
{
    static const bool registered = (RegisterCheckPagePictures(), true);
    (void)registered;
    TestPageSupport::DressPage(page, title);
}

QLabel* PictureLabel(QWidget* parent, const QString& resource, const QSize& bound)
{
    auto* label = new QLabel(parent);
    TestPageSupport::ShowPicture(*label, resource, bound);
    return label;
}

QGridLayout* InstructionGrid(QLabel* instruction, QLabel* picture)
{
    auto* grid = new QGridLayout;
    grid->addWidget(instruction, 0, 0, 1, 4);
    if (picture)
        grid->addWidget(picture, 2, 1);
    return grid;
}

}  // namespace CheckPageSupport
