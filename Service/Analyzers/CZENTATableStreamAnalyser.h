#pragma once
// The analyser of the interactive tables: cuts the port's byte stream into contact packets and
// hands each packet's contacts to the board as one list. A packet starts 0x04 0x0E, then the
// contact count (16 bits), the tick count, four bytes not read, 24 bytes per contact and nine
// bytes not read; all values little-endian. Counts above kMaxContacts are taken for a false start.
//
// Threads: DataIn and ProcessDataTable run on the board's data thread only; nothing is locked.

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

#include "CAtlString.h"

class CContactPoint;

class CZENTATableStreamAnalyser {
public:
    static constexpr unsigned int kHeaderBytes = 12;
    static constexpr unsigned int kRecordBytes = 24;
    static constexpr unsigned int kTrailerBytes = 9;
    // The largest contact count a packet may announce; a larger one is not a packet start.
    static constexpr unsigned int kMaxContacts = 255;
    // Processing calls without a packet are counted up to here and no further.
    static constexpr int kMaxMissedGrabs = 31;

    CZENTATableStreamAnalyser() = default;
    virtual ~CZENTATableStreamAnalyser() = default;
    CZENTATableStreamAnalyser(const CZENTATableStreamAnalyser&) = delete;
    CZENTATableStreamAnalyser& operator=(const CZENTATableStreamAnalyser&) = delete;

    // Queues the port's bytes (without the report id).
    void DataIn(const unsigned char* bytes, unsigned int count);
    // Decodes every whole packet queued; true while the data look alive: a packet came in this
    // call or in the one before.
    bool ProcessDataTable();

    int GetMissedGrabs() const { return m_nMissedGrabs; }
    bool GetContactsPresent() const { return m_bContactsPresent; }
    size_t QueuedBytes() const { return m_TableInput.size(); }

    // --- what the board overrides (defaults do nothing) ---
    virtual void OnXYMessage(unsigned int, long, long, long) {}
    virtual bool PreprocessXY(unsigned char, long, long) { return false; }
    virtual void OnRawPacket(unsigned char*, unsigned int, bool, bool) {}
    virtual void OnContactDown() {}
    virtual void OnContactUp() {}
    virtual void OnXYMessageList(std::vector<CContactPoint>&, std::vector<std::vector<std::pair<double, double>>>*)
    {
    }
    virtual CAtlString GetFriendlyPortName() { return CAtlString(); }

private:
    // Moves the next whole packet into m_TablePacket; false when none is queued yet.
    bool GrabDataFromPort();
    // Drops queued bytes up to the next packet start; how many were dropped.
    unsigned int SkipToPacketStart();
    void ProcessPacket();
    void DecodeContact();
    uint16_t GetUShort(unsigned int offset) const;
    uint32_t GetUInt(unsigned int offset) const;
    void DisplayPacketIn();

    std::deque<unsigned char> m_TableInput;
    std::vector<unsigned char> m_TablePacket;
    int m_nMissedGrabs = 0;
    bool m_bContactsPresent = false;
};
