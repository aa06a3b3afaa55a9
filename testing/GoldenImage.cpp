#include "GoldenImage.h"

#include "TestSourceDir.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace zbtest {
namespace {

QString StoredPath(const char* name)
{
    return QString::fromUtf8(TestSourceDir()) + "/data/" + QString::fromUtf8(name) + ".png";
}

int ChannelDistance(QRgb a, QRgb b)
{
    const int d[] = {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b), qAlpha(a) - qAlpha(b)};
    int largest = 0;
    for (int v : d)
        largest = std::max(largest, std::abs(v));
    return largest;
}

}  // namespace

::testing::AssertionResult MatchesGolden(const QImage& actualImage, const char* name,
                                         GoldenTolerance tolerance)
{
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32);
    const QString stored = StoredPath(name);
    if (std::getenv("ZB_UPDATE_GOLDENS")) {
        QDir().mkpath(QFileInfo(stored).path());
        if (!actual.save(stored, "PNG"))
            return ::testing::AssertionFailure() << "cannot write " << stored.toStdString();
        return ::testing::AssertionSuccess();
    }
    QImage expected;
    if (!expected.load(stored, "PNG"))
        return ::testing::AssertionFailure()
               << "no stored picture " << stored.toStdString()
               << " (run with ZB_UPDATE_GOLDENS=1 to make it)";
    expected = expected.convertToFormat(QImage::Format_ARGB32);

    const QString outFolder = QDir::current().filePath("golden-failures");
    const auto writeActual = [&]() {
        QDir().mkpath(outFolder);
        const QString path = outFolder + "/" + QString::fromUtf8(name) + ".actual.png";
        actual.save(path, "PNG");
        return path.toStdString();
    };
    if (expected.size() != actual.size())
        return ::testing::AssertionFailure()
               << name << ": size " << actual.width() << "x" << actual.height() << ", stored "
               << expected.width() << "x" << expected.height() << "; actual in " << writeActual();

    QImage difference(actual.size(), QImage::Format_ARGB32);
    long differing = 0;
    int worst = 0;
    for (int y = 0; y < actual.height(); ++y) {
        const QRgb* a = reinterpret_cast<const QRgb*>(actual.constScanLine(y));
        const QRgb* e = reinterpret_cast<const QRgb*>(expected.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(difference.scanLine(y));
        for (int x = 0; x < actual.width(); ++x) {
            const int distance = ChannelDistance(a[x], e[x]);
            worst = std::max(worst, distance);
            if (distance > tolerance.channel) {
                ++differing;
                d[x] = qRgb(255, 0, 0);
            } else {
                const int grey = 128 + qGray(e[x]) / 2;
                d[x] = qRgb(grey, grey, grey);
            }
        }
    }
    const double pixels = double(actual.width()) * actual.height();
    const double share = pixels > 0 ? differing / pixels : 0;
    if (share <= tolerance.differingShare)
        return ::testing::AssertionSuccess();
    const std::string actualPath = writeActual();
    const QString differencePath = outFolder + "/" + QString::fromUtf8(name) + ".diff.png";
    difference.save(differencePath, "PNG");
    return ::testing::AssertionFailure()
           << name << ": " << differing << " of " << long(pixels) << " pixels (share " << share
           << ", allowed " << tolerance.differingShare << ") differ by more than "
           << tolerance.channel << " in a channel (worst " << worst << "); actual in " << actualPath
           << ", difference in " << differencePath.toStdString();
}

}  // namespace zbtest
