// The pen tray tab: the colour dots of its pen slots.

#include <QPixmap>

#include <boost/make_shared.hpp>

#include "CAnnProp.h"
#include "CAnnotationArray.h"
#include "CDefaultManager.h"
#include "CSettings.h"
#include "CZentaBoard.h"
#include "IAnnotation4Base.h"
#include "PenColourDot.h"
#include "SettingsGroups.h"
#include "WidgetTest.h"

namespace pen_tray_tab_test {

// A board with the factory pens, the first `count` of them.
boost::shared_ptr<CZentaBoard> BoardWithPens(ZB_BOARD_TYPE type, unsigned count = 4)
{
    const boost::shared_ptr<CZentaBoard> board = boost::make_shared<CZentaBoard>(type);
    boost::shared_ptr<CAnnotationArray> pens(new CAnnotationArray);
    CDefaultManager().getDefaultPenAnnotations(pens);
    while (pens->GetCount() > count)
        pens->RemoveAt(pens->GetCount() - 1);
    board->getSettings()->setPenAndButtonPenArray(pens);
    return board;
}

void SetPenColour(const boost::shared_ptr<CZentaBoard>& board, ZB_BOARD_PEN pen, unsigned long colour)
{
    board->getSettings()->getPenAndButtonSettings().PenArray->GetAt(pen)->PutProperty(CColorProp(0, colour));
}

class PenColourDotTest : public WidgetTest {};

TEST_F(PenColourDotTest, ColourReferencesReadRedFromTheLowByte)
{
    const boost::shared_ptr<CZentaBoard> board = BoardWithPens(ZB_BOARD_TYPE(3));
    SetPenColour(board, ZB_PEN_BLUE, 0xFF0000);
    EXPECT_EQ(QColor(0, 0, 0), PenSlotColour(board, ZB_PEN_BLACK));
    EXPECT_EQ(QColor(0, 0, 255), PenSlotColour(board, ZB_PEN_BLUE));
    EXPECT_EQ(QColor(255, 0, 0), PenSlotColour(board, ZB_PEN_RED));
    EXPECT_EQ(QColor(0, 147, 0), PenSlotColour(board, ZB_PEN_GREEN));
    EXPECT_EQ(255, PenSlotColour(board, ZB_PEN_GREEN).alpha());
}

TEST_F(PenColourDotTest, MissingPenBoardOrRecordGivesBlack)
{
    const boost::shared_ptr<CZentaBoard> twoPens = BoardWithPens(ZB_BOARD_TYPE(3), 2);
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(twoPens, ZB_PEN_RED));
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(boost::shared_ptr<CZentaBoard>(), ZB_PEN_BLUE));
    const boost::shared_ptr<CZentaBoard> bare = BoardWithPens(ZB_BOARD_TYPE(3));
    bare->setSettings(boost::shared_ptr<CSettings>());
    EXPECT_EQ(QColor(Qt::black), PenSlotColour(bare, ZB_PEN_BLUE));
}

TEST_F(PenColourDotTest, DotSitsTenPixelsInOnHalfTheButtonHeight)
{
    QPixmap white(86, 52);
    white.fill(Qt::white);
    const QImage painted = PaintPenColourDot(white, QColor(0, 147, 0), 40).toImage();
    // The circle fills the rectangle 10, 15, 10 x 10.
    EXPECT_EQ(QColor(0, 147, 0), painted.pixelColor(15, 20));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(8, 20));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(15, 12));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(15, 27));
    EXPECT_EQ(QColor(Qt::white), painted.pixelColor(22, 20));
    // The picture handed in keeps no dot.
    EXPECT_EQ(QColor(Qt::white), white.toImage().pixelColor(15, 20));
}

}  // namespace pen_tray_tab_test
