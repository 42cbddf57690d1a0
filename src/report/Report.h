#pragma once
// The banded report engine: a layout of sections holding positioned controls (twips),
// format events per section, a data source (query with bound parameters, rows, or an
// array handed over by the caller), pagination into a page model, and output of that
// model to the print preview, a printer or a PDF file.
//
//   class rpt片語名冊資料表 : public report::Layout {
//   public:
//       explicit rpt片語名冊資料表(const PrintRequest& request)     // what the print page asks for
//           : Layout(QStringLiteral("rpt片語名冊資料表"), QStringLiteral("片語名冊資料表")) {
//           setQuery(QStringLiteral("SELECT * FROM 片語資料 WHERE 代號 >= ? ORDER BY 代號"), {request.rptFrom});
//           auto& h = addGroupHeader();            // no key: one group over the report,
//           h.repeatOnEveryPage = true;            // reprinted (and formatted) on every page
//           h.height = 1500;
//           h.addField(QStringLiteral("txt頁次"), 9000, 600, 1000, 300);
//           h.onFormat = [this] { control(QStringLiteral("txt頁次")).text = QString::number(++m_page); };
//           detail().height = 300;
//           detail().addField(QStringLiteral("txt代號"), 0, 0, 1440, 300, QStringLiteral("代號"));
//       }
//   private:
//       void reportStart() override { pageSetup().setMargins(720, 720, 720, 720); m_page = 0; }
//       int m_page = 0;
//   };
//
//   rpt片語名冊資料表 r(request);  r.preview(this);     // or r.print(this), r.exportPdf(path), r.run()
//
// Units: every position, size, height and margin is in twips (1440 per inch, 20 per point).
// The constructor is the layout's Initialize event; reportStart() and reportEnd() bracket a run.
// Exceptions thrown by events propagate to the caller of run()/preview()/print().
#include "db/Database.h"
#include <QColor>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QFont;
class QPainter;
class QWidget;

namespace report {

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;
inline constexpr int kTwipsPerPixel = 15;   // screen pixel; line weights are in these

// ---------------------------------------------------------------- fonts

struct Font {
    QString family = QStringLiteral("新細明體");   // the layout's name: 標楷體, 新細明體, …
    double size = 12;                              // points
    bool bold = false, italic = false, underline = false;
    bool operator==(const Font&) const = default;
};

// A font named with a leading "@" ("@新細明體") is the face's sideways variant: the text runs along the
// line as usual, but each full-width character lies on its side (turned a quarter turn
// anticlockwise), so that the page turned a quarter turn clockwise reads from top to bottom.
// Half-width characters (digits, Latin letters) stay as they are.
bool isSidewaysFont(const Font& f);
bool turnsSideways(QChar c);   // a character an "@" face lays on its side
// Maps 標楷體 / 新細明體 (and their Latin names) to the installed kai / ming faces.
// Call once at start-up, after QApplication exists; later calls do nothing.
void installFontSubstitutions();
// The installed family that renders a layout font name ("標楷體" -> "AR PL UKai TW").
QString fontFamily(const QString& layoutName);
// A QFont for the font with its size as a pixel size in twips (paint in twip coordinates).
QFont qtFont(const Font& f);

// ---------------------------------------------------------------- page set-up

enum class Paper { A4, A3, A5, B4, B5, Letter, Legal, Custom };
enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Paper paper = Paper::A4;
    int customWidth = 0, customHeight = 0;   // twips, for Paper::Custom (as fed, before orientation)
    Orientation orientation = Orientation::Portrait;
    int marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;

    void setPaper(Paper p) { paper = p; }
    void setCustomPaper(int widthTwips, int heightTwips);
    void setMargins(int left, int top, int right, int bottom);
    // Paper width and height in twips as printed (orientation applied).
    QSizeF paperSize() const;
    bool operator==(const PageSetup&) const = default;
};

// ---------------------------------------------------------------- controls and sections

enum class ControlKind { Field, Label, Line, Box, Image, SubReport };
enum class SummaryFunc { None, Sum, Count, PageNumber };
// Group: the section's own group (in the detail the innermost group; outside groups the report).
// Page: records printed on the current page so far.  Report: every record.
enum class SummaryRange { Group, Page, Report };

class Layout;

class Control {
public:
    ControlKind kind = ControlKind::Field;
    QString name;
    // Position inside the section.  Lines run from (left, top) to (left + width, top + height);
    // width or height may be negative (diagonals) or 0 (rules).
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;

    // Fields and labels.  A bound field gets value and text from its data field before the
    // section's onFormat runs; onFormat may overwrite text.  Properties keep what events set.
    QString text;
    QVariant value;
    QString dataField;
    QString format;                  // number output format, e.g. "#,##0", "0.00" (db::jetFormat)
    Font font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool canGrow = false;            // grows downwards to its text and pushes controls below it
    bool vertical = false;           // characters stacked top to bottom (vertical captions)
    QColor foreColor = Qt::black;
    QColor backColor;                // invalid = transparent

    // Summaries (fields): Sum of dataField, Count of its non-null values (of records when no
    // dataField), or the engine's page number.  runningSum: from the range's start to this record.
    SummaryFunc summary = SummaryFunc::None;
    SummaryRange summaryRange = SummaryRange::Group;
    bool runningSum = false;

    // Lines and boxes: weight in screen pixels (15 twips each); 0 draws no border.
    double lineWeight = 1;
    QColor lineColor = Qt::black;

    QImage image;                     // Image: drawn inside its rectangle keeping its proportions
    std::shared_ptr<Layout> subReport;   // SubReport: run at its width, grows with its content

    // Chainable setters for layout code.
    Control& setFont(const QString& family, double size, bool bold = false);
    Control& setAlign(Qt::Alignment a);
    Control& setFormat(const QString& numberFormat);
    Control& setGrow(bool wrapAndGrow = true);   // word wrap + can grow
    Control& setSummary(SummaryFunc f, SummaryRange r = SummaryRange::Group, bool running = false);
    Control& setColors(const QColor& fore, const QColor& back = {});
};

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class NewPage { None, Before, After, BeforeAfter };

class Section {
public:
    Section(SectionKind kind, int level, const Font* defaultFont);
    SectionKind kind() const { return m_kind; }
    int level() const { return m_level; }            // 1..3 for group sections, else 0
    const QString& name() const { return m_name; }   // "PageHeader", "GroupHeader2", "Detail" …

    // Run-time properties, kept between format events.  Height 0 or !visible: no space, no output;
    // controls whose top lies at or below the height are not printed.
    int height = 0;
    bool visible = true;
    bool canGrow = true;              // grows with its growing controls
    NewPage newPage = NewPage::None;  // before: unless the page is still empty; after: next section on a new page

    // Group headers: the key is keyField's value, or groupKey(record) when set; neither = one group
    // spanning the report.  A group breaks whenever its key or an outer key changes between
    // consecutive records (the engine does not sort).
    QString groupField;
    std::function<QVariant(const db::Row&)> groupKey;
    bool repeatOnEveryPage = false;   // reprinted, and formatted again, at the top of each page of its group
    bool keepTogether = false;        // group header: not left alone at the foot of a page

    // Events.  onFormat before the section is measured; onBeforePrint once its page is known.
    std::function<void()> onFormat;
    std::function<void()> onBeforePrint;

    Control& addField(const QString& name, int left, int top, int width, int height, const QString& dataField = {});
    Control& addLabel(const QString& name, int left, int top, int width, int height, const QString& caption);
    Control& addLine(const QString& name, int x1, int y1, int x2, int y2, double weight = 1);
    Control& addBox(const QString& name, int left, int top, int width, int height, double weight = 1);
    Control& addImage(const QString& name, int left, int top, int width, int height, const QImage& image = {});
    Control& addSubReport(const QString& name, int left, int top, int width, int height);

    Control* find(const QString& name);
    Control& control(const QString& name);   // throws std::out_of_range when absent
    std::deque<Control>& controls() { return m_controls; }
    const std::deque<Control>& controls() const { return m_controls; }

private:
    Control& add(ControlKind k, const QString& name, int left, int top, int width, int height);
    SectionKind m_kind;
    int m_level;
    QString m_name;
    const Font* m_defaultFont;
    std::deque<Control> m_controls;
};

// ---------------------------------------------------------------- page model

struct Item {
    enum class Kind { Text, Line, Box, Image } kind = Kind::Text;
    QString name;        // the control's name
    QString section;     // the section's name
    QRectF rect;         // twips from the paper's top-left corner
    QLineF line;         // lines
    QString text;
    Font font;
    Qt::Alignment align;
    bool wordWrap = false;
    QColor color;        // text colour or line/border colour
    QColor backColor;
    double penWidth = 0; // twips; 0 = no border
    QImage image;
};

struct Page {
    int number = 0;      // 1, 2, 3 …
    std::vector<Item> items;

    std::vector<const Item*> find(const QString& name) const;
    QString text(const QString& name) const;              // first text of that control, "" when none
    QStringList texts(const QString& name = {}) const;     // all texts (of that control), in printing order
    bool containsText(const QString& text) const;
};

// The part of a text item the page shows: its text measured in its own font, placed by its
// alignment, cut to its box's width (and, when wrapped, to its box's height). A single line wider
// than its box prints narrowed to the box's width, down to a third of its own width (a long
// short name, an amount with its decimals); only a line wider still is cut.
inline constexpr double kNarrowestText = 1.0 / 3;
struct TextFit {
    QRectF needed;        // where the whole text prints
    bool fits = true;     // nothing of it is cut
    double narrowed = 1;  // its width's share of its own: below 1 a line narrowed to its box
};
TextFit measureText(const Item& textItem);

struct Document {
    QString name;        // the layout class name
    QString title;       // preview window title
    PageSetup setup;
    std::vector<Page> pages;

    int pageCount() const { return int(pages.size()); }
    QSizeF paperSize() const { return setup.paperSize(); }
    QStringList texts(const QString& name) const;          // that control's texts on all pages
    // Texts the page cuts: wider than their box (or taller, when wrapped), or beyond the printable
    // width of the paper. One line each, naming the layout, page, section, control and text.
    QStringList cutTexts() const;
    // Pairs of texts of one page whose ink touches or overlaps: side by side closer than a quarter
    // of the smaller one's font size (a word's space), one above the other closer than an eighth; a unit or sign of one character
    // ("筆", "%") reads with its figure. Also texts that a rule crosses or comes closer to than a
    // sixteenth of their size. One line each, naming the layout, page and both texts (or the rule).
    QStringList touchingTexts() const;
};
// Where a text's ink prints: its measured extent cut to its box's width; for a single line, the
// glyphs' own height within the line.
QRectF textInk(const Item& textItem);

// ---------------------------------------------------------------- layouts

// The caller's array: column (field) index first, record index second, both from 0.
using Array2D = std::vector<std::vector<QVariant>>;

class Layout {
public:
    explicit Layout(const QString& name, const QString& title = {});
    virtual ~Layout();
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    const QString& name() const { return m_name; }
    QString title;                  // preview window title (defaults to the name)
    Font defaultFont;               // font of controls added afterwards
    PageSetup& pageSetup() { return m_setup; }

    Section& reportHeader() { return *m_reportHeader; }
    Section& pageHeader() { return *m_pageHeader; }
    Section& detail() { return *m_detail; }
    Section& pageFooter() { return *m_pageFooter; }
    Section& reportFooter() { return *m_reportFooter; }
    // Adds the next group level (at most 3) with its footer; returns the header.
    Section& addGroupHeader(const QString& keyField = {});
    Section& groupHeader(int level);
    Section& groupFooter(int level);
    int groupCount() const { return int(m_groupHeaders.size()); }
    Section& section(const QString& name);     // throws std::out_of_range
    Control& control(const QString& name);     // in any section; throws std::out_of_range

    // Data source.  Without one the detail prints once, unbound.
    // The query runs when the report runs (after reportStart), on `c` or db::conn().
    void setQuery(const QString& sql, const db::Params& params = {}, db::Connection* c = nullptr);
    void setRows(db::Rows rows);
    // The caller hands the records over as an array; columns name the fields ("0", "1", … when
    // not given).  Each array record is one detail line.  The layout keeps a copy (array()) for
    // look-ahead.  A layout overriding it calls Layout::取得欲列印陣列資料 to keep the rows.
    virtual void 取得欲列印陣列資料(const Array2D& data, const QStringList& columns = {});
    void 取得欲列印陣列資料(const std::vector<std::vector<QString>>& data, const QStringList& columns = {});
    const Array2D& array() const { return m_array; }

    // While running (inside events).
    const db::Rows& rows() const { return m_rows; }
    int recordIndex() const { return m_row; }          // -1 before the first record
    const db::Row& record() const;                     // the current record (group footers: the group's last)
                                                       // look-ahead: rows()[recordIndex() + 1]
    int pageNumber() const { return m_page; }          // the page being filled, from 1

    // Paginates and returns the page model.  One run per instance is the normal use.
    Document run();
    void preview(QWidget* parent = nullptr);           // modal print preview
    bool print(QWidget* parent = nullptr);             // printer dialog first; false when cancelled
    void exportPdf(const QString& path);               // throws std::runtime_error when not writable

protected:
    virtual void reportStart() {}
    virtual void reportEnd() {}

private:
    friend class Paginator;
    void loadData();

    QString m_name;
    PageSetup m_setup;
    std::unique_ptr<Section> m_reportHeader, m_pageHeader, m_detail, m_pageFooter, m_reportFooter;
    std::vector<std::unique_ptr<Section>> m_groupHeaders, m_groupFooters;

    enum class Source { None, Query, Rows } m_source = Source::None;
    QString m_sql;
    db::Params m_params;
    db::Connection* m_conn = nullptr;
    db::Rows m_rows;
    Array2D m_array;
    int m_row = -1;
    int m_page = 0;
};

// ---------------------------------------------------------------- output

enum class Output { Preview, Print };

// Tests replace the preview and the printer: the hook gets the document instead of a dialog and
// returns whether it counts as printed.  Returns the previous hook; an empty hook restores the dialogs.
using OutputHook = std::function<bool(const Document&, Output)>;
OutputHook setOutputHook(OutputHook hook);

void preview(const Document& doc, QWidget* parent = nullptr);
bool print(const Document& doc, QWidget* parent = nullptr);
void writePdf(const Document& doc, const QString& path);
// Paints one page; the painter's coordinates must be twips from the paper's corner.
void paintPage(QPainter& p, const Page& page);

} // namespace report
