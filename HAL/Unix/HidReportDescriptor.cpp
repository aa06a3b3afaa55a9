#include "HidReportDescriptor.h"

#include "CAtlString.h"
#include "HalLogProducer.h"

namespace {

const wchar_t kReportDescriptorLog[] = L"HAL/Unix/HidReportDescriptor";
constexpr unsigned char kFindingsLevel = 1;

constexpr unsigned char kReportIdItem = 0x85;
constexpr unsigned char kReportCountItem = 0x95;
constexpr unsigned char kInputItem = 0x82;
constexpr unsigned char kOutputItem = 0x92;
constexpr unsigned char kEndCollectionItem = 0xC0;
constexpr unsigned char kProtocol2ReportId = 0x02;
constexpr int kBytesPerRow = 16;

void LogDescriptor(const unsigned char* descriptor, int length)
{
    for (int row = 0; row < length; row += kBytesPerRow) {
        CAtlString line;
        for (int i = row; i < length && i < row + kBytesPerRow; ++i)
            line.AppendFormat(i == row ? L"%02x" : L" %02x", descriptor[i]);
        halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kHalTraceLevel, L"%s", line.GetString());
    }
}

// Whether the item at `position` has the two data bytes 0x02 0x01 (value 0x0102).
bool HasData0102(const unsigned char* descriptor, int length, int position)
{
    return position + 2 < length && descriptor[position + 1] == 0x02 && descriptor[position + 2] == 0x01;
}

}  // namespace

int MoveToNextItem(const unsigned char* descriptor, int position)
{
    const unsigned char prefix = descriptor[position];
    const int sizeCode = prefix & 0x03;
    const int length = sizeCode == 3 ? 5 : sizeCode + 1;
    halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kHalTraceLevel, L"--short item: 0x%x, bsize: %d ",
                             static_cast<unsigned>(prefix), sizeCode);
    halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kHalTraceLevel, L"--item's size = %d", length);
    return length;
}

void ParseHidReportDescriptor(const unsigned char* descriptor, int length, int& inputCount, int& outputCount)
{
    if (!descriptor || length <= 0)
        return;
    LogDescriptor(descriptor, length);

    bool reportFound = false;
    int packetCount = 0;
    for (int position = 0; position < length; position += MoveToNextItem(descriptor, position)) {
        const unsigned char prefix = descriptor[position];
        if (!reportFound) {
            if (prefix == kReportIdItem && position + 1 < length && descriptor[position + 1] == kProtocol2ReportId) {
                reportFound = true;
                halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kFindingsLevel,
                                         L"Found SSP HID report Descriptor at location:%d.", position + 1);
            }
        } else if (prefix == kReportCountItem && position + 1 < length) {
            packetCount = descriptor[position + 1] + 1;
            halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kFindingsLevel, L"Found packet count = %d  at location:%d.",
                                     packetCount, position);
        } else if (prefix == kInputItem && HasData0102(descriptor, length, position)) {
            inputCount = packetCount;
            halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kFindingsLevel,
                                     L"Assign input packet count = %d at location:%d.", packetCount, position);
        } else if (prefix == kOutputItem && HasData0102(descriptor, length, position)) {
            outputCount = packetCount;
            halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kFindingsLevel,
                                     L"Assign output packet count = %d at location:%d.", packetCount, position);
        } else if (prefix == kEndCollectionItem) {
            halLogProducer_G.SendLog(kReportDescriptorLog, __LINE__, kFindingsLevel,
                                     L"Found SSP HID report Descriptor end at location:%d.", position + 1);
            return;
        }
    }
}
