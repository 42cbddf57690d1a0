#pragma once
// A thin writer of Excel workbooks (.xlsx) over libxlsxwriter: one worksheet, text and number
// cells, merged ranges, fonts, alignment, top and bottom borders, row heights, column widths,
// orientation and margins.
// Rows and columns count from 0. The workbook goes through `NewFileInPlace`: its file beside the
// target is made at once (a folder that cannot be written fails there, as every export does) and
// put in its place by save(), so a run that fails before save() leaves an existing file as it was.
//
//   xls::Workbook book(path);
//   xls::CellFormat title;  title.fontName = "標楷體";  title.fontSize = 20;  title.bold = true;
//   book.mergeRange(0, 0, 0, 5, company, title);
//   book.writeNumber(5, 3, 1200.0, {});
//   book.save();                                    // throws std::runtime_error on failure
#include <QString>
#include <memory>

namespace xls {

struct CellFormat {
    enum class Border { None, Thin, Medium };
    QString fontName;        // "" the workbook's default
    double fontSize = 0;     // 0 the default
    bool bold = false;
    bool centre = false;     // horizontally centred
    bool right = false;      // right-aligned (when not centred)
    bool left = false;       // left-aligned (when neither centred nor right); else general
    bool vcentre = true;     // vertically centred
    Border bottom = Border::None;
    Border top = Border::None;

    bool operator==(const CellFormat&) const = default;
};

class Workbook {
public:
    explicit Workbook(const QString& path);   // throws std::runtime_error
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // Width of columns first..last in characters; every cell of them takes `f` unless written otherwise.
    void setColumns(int first, int last, double width, const CellFormat& f);
    void setDefaultRowHeight(double points);
    void setRowHeight(int row, double points);
    void writeText(int row, int col, const QString& text, const CellFormat& f);
    void writeNumber(int row, int col, double value, const CellFormat& f);
    void writeBlank(int row, int col, const CellFormat& f);
    void mergeRange(int row1, int col1, int row2, int col2, const QString& text, const CellFormat& f);
    void setPortrait();
    void setLandscape();
    // Page margins in inches.
    void setMargins(double left, double right, double top, double bottom);
    // Header and footer margins in inches (0 allowed).
    void setHeaderFooterMargins(double header, double footer);
    // Printed `pages` pages wide, as many high as it takes.
    void fitToPagesWide(int pages);
    // Writes the file and puts it at the target path (an existing file there is replaced).
    void save();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace xls
