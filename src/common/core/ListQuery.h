#pragma once
// A list read by statements: the first statement that gives a row is the list; each later one is
// the fallback read when those before it give nothing (a lookup that shows everything when nothing
// matches). Read whole with ReadAll, or row by row with ListCursor (a lookup showing its first
// rows at once and reading on as the user scrolls).
//
//   ListQuery q;
//   q.add("SELECT 代號, 名稱 FROM T WHERE 名稱 LIKE ? ORDER BY 代號", {pattern});
//   q.add("SELECT 代號, 名稱 FROM T ORDER BY 代號");   // when nothing matches
//   ListCursor cur(c, q);
//   while (cur.next()) use(cur.row());
#include "db/Database.h"
#include <functional>
#include <memory>
#include <vector>

struct ListQuery {
    struct Read {
        QString sql;
        db::Params params;
        // The read gives a few rows at most (a search narrowed to a few candidates): ListCursor
        // reads them at once, as one statement, rather than through a cursor.
        bool few = false;
        // The rows after a row of this read, as a read of its own: ListCursor then reads the list in
        // pages (the statement with a LIMIT appended), each one statement kept prepared, so that the
        // server plans the first page once per connection and no cursor stays open between pages.
        std::function<Read(const db::Row& last)> after;
    };
    std::vector<Read> reads;
    void add(const QString& sql, const db::Params& params = {}) { reads.push_back({sql, params}); }
};

// Every row of the list.
db::Rows ReadAll(db::Connection& c, const ListQuery& q);

// The rows of the list one by one, planned for the first rows coming at once. On PostgreSQL the connection serves nothing else until the
// cursor is at its end or destroyed (a read in pages holds it only while a page is read).
class ListCursor {
public:
    // `firstRows`: how many the caller reads at once (the engine hands that many over together).
    ListCursor(db::Connection& c, ListQuery q, int firstRows = db::Cursor::kFirstRows);
    ~ListCursor();
    ListCursor(const ListCursor&) = delete;
    ListCursor& operator=(const ListCursor&) = delete;
    bool next();                          // false after the last row
    const db::Row& row() const { return m_cursor ? m_cursor->row() : m_rows[m_at]; }
    const QStringList& columns() const;   // known after the first next()

private:
    bool nextOfRead();
    bool nextOfPages(const ListQuery::Read& r);

    db::Connection& m_c;
    ListQuery m_q;
    int m_firstRows;
    size_t m_read = 0;
    bool m_any = false, m_done = false;
    std::unique_ptr<db::Cursor> m_cursor;
    // A read of few rows, read whole, or the current page of a read in pages: its rows, the current
    // one, and whether it was read; the size asked of the page.
    db::Rows m_rows;
    int m_at = -1;
    bool m_whole = false;
    int m_pageSize = 0;
};
