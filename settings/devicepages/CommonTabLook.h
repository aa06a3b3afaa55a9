#pragma once
// What the device tabs share of their look: the text font and the white form.

#include <QFont>
#include <QString>

#include <QWidget>

// The application font without bold or underline, at `pixelSize` pixels.
QFont CommonTabFont(int pixelSize = 11);
// The Base and Window roles white in every colour group, the background filled.
void PaintFormWhite(QWidget* form);

// A new child of the form with its object name.
template <typename T>
T* NamedChild(QWidget* form, const char* name)
{
    T* widget = new T(form);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
