#pragma once
// What the alignment wizard's model tests share: the offscreen application with the pictures
// registered, and a step's messages drawn onto a white 1024 x 768 picture (12-pixel text unless
// asked otherwise).

#include "Artwork.h"
#include "QtTestApplication.h"
#include "TessalyAlignment.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

class AlignmentModelTest : public ::testing::Test {
protected:
    void SetUp() override { artwork::InitArtwork(); }
    QtTestApplication m_application{"offscreen", "zborient_tests"};
};

inline QImage DrawnMessages(CStep& step, int pixelSize = 12)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font;
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    step.DrawMessages(painter, QRect(0, 0, 1024, 768));
    return image;
}

// True when the pixel is dark ink.
inline bool Ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}
