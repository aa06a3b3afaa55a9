#include "cooldengine.h"

#include <QCoreApplication>

#include <cstdio>

#include "cobase.h"

namespace {

// The types the usage lists, with their descriptions.
const struct {
    const char* type;
    const char* description;
} kUsageTypes[] = {
    {"0", "Default orient"},
    {"1", "4 point orient"},
    {"2", "9 point orient"},
    {"3", "20 point orient"},
    {"4", "Pentray strip orient"},
    {"5", "Control strip orient"},
    {"6", "Custom strip orient"},
    {"7", "Kavio camera calibration"},
    {"8", "Non-projected calibration"},
    {"9", "Kavio camera enumeration"},
    {"10", "80 points orient"},
    {"11", "12 points orient"},
    {"12", "Edge Calibration"},
    {"13", "Bellagon Calibration with 15 points"},
    {"15", "Farpane 4 point calibration"},
    {"21", "Table 617i calibration"},
};

// The column the descriptions of the usage start at, less one.
constexpr int kUsageIndent = 19;

QString UsageEntry(const char* name, const char* description)
{
    return QString::fromLatin1(name).leftJustified(kUsageIndent) + QLatin1String(description) + QLatin1Char('\n');
}

// The specified rectangle's option, wherever it stands in an argument.
const QLatin1String kRectOption("-Rect:");

// The rectangle of the first argument holding the option (right and bottom exclusive); a value
// it does not give is 0, and with no such argument the rectangle is null.
QRect SpecifiedRectangle(const QStringList& arguments)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    for (const QString& argument : arguments) {
        const int at = argument.indexOf(kRectOption);
        if (at < 0)
            continue;
        const QByteArray option = argument.mid(at).toLatin1();
        std::sscanf(option.constData(), "-Rect:%d,%d,%d,%d", &left, &top, &right, &bottom);
        break;
    }
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool IsLargeCameraBoard(int model)
{
    return model == 153 || model == 157 || model == 165 || model == 168;
}

}  // namespace

CCOOldEngine::CCOOldEngine(int argc, char** argv, CCOModeFactory* factory) : CCOEngine(argc, argv), m_factory(factory)
{
    if (!m_factory) {
        m_ownFactory = std::make_unique<CCOModeFactory>();
        m_factory = m_ownFactory.get();
    }
}

CCOOldEngine::~CCOOldEngine()
{
    delete m_pCurrentMode;
}

QString CCOOldEngine::usageText()
{
    QString text = QStringLiteral("Veraze usage:\nVeraze [Type] [Board Number] [Option]\nAvailable Options\n");
    text += UsageEntry("--help, -h", "Show this help message");
    text += QStringLiteral("Available Veraze Types\n");
    for (const auto& entry : kUsageTypes)
        text += UsageEntry(entry.type, entry.description);
    return text;
}

void CCOOldEngine::showHelpMessage()
{
    std::fputs(usageText().toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

int CCOOldEngine::numberArgument(const QStringList& arguments, int index, const char* warning)
{
    if (index < 0 || index >= arguments.size())
        return 0;
    bool ok = false;
    const int value = arguments.at(index).toInt(&ok, 10);
    if (!ok) {
        qWarning("%s %d", warning, 0);
        return 0;
    }
    return value;
}

void CCOOldEngine::parseCommandLine()
{
    const QStringList arguments = QCoreApplication::arguments();
    const char* const boardWarning = "Veraze: Using Board Number";
    m_nOrientationType = numberArgument(arguments, 1, "Veraze: Using Veraze Type");
    int boardIndex = 2;
    if (m_nOrientationType == 7) {
        if (arguments.indexOf(QStringLiteral("-NoOrientAfterCalibrate"), 1) >= 0) {
            m_bOrientAfterCalibrate = false;
            boardIndex = 3;
        }
        m_nBoardNumber = numberArgument(arguments, boardIndex, boardWarning);
    } else if (m_nOrientationType == 13) {
        // Without the override option the board is argument 2, as for the other types.
        for (int i = 2; i < arguments.size(); ++i) {
            if (arguments.at(i).contains(QLatin1String("-HorizontalOverride"))) {
                // The digit that ends the option; -1 for another character.
                m_nHorizontalOverride = arguments.at(i).back().digitValue();
                boardIndex = i + 1;
                break;
            }
        }
        m_nBoardNumber = numberArgument(arguments, boardIndex, boardWarning);
        if (boardIndex + 1 < arguments.size() && arguments.at(boardIndex + 1) == QLatin1String("-Resizable"))
            m_bResizable = true;
    } else {
        m_nBoardNumber = numberArgument(arguments, boardIndex, boardWarning);
        if (boardIndex < arguments.size() && arguments.indexOf(QStringLiteral("-Force"), 1) >= 0)
            m_bForce = true;
    }
    m_specifiedRect = SpecifiedRectangle(arguments);
}

CO_PRECISION CCOOldEngine::convertCOPrecision(_ORIENT_PRECISION precision)
{
    switch (precision) {
    case ORIENT_PRECISION_4_POINTS: return CO_PRECISION_4_POINTS;
    case ORIENT_PRECISION_9_POINTS: return CO_PRECISION_9_POINTS;
    case ORIENT_PRECISION_20_POINTS: return CO_PRECISION_20_POINTS;
    case ORIENT_PRECISION_80_POINTS: return CO_PRECISION_80_POINTS;
    case ORIENT_PRECISION_8_POINTS: return CO_PRECISION_8_POINTS;
    case ORIENT_PRECISION_12_POINTS: return CO_PRECISION_12_POINTS;
    case ORIENT_PRECISION_15_POINTS: return CO_PRECISION_15_POINTS;
    case ORIENT_PRECISION_6_POINTS: return CO_PRECISION_6_POINTS;
    case ORIENT_PRECISION_CUSTOM:
        switch (m_boardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_ORIENT_CUSTOM_POINTS, m_nBoardNumber)) {
        case 6: return CO_PRECISION_6_POINTS;
        case 15: return CO_PRECISION_15_POINTS;
        default: return CO_PRECISION_4_POINTS;
        }
    default: return CO_PRECISION_4_POINTS;
    }
}

CO_PRECISION CCOOldEngine::boardPrecision()
{
    return convertCOPrecision(
        static_cast<_ORIENT_PRECISION>(m_boardSettings.ZBSDKGetBoardOrientationPrecision(m_nBoardNumber)));
}

CCOModeRequest CCOOldEngine::request(CCOModeKind kind, int type, CO_PRECISION precision) const
{
    CCOModeRequest request;
    request.kind = kind;
    request.board = m_nBoardNumber;
    request.model = m_nModelNumber;
    request.type = type;
    request.precision = precision;
    return request;
}

void CCOOldEngine::runMode(const CCOModeRequest& request)
{
    delete m_pCurrentMode;
    m_pCurrentMode = nullptr;
    m_pCurrentMode = m_factory->createMode(request);
    m_factory->processMode(m_pCurrentMode);
}

bool CCOOldEngine::proceedWithOrient()
{
    return m_factory->proceedWithOrient(m_pCurrentMode);
}

void CCOOldEngine::engineProcessing()
{
    if (initialize())
        dispatch();
}

void CCOOldEngine::dispatch()
{
    const int type = m_nOrientationType;
    switch (type) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const CO_PRECISION precisions[] = {CO_PRECISION_2_POINTS, CO_PRECISION_4_POINTS, CO_PRECISION_9_POINTS, CO_PRECISION_20_POINTS};
        CCOModeRequest orient = request(CCOModeKind::Orient, ORIENT_TYPE_STANDARD,
                                        type == 0 ? boardPrecision() : precisions[type]);
        orient.specifiedScreen = m_specifiedRect;
        runMode(orient);
        break;
    }
    case 4:
    case 5:
    case 6: {
        CCOModeRequest strip = request(CCOModeKind::StripOrient, ORIENT_TYPE_STRIP, CO_PRECISION_4_POINTS);
        strip.stripType = type - 4;
        runMode(strip);
        break;
    }
    case 7: {
        // The engine's model is 0 for a type given on the command line: the grid follows the board's.
        const int model = m_boardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber);
        CCOModeRequest calibration = request(CCOModeKind::KavioCalibration, CALIBRATION_TYPE_KAVIO,
                                             IsLargeCameraBoard(model) ? CO_PRECISION_6_POINTS : CO_PRECISION_4_POINTS);
        calibration.orientAfterCalibrate = m_bOrientAfterCalibrate;
        runMode(calibration);
        if (m_bOrientAfterCalibrate && proceedWithOrient())
            runMode(request(CCOModeKind::Orient, ORIENT_TYPE_AFTER_CALIBRATION, boardPrecision()));
        break;
    }
    case 8: runMode(request(CCOModeKind::NonProjectedOrient, ORIENT_TYPE_NON_PROJECTED, CO_PRECISION_4_POINTS)); break;
    case 9: runMode(request(CCOModeKind::KavioCameraEnumeration, CALIBRATION_TYPE_KAVIO, CO_PRECISION_2_POINTS)); break;
    case 10: runMode(request(CCOModeKind::Orient, ORIENT_TYPE_STANDARD, CO_PRECISION_80_POINTS)); break;
    case 11: runMode(request(CCOModeKind::Orient, ORIENT_TYPE_STANDARD, CO_PRECISION_12_POINTS)); break;
    case 13: runLargeWallOrBellagon(); break;
    case 14: {
        CCOModeRequest corvex = request(CCOModeKind::CorvexCalibration, CALIBRATION_TYPE_CORVEX, boardPrecision());
        corvex.model = 150;
        runMode(corvex);
        break;
    }
    case 15: runMode(request(CCOModeKind::CalvenneCalibration, ORIENT_TYPE_STANDARD, CO_PRECISION_4_POINTS)); break;
    case 16: runMode(request(CCOModeKind::VelkaOrient)); break;
    case 17:
        runMode(request(CCOModeKind::FPPodiumCalibration));
        if (proceedWithOrient())
            runMode(request(CCOModeKind::Orient, ORIENT_TYPE_AFTER_CALIBRATION, boardPrecision()));
        break;
    case 18: runMode(request(CCOModeKind::TessalyOrient, ORIENT_TYPE_PROJECTOR_PEN, CO_PRECISION_36_POINTS_SPIRAL)); break;
    case 19:
        runMode(request(CCOModeKind::TessalyBoomSetting));
        if (proceedWithOrient())
            runMode(request(CCOModeKind::TessalyOrient, ORIENT_TYPE_PROJECTOR_PEN, CO_PRECISION_36_POINTS_SPIRAL));
        if (proceedWithOrient())
            runMode(request(CCOModeKind::TessalyAlignment));
        break;
    case 20: runMode(request(CCOModeKind::TessalyAlignment)); break;
    case 21: runTable(); break;
    default: break;  // 12 and every type without a row end the run
    }
}

void CCOOldEngine::runLargeWallOrBellagon()
{
    m_nModelNumber = m_boardSettings.ZBSDKGetBoardModelNumber(m_nBoardNumber);
    const int model = m_nModelNumber;
    if (model == 147 || model == 148 || model == 149) {
        if (model == 149) {
            if (m_nHorizontalOverride == 0)
                m_nHorizontalOverride =
                    static_cast<int>(m_boardSettings.ZBSDKGetBoardIntSetting(ZBSDK_BIS_PANEL_INDEX, m_nBoardNumber));
            if (m_nHorizontalOverride < 0 || m_nHorizontalOverride > 2)
                m_nHorizontalOverride = 0;
        }
        CCOModeRequest wall = request(CCOModeKind::LargeWallCalibration, CALIBRATION_TYPE_LARGE_WALL, CO_PRECISION_15_POINTS);
        wall.horizontalOverride = m_nHorizontalOverride;
        wall.resizable = m_bResizable;
        runMode(wall);
    } else if (model == 144 || model == 155) {
        runMode(request(CCOModeKind::BellagonCalibration, CALIBRATION_TYPE_BELLAGON, CO_PRECISION_15_POINTS));
    }
}

void CCOOldEngine::runTable()
{
    // Value-initialised: the modes may read what they were handed before they fill it.
    m_tableData = std::make_unique<CCOTableData>();
    const QVector<unsigned char> profile(10000, 0);
    CCOModeRequest orientation = request(CCOModeKind::TableOrientation);
    orientation.table = m_tableData.get();
    orientation.tableProfile = profile;
    runMode(orientation);
    if (proceedWithOrient()) {
        CCOModeRequest calibration = request(CCOModeKind::TableCalibration);
        calibration.table = m_tableData.get();
        calibration.tableProfile = profile;
        runMode(calibration);
    }
}
