#pragma once
// The engine the program runs: its command line, usage text and the dispatch of the orientation
// types, one mode after another through the mode factory. The current mode is owned; it is
// deleted before the next is built and with the engine.
//
// Threads: the GUI thread only.

#include <QString>
#include <QStringList>

#include <memory>

#include "coengine.h"
#include "coenginemodes.h"

class CCOOldEngine : public CCOEngine {
    Q_OBJECT
public:
    // Without a factory the engine builds the program's own modes.
    CCOOldEngine(int argc, char** argv, CCOModeFactory* factory = nullptr);
    ~CCOOldEngine() override;

    void engineProcessing() override;
    void parseCommandLine() override;
    void showHelpMessage() override;
    // The grid of a board's stored orientation precision.
    CO_PRECISION convertCOPrecision(_ORIENT_PRECISION precision);

    // The usage text, one entry a line.
    static QString usageText();

private:
    // The board's stored precision as a grid.
    CO_PRECISION boardPrecision();
    // Builds the mode as the current one (the previous deleted first) and runs it.
    void runMode(const CCOModeRequest& request);
    bool proceedWithOrient();
    // A field the mode class does not take keeps its initial value.
    CCOModeRequest request(CCOModeKind kind, int type = 0, CO_PRECISION precision = CO_PRECISION_2_POINTS) const;
    void dispatch();
    void runLargeWallOrBellagon();
    void runTable();
    // The decimal number of argument `index`; 0 when absent, and 0 with the warning (its text, then
    // the value) when it is not a number.
    static int numberArgument(const QStringList& arguments, int index, const char* warning);

    std::unique_ptr<CCOModeFactory> m_ownFactory;
    CCOModeFactory* m_factory;
    CCOBase* m_pCurrentMode = nullptr;
    // The records of a table run; they outlive the modes that point into them.
    std::unique_ptr<CCOTableData> m_tableData;
};
