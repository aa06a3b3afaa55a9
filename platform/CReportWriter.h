#pragma once
// The HTML status report: a header, one captioned table per section and a footer, appended as
// UTF-8 text without any separator. Two processes write one report in turn: the first creates
// it with the header and its own sections, the second appends its sections and the footer; a
// reader waits for the footer with IsFileFinished.
//
// Cell texts, section titles, the header's title and caption are HTML-escaped (& < > " ')
// unless the raw form is asked for: that is for markup the program builds itself.

#include <cstdio>
#include <vector>

#include "CAtlString.h"
#include "CZentaFilePath.h"

// One table row of one or more cells.
class CReportEntry {
public:
    // The row's background: 0 striped white/grey by row index, 1 white, 2 green, 3 and 4 red;
    // any other value is striped like 0.
    enum StatusLevel : int {
        StatusNormal = 0,
        StatusPlain = 1,
        StatusHighlight = 2,
        StatusAttention = 3,
        StatusFail = 4,
    };
    // Marks a row whose cell texts are markup, written as they stand.
    enum RawMarkupTag { RawMarkup };

    // One cell.
    CReportEntry(const CAtlString& text, StatusLevel level);
    // Two cells, label first.
    CReportEntry(const CAtlString& label, const CAtlString& value, StatusLevel level);
    // The same with cell texts written as they stand.
    CReportEntry(RawMarkupTag, const CAtlString& text, StatusLevel level);
    CReportEntry(RawMarkupTag, const CAtlString& label, const CAtlString& value, StatusLevel level);

    std::vector<CAtlString> m_cells;
    StatusLevel m_status;
    bool m_raw = false;  // cells are markup
};

class CReportWriter {
public:
    enum FileMode {
        FileModeRead = 0,    // an existing file
        FileModeWrite = 1,   // created or cut to empty
        FileModeAppend = 2,  // created when missing; every write goes to the end
    };

    // No file is open afterwards.
    explicit CReportWriter(const CZentaFilePath& path);
    // Closes the file.
    virtual ~CReportWriter();
    CReportWriter(const CReportWriter&) = delete;
    CReportWriter& operator=(const CReportWriter&) = delete;

    // Header with the page title, the caption and the local date line. Empty title or caption
    // give "&nbsp;". False without an open file or when a byte could not be written.
    virtual bool WriteHeader(const CAtlString& title, const CAtlString& caption, bool raw = false);
    // "</body></html>"; false without an open file.
    virtual bool WriteFooter();
    // One table of `rows` under `title`: columns as many as the widest row, the last cell of a
    // row spanning what is left. False without an open file, when the opening or any part of a
    // row could not be written (the rest is then left out), or when the closing could not be.
    virtual bool WriteSection(const std::vector<CReportEntry>& rows, const CAtlString& title, bool rawTitle = false);
    // Closes any open file, then opens the path in `mode` (never through a symbolic link; new
    // files get 0666 minus the umask). An unknown mode leaves the writer closed. IsFileOpen().
    virtual bool Open(int mode);
    // Opens the path for appending as a client-supplied path (see OpenClientFileForAppend);
    // false, nothing opened, when it is refused; the reason goes to `reason`.
    bool OpenClientFile(CAtlString* reason);
    // Closes any open file; true.
    virtual bool Close();
    virtual bool IsFileOpen() const;
    // Whether the last 100 bytes of the file (of the whole file when shorter) hold "</html>" in
    // any case; false without an open file.
    virtual bool IsFileFinished() const;
    virtual CZentaFilePath FilePath() const;
    // Closes any open file first.
    virtual void SetFilePath(const CZentaFilePath& path);
    // Appends the UTF-8 form of `text` at the end of the file; whether every byte was written.
    // False without an open file.
    virtual bool WriteLine(const CAtlString& text) const;

private:
    bool Adopt(int descriptor, const char* mode);

    FILE* m_pFile = nullptr;  // null while no file is open
    CZentaFilePath m_filePath;
};
