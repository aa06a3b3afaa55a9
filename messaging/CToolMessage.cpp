#include "CToolMessage.h"

CToolMessage::CToolMessage(int id, int board, int toolType, unsigned long colour, float opacity,
                           unsigned long fillColour, float fillOpacity, int width)
    : CFieldsMessage(id)
{
    AllFields() = std::make_tuple(board, toolType, static_cast<unsigned int>(colour), opacity,
                                  static_cast<unsigned int>(fillColour), fillOpacity, width);
}

void CToolMessage::Create(CSmartPointer<MessageIntf>* out, int id, int board, int toolType, unsigned long colour,
                          float opacity, unsigned long fillColour, float fillOpacity, int width)
{
    *out = new CToolMessage(id, board, toolType, colour, opacity, fillColour, fillOpacity, width);
}

void CToolMessage::GetToolData(int* board, int* toolType, unsigned long* colour, float* opacity,
                               unsigned long* fillColour, float* fillOpacity, int* width)
{
    CopyFieldsTo(board, toolType, colour, opacity, fillColour, fillOpacity, width);
}
