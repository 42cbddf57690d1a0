#pragma once
// Captures report previews and prints instead of opening dialogs. One per test:
//   ReportCapture cap;  …click 預覽列印…;  cap.last().doc.texts("txt代號")
#include "report/Report.h"
#include <vector>

struct CapturedReport {
    report::Output output;     // Preview or Print
    report::Document doc;      // doc.name is the layout class, doc.title the window title
};

// Exports `layout` as `name`.pdf into ZELVORA_ROSTER_PDF_DIR when set (to look at the files), else
// into a temporary folder, and checks that a PDF of some size came out.
void ExpectPdfExport(report::Layout& layout, const QString& name);

// Where a control prints on a page: its first item's left and top from `origin` (twips from the
// paper's corner), its font size and, where given, its width.
struct Placed {
    const char* name;
    int left, top;
    double size;
    int width = 0;
};
void ExpectPlaced(const report::Page& page, QPointF origin, std::initializer_list<Placed> cases);

class ReportCapture {
public:
    // printAccepted: what a print request answers (false = the user cancelled the printer dialog).
    explicit ReportCapture(bool printAccepted = true);
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<CapturedReport>& all() const { return m_captured; }
    int count() const { return int(m_captured.size()); }
    bool empty() const { return m_captured.empty(); }
    const CapturedReport& last() const { return m_captured.back(); }   // only when !empty()
    void clear() { m_captured.clear(); }

private:
    std::vector<CapturedReport> m_captured;
    report::OutputHook m_previous;
};
