#include "xls/Workbook.h"
#include "common/core/NewFile.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <stdexcept>
#include <vector>
#include <xlsxwriter.h>

namespace xls {

struct Workbook::Impl {
    // The file made beside the target at once, so that a folder that cannot be written fails before
    // any work, with the text every export gives; the library writes into a work file of its own.
    std::unique_ptr<NewFileInPlace> out;
    QTemporaryFile work;
    lxw_workbook* book = nullptr;
    lxw_worksheet* sheet = nullptr;
    // The few formats of a sheet, looked up on every cell.
    std::vector<std::pair<CellFormat, lxw_format*>> formats;
    bool saved = false;

    lxw_format* format(const CellFormat& f)
    {
        for (const auto& [made, x] : formats)
            if (made == f) return x;
        lxw_format* x = workbook_add_format(book);
        if (!f.fontName.isEmpty()) format_set_font_name(x, f.fontName.toUtf8().constData());
        if (f.fontSize > 0) format_set_font_size(x, f.fontSize);
        if (f.bold) format_set_bold(x);
        if (f.centre) format_set_align(x, LXW_ALIGN_CENTER);
        else if (f.right) format_set_align(x, LXW_ALIGN_RIGHT);
        else if (f.left) format_set_align(x, LXW_ALIGN_LEFT);
        if (f.vcentre) format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
        if (f.bottom == CellFormat::Border::Thin) format_set_bottom(x, LXW_BORDER_THIN);
        if (f.bottom == CellFormat::Border::Medium) format_set_bottom(x, LXW_BORDER_MEDIUM);
        if (f.top == CellFormat::Border::Thin) format_set_top(x, LXW_BORDER_THIN);
        if (f.top == CellFormat::Border::Medium) format_set_top(x, LXW_BORDER_MEDIUM);
        formats.emplace_back(f, x);
        return x;
    }
};

namespace {

void check(lxw_error e)
{
    if (e != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(e));
}

// A cell's text as the file stores it. A spreadsheet reads "_xHHHH_" in a stored text as the
// character HHHH, and the library escapes only control characters so: an underscore that begins
// such a run in the text itself is stored as "_x005F_", so that the text reads back as written.
QByteArray cellText(const QString& text)
{
    static const QRegularExpression escapeLike(QStringLiteral("_(?=x[0-9A-Fa-f]{4}_)"));
    if (!text.contains(QLatin1String("_x"))) return text.toUtf8();
    QString stored = text;
    stored.replace(escapeLike, QStringLiteral("_x005F_"));
    return stored.toUtf8();
}

} // namespace

Workbook::Workbook(const QString& path) : d(std::make_unique<Impl>())
{
    d->out = std::make_unique<NewFileInPlace>(path);
    d->work.setFileTemplate(QDir::tempPath() + QStringLiteral("/zelvora-workbook-XXXXXX.xlsx"));
    if (!d->work.open()) throw std::runtime_error(d->work.errorString().toStdString());
    d->book = workbook_new(QFile::encodeName(d->work.fileName()).constData());
    if (!d->book) throw std::runtime_error("cannot create the workbook");
    d->sheet = workbook_add_worksheet(d->book, nullptr);
}

Workbook::~Workbook()
{
    if (d->book && !d->saved) workbook_close(d->book);
}

void Workbook::setColumns(int first, int last, double width, const CellFormat& f)
{
    check(worksheet_set_column(d->sheet, lxw_col_t(first), lxw_col_t(last), width, d->format(f)));
}

void Workbook::setDefaultRowHeight(double points) { worksheet_set_default_row(d->sheet, points, LXW_FALSE); }

void Workbook::setRowHeight(int row, double points) { check(worksheet_set_row(d->sheet, lxw_row_t(row), points, nullptr)); }

void Workbook::writeText(int row, int col, const QString& text, const CellFormat& f)
{
    check(worksheet_write_string(d->sheet, lxw_row_t(row), lxw_col_t(col), cellText(text).constData(), d->format(f)));
}

void Workbook::writeNumber(int row, int col, double value, const CellFormat& f)
{
    check(worksheet_write_number(d->sheet, lxw_row_t(row), lxw_col_t(col), value, d->format(f)));
}

void Workbook::writeBlank(int row, int col, const CellFormat& f)
{
    check(worksheet_write_blank(d->sheet, lxw_row_t(row), lxw_col_t(col), d->format(f)));
}

void Workbook::mergeRange(int row1, int col1, int row2, int col2, const QString& text, const CellFormat& f)
{
    check(worksheet_merge_range(d->sheet, lxw_row_t(row1), lxw_col_t(col1), lxw_row_t(row2), lxw_col_t(col2),
                                cellText(text).constData(), d->format(f)));
}

void Workbook::setPortrait() { worksheet_set_portrait(d->sheet); }

void Workbook::setLandscape() { worksheet_set_landscape(d->sheet); }

void Workbook::setMargins(double left, double right, double top, double bottom)
{
    worksheet_set_margins(d->sheet, left, right, top, bottom);
}

void Workbook::setHeaderFooterMargins(double header, double footer)
{
    // The library's header options refuse 0; the sheet's fields take it as written.
    d->sheet->margin_header = header;
    d->sheet->margin_footer = footer;
}

void Workbook::fitToPagesWide(int pages)
{
    worksheet_fit_to_pages(d->sheet, uint16_t(pages), 0);
}

void Workbook::save()
{
    const lxw_error e = workbook_close(d->book);
    d->saved = true;
    if (e != LXW_NO_ERROR) throw std::runtime_error(lxw_strerror(e));
    QFile written(d->work.fileName());
    if (!written.open(QIODevice::ReadOnly)) throw std::runtime_error(written.errorString().toStdString());
    QFile& dest = d->out->device();
    while (!written.atEnd()) {
        const QByteArray chunk = written.read(1 << 20);
        if (chunk.isEmpty() && written.error() != QFileDevice::NoError) throw std::runtime_error(written.errorString().toStdString());
        if (dest.write(chunk) != chunk.size())
            throw std::runtime_error(QStringLiteral("無法寫入檔案 %1: %2").arg(QDir::toNativeSeparators(d->out->target()), dest.errorString()).toStdString());
    }
    // Renamed over the target in one step: a failure leaves the old file as it was.
    d->out->commit();
}

} // namespace xls
