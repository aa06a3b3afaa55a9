#pragma once
// Asynchronous message of one tool: board number (0 for no board), tool type, colour, opacity,
// fill colour, fill opacity and width, held and sent in this order (28 bytes). The SDK's tool
// record holds the same values in another order; senders and receivers reorder them.

#include "CAsyncMessageBase.h"
#include "CFieldsMessage.h"

class CToolMessage : public CFieldsMessage<CAsyncMessageBase, int, int, unsigned int, float, unsigned int, float, int> {
public:
    explicit CToolMessage(int id, int board = 0, int toolType = 0, unsigned long colour = 0, float opacity = 0,
                          unsigned long fillColour = 0, float fillOpacity = 0, int width = 0);
    static void Create(CSmartPointer<MessageIntf>* out, int id, int board, int toolType, unsigned long colour,
                       float opacity, unsigned long fillColour, float fillOpacity, int width);
    // The seven fields in order; nothing unless every pointer is given.
    void GetToolData(int* board, int* toolType, unsigned long* colour, float* opacity, unsigned long* fillColour,
                     float* fillOpacity, int* width);
};
