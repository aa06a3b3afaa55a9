#pragma once
// An entry of a drop-down box picked as the user picks it: the list opened and the entry clicked.

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

namespace combo_choice {

inline void Choose(QComboBox* box, const QString& title)
{
    const int index = box->findText(title);
    ASSERT_GE(index, 0) << title.toStdString();
    box->showPopup();
    QAbstractItemView* view = box->view();
    ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }, 10000));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(index, 0)).center());
    ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }, 10000));
    ASSERT_EQ(box->currentIndex(), index);
}

}  // namespace combo_choice
