#include "TableDevicePacket.h"

namespace tablecal {

namespace {

constexpr unsigned char kBlockMarker = 0xFB;
constexpr unsigned char kGroupMarker = 0x11;
constexpr int kGroupBytes = 7;
constexpr double kEdgeUnitsPerPixel = 64.0;
constexpr double kLastCoveredPixel = kSensorPixels - 1;

double edgeAt(const unsigned char* bytes)
{
    return ((bytes[0] << 8) | bytes[1]) / kEdgeUnitsPerPixel;
}

bool insideLensTable(double edge) { return edge >= 0.0 && edge < kLastCoveredPixel; }

} // namespace

bool DecodeDeviceDataPacketFormat3(const unsigned char* data, int length, RawEdge_t* edges)
{
    for (int camera = 0; camera < kCameraCount; ++camera)
        edges[camera] = RawEdge_t{0, 0, 0.0, 0.0};
    bool blockSeen = false;
    int at = 0;
    while (at < length && data[at] == kBlockMarker) {
        ++at;
        blockSeen = true;
        if (at >= length)
            break;
        const int camera = data[at++];
        while (at < length && data[at] == kGroupMarker) {
            if (length - at < kGroupBytes)
                return true;
            const unsigned char* group = data + at + 1;
            at += kGroupBytes;
            if (camera >= kCameraCount)
                continue;
            RawEdge_t& edge = edges[camera];
            edge.seen = group[0];
            edge.single = group[1];
            edge.edge1 = edgeAt(group + 2);
            edge.edge2 = edgeAt(group + 4);
            if (!insideLensTable(edge.edge1) || !insideLensTable(edge.edge2))
                edge.seen = 0;
        }
    }
    return blockSeen;
}

} // namespace tablecal
