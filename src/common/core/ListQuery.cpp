#include "common/core/ListQuery.h"

db::Rows ReadAll(db::Connection& c, const ListQuery& q)
{
    db::Rows rows;
    for (const ListQuery::Read& r : q.reads) {
        rows = c.query(r.sql, r.params);
        if (!rows.empty()) break;
    }
    return rows;
}

namespace {
constexpr int kPageRows = 1000;   // a read in pages, after its first page
}

ListCursor::ListCursor(db::Connection& c, ListQuery q, int firstRows) : m_c(c), m_q(std::move(q)), m_firstRows(firstRows) {}

ListCursor::~ListCursor() = default;

// The next row of the current read, opened (or read whole) on first use.
bool ListCursor::nextOfRead()
{
    const ListQuery::Read& r = m_q.reads[m_read];
    if (r.after) return nextOfPages(r);
    if (r.few) {
        if (!m_whole) {
            m_rows = m_c.query(r.sql, r.params);
            m_whole = true;
            m_at = -1;
        }
        return ++m_at < m_rows.size();
    }
    if (!m_cursor) m_cursor = std::make_unique<db::Cursor>(m_c, r.sql, r.params, db::Cursor::Plan::FirstRows, m_firstRows);
    return m_cursor->next();
}

// The next row of a read in pages: the first page of the rows at once, each later one after the last
// row of the page before; a page shorter than asked is the last.
bool ListCursor::nextOfPages(const ListQuery::Read& r)
{
    if (m_whole && m_at + 1 < m_rows.size()) {
        ++m_at;
        return true;
    }
    if (m_whole && m_rows.size() < m_pageSize) return false;
    const ListQuery::Read page = m_whole ? r.after(m_rows[m_rows.size() - 1]) : r;
    const int size = m_whole ? kPageRows : std::max(m_firstRows, 1);
    db::Rows rows = m_c.query(page.sql + QStringLiteral(" LIMIT %1").arg(size), page.params);
    // An empty page keeps the page before, whose columns the list still shows.
    if (m_whole && rows.empty()) {
        m_pageSize = size;
        m_at = m_rows.size();
        return false;
    }
    m_rows = std::move(rows);
    m_pageSize = size;
    m_whole = true;
    m_at = 0;
    return !m_rows.empty();
}

bool ListCursor::next()
{
    while (!m_done && m_read < m_q.reads.size()) {
        if (nextOfRead()) {
            m_any = true;
            return true;
        }
        // At the end: of the list, or of a read that gave nothing (the next one is its fallback).
        if (m_any || m_read + 1 >= m_q.reads.size()) break;
        m_cursor.reset();
        m_whole = false;
        ++m_read;
    }
    m_done = true;
    return false;
}

const QStringList& ListCursor::columns() const
{
    static const QStringList none;
    if (m_cursor) return m_cursor->columns();
    return m_whole ? m_rows.columns() : none;
}
