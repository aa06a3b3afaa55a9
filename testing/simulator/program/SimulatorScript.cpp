#include "SimulatorScript.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>
#include <map>
#include <stdexcept>

#include "ControllerSimulator.h"

namespace zbtest {

namespace {

using Op = std::function<void(CControllerSimulator&, const QJsonObject&, QJsonObject*)>;

int Integer(const QJsonObject& request, const char* key)
{
    const QJsonValue value = request.value(QLatin1String(key));
    if (!value.isDouble())
        throw std::invalid_argument(std::string("missing number \"") + key + "\"");
    return value.toInt();
}

// A contact id: 0..3 for single pointers, up to 255 in multi-contact frames.
int Pointer(const QJsonObject& request)
{
    const int pointer = Integer(request, "pointer");
    if (pointer < 0 || pointer > 0xFF)
        throw std::invalid_argument("\"pointer\" must be 0..255");
    return pointer;
}

uint8_t Byte(const QJsonValue& value)
{
    if (!value.isDouble() || value.toInt() < 0 || value.toInt() > 0xFF)
        throw std::invalid_argument("a byte must be a number 0..255");
    return static_cast<uint8_t>(value.toInt());
}

std::vector<uint8_t> Bytes(const QJsonObject& request, const char* key)
{
    std::vector<uint8_t> bytes;
    for (const QJsonValue& value : request.value(QLatin1String(key)).toArray())
        bytes.push_back(Byte(value));
    return bytes;
}

QJsonArray ArrayOf(const std::vector<uint8_t>& bytes)
{
    QJsonArray array;
    for (const uint8_t byte : bytes)
        array.append(byte);
    return array;
}

LoggedFrame::Direction DirectionOf(const QJsonObject& request)
{
    const QString direction = request.value(QLatin1String("direction")).toString();
    if (direction == QLatin1String("in"))
        return LoggedFrame::Direction::kFromHost;
    if (direction == QLatin1String("out"))
        return LoggedFrame::Direction::kToHost;
    throw std::invalid_argument("\"direction\" must be \"in\" or \"out\"");
}

void Log(CControllerSimulator& simulator, const QJsonObject&, QJsonObject* answer)
{
    QJsonArray frames;
    for (const LoggedFrame& entry : simulator.Log().Entries()) {
        QJsonObject frame;
        frame.insert(QStringLiteral("time"), static_cast<double>(entry.timeMs));
        frame.insert(QStringLiteral("direction"),
                     entry.direction == LoggedFrame::Direction::kFromHost ? QStringLiteral("in") : QStringLiteral("out"));
        frame.insert(QStringLiteral("command"), entry.command);
        frame.insert(QStringLiteral("payload"), ArrayOf(entry.payload));
        frame.insert(QStringLiteral("bytes"), ArrayOf(entry.bytes));
        frame.insert(QStringLiteral("verdict"), QLatin1String(VerdictText(entry.verdict)));
        frame.insert(QStringLiteral("mode"), entry.frameMode);
        frames.append(frame);
    }
    answer->insert(QStringLiteral("frames"), frames);
}

void Wait(CControllerSimulator& simulator, const QJsonObject& request, QJsonObject* answer)
{
    const LoggedFrame::Direction direction = DirectionOf(request);
    const int command = Integer(request, "command");
    const bool found = simulator.Log().WaitForCount(
        [&](const LoggedFrame& entry) { return entry.direction == direction && entry.command == command; },
        static_cast<size_t>(Integer(request, "count")), Integer(request, "timeoutMs"));
    answer->insert(QStringLiteral("ok"), found);
}

void Answer(CControllerSimulator& simulator, const QJsonObject& request, QJsonObject*)
{
    const uint8_t command = Byte(request.value(QLatin1String("command")));
    if (!request.contains(QLatin1String("replies"))) {
        simulator.SetHandler(command, nullptr);
        return;
    }
    std::vector<SimulatorReply> replies;
    for (const QJsonValue& value : request.value(QLatin1String("replies")).toArray()) {
        const QJsonObject reply = value.toObject();
        replies.push_back({Byte(reply.value(QLatin1String("command"))), Bytes(reply, "payload")});
    }
    simulator.SetHandler(command, [replies](const LoggedFrame&) { return replies; });
}

void WriteModeOp(CControllerSimulator& simulator, const QJsonObject& request, QJsonObject*)
{
    static const std::map<QString, CControllerSimulator::WriteMode> kModes = {
        {QStringLiteral("frame"), CControllerSimulator::WriteMode::kPerFrame},
        {QStringLiteral("bytes"), CControllerSimulator::WriteMode::kByteWise},
        {QStringLiteral("coalesced"), CControllerSimulator::WriteMode::kCoalesced},
    };
    const auto mode = kModes.find(request.value(QLatin1String("mode")).toString());
    if (mode == kModes.end())
        throw std::invalid_argument("\"mode\" must be \"frame\", \"bytes\" or \"coalesced\"");
    simulator.SetWriteMode(mode->second);
}

void Stroke(CControllerSimulator& simulator, const QJsonObject& request, QJsonObject*)
{
    std::vector<std::pair<int, int>> points;
    for (const QJsonValue& value : request.value(QLatin1String("points")).toArray()) {
        const QJsonArray point = value.toArray();
        if (point.size() != 2)
            throw std::invalid_argument("a point is [x, y]");
        points.emplace_back(point.at(0).toInt(), point.at(1).toInt());
    }
    simulator.Stroke(Pointer(request), points);
}

const std::map<QString, Op>& Ops()
{
    static const std::map<QString, Op> kOps = {
        {QStringLiteral("down"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.Down(Pointer(r), Integer(r, "x"), Integer(r, "y"));
         }},
        {QStringLiteral("move"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.Move(Pointer(r), Integer(r, "x"), Integer(r, "y"));
         }},
        {QStringLiteral("up"), [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) { s.Up(Pointer(r)); }},
        {QStringLiteral("touch"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.Touch(Pointer(r), Integer(r, "x"), Integer(r, "y"));
         }},
        {QStringLiteral("stroke"), Stroke},
        {QStringLiteral("tray"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) { s.SetTray(Byte(r.value(QLatin1String("mask")))); }},
        {QStringLiteral("buttons"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.SetButtons(Byte(r.value(QLatin1String("mask"))));
         }},
        {QStringLiteral("junk"), [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) { s.SendJunk(Bytes(r, "bytes")); }},
        {QStringLiteral("frame"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.SendFrame(Byte(r.value(QLatin1String("command"))), Bytes(r, "payload"));
         }},
        {QStringLiteral("badChecksum"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.SendBadChecksum(Byte(r.value(QLatin1String("command"))), Bytes(r, "payload"));
         }},
        {QStringLiteral("heartbeat"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.PauseHeartbeat(r.value(QLatin1String("paused")).toBool());
         }},
        {QStringLiteral("silence"),
         [](CControllerSimulator& s, const QJsonObject& r, QJsonObject*) {
             s.Silence(Byte(r.value(QLatin1String("command"))), r.value(QLatin1String("silent")).toBool(true));
         }},
        {QStringLiteral("writeMode"), WriteModeOp},
        {QStringLiteral("answer"), Answer},
        {QStringLiteral("log"), Log},
        {QStringLiteral("wait"), Wait},
    };
    return kOps;
}

std::string Line(const QJsonObject& answer)
{
    return QJsonDocument(answer).toJson(QJsonDocument::Compact).toStdString();
}

std::string Error(const std::string& text)
{
    QJsonObject answer;
    answer.insert(QStringLiteral("ok"), false);
    answer.insert(QStringLiteral("error"), QString::fromStdString(text));
    return Line(answer);
}

}  // namespace

std::string CSimulatorScript::Run(const std::string& line)
{
    QJsonParseError parsed;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &parsed);
    if (!document.isObject())
        return Error("not a JSON object: " + parsed.errorString().toStdString());
    const QJsonObject request = document.object();
    const auto op = Ops().find(request.value(QLatin1String("op")).toString());
    if (op == Ops().end())
        return Error("unknown \"op\"");
    QJsonObject answer;
    answer.insert(QStringLiteral("ok"), true);
    try {
        op->second(m_simulator, request, &answer);
    } catch (const std::invalid_argument& error) {
        return Error(error.what());
    }
    return Line(answer);
}

}  // namespace zbtest
