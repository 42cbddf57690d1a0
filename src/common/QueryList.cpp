#include "common/QueryList.h"
#include "common/ResultGrid.h"
#include "common/WaitCursor.h"
#include "common/core/Text.h"

#include <exception>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr int kFirstListRows = 100;   // a few screenfuls
constexpr int kListBatch = 1000;

// The query list read by a cursor, a batch of rows at a time, as the grid's texts. A failure ends
// the read and is kept for the caller to report. The cursor opens at the first read.
struct QueryListStream {
    QString sql;
    db::Params params;
    std::unique_ptr<db::Cursor> cursor;
    bool opened = false;
    QStringList headings;
    std::exception_ptr error;
    // Rows already shown from a statement of their own: the list must begin with them.
    std::vector<QStringList> shown;
    bool stale = false;   // it began otherwise (stored meanwhile): it is to be shown afresh

    std::vector<QStringList> read(int count)
    {
        if (!shown.empty()) {
            const std::vector<QStringList> again = rows(int(shown.size()));
            if (again != shown) {
                stale = !error;
                cursor.reset();
                return {};
            }
            shown.clear();
        }
        return rows(count);
    }

    std::vector<QStringList> rows(int count)
    {
        std::vector<QStringList> out;
        try {
            if (!opened) {
                opened = true;
                cursor = std::make_unique<db::Cursor>(db::conn(), sql, params, db::Cursor::Plan::FirstRows, kFirstListRows);
            }
            if (!cursor) return out;
            while (int(out.size()) < count && cursor->next()) out.push_back(texts(cursor->row()));
            if (headings.isEmpty()) headings = cursor->columns();
        } catch (...) {
            error = std::current_exception();
            cursor.reset();
            return out;
        }
        if (int(out.size()) < count) cursor.reset();   // at its end: the connection serves others again
        return out;
    }

    // Every row at once, in one statement (a first screenful of its own, read whole anyway).
    std::vector<QStringList> all()
    {
        std::vector<QStringList> out;
        try {
            const db::Rows rows = db::conn().query(sql, params);
            out.reserve(size_t(rows.size()));
            for (const db::Row& r : rows) out.push_back(texts(r));
            headings = rows.columns();
        } catch (...) {
            error = std::current_exception();
        }
        return out;
    }

    static QStringList texts(const db::Row& r)
    {
        QStringList out;
        out.reserve(r.size());
        for (int i = 0; i < r.size(); ++i) out << VariantText(r[i]);
        return out;
    }
};

} // namespace

void LoadQueryList(ResultGrid& grid, const QueryStatement& list, const QueryStatement& first,
                   const std::function<void()>& bound, const std::function<void(int rows)>& counted)
{
    auto stream = std::make_shared<QueryListStream>();
    stream->sql = list.sql;
    stream->params = list.params;
    std::vector<QStringList> shown;
    if (!first.sql.isEmpty()) {
        QueryListStream head;
        head.sql = first.sql;
        head.params = first.params;
        shown = head.all();
        if (head.error) std::rethrow_exception(head.error);
        stream->headings = head.headings;
        stream->shown = shown;
    } else {
        shown = stream->read(kFirstListRows);
        if (stream->error) std::rethrow_exception(stream->error);
    }
    grid.bind(stream->headings, shown, [stream](int count) { return stream->read(count); });
    bound();
    grid.setHighlight(grid.dataRows() > 0);
    counted(grid.dataRows());
    while (grid.canFetchMore()) {
        LetEventsRun();
        grid.fetchTo(grid.dataRows() + kListBatch);
        counted(grid.dataRows());
    }
    if (stream->error) {
        grid.clearRows();
        counted(0);
        std::rethrow_exception(stream->error);
    }
    if (stream->stale) {
        QueryListStream whole;
        whole.sql = list.sql;
        whole.params = list.params;
        std::vector<QStringList> rows = whole.rows(std::numeric_limits<int>::max());
        if (whole.error) {
            grid.clearRows();
            counted(0);
            std::rethrow_exception(whole.error);
        }
        grid.bind(whole.headings, rows, {});
        bound();
        counted(grid.dataRows());
    }
}
