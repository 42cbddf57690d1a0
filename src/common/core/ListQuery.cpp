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

ListCursor::ListCursor(db::Connection& c, ListQuery q) : m_c(c), m_q(std::move(q)) {}

ListCursor::~ListCursor() = default;

bool ListCursor::next()
{
    while (!m_done) {
        if (!m_cursor) {
            if (m_read >= m_q.reads.size()) break;
            const ListQuery::Read& r = m_q.reads[m_read];
            m_cursor = std::make_unique<db::Cursor>(m_c, r.sql, r.params, db::Cursor::Plan::FirstRows);
        }
        if (m_cursor->next()) {
            m_any = true;
            return true;
        }
        // At the end: of the list, or of a read that gave nothing (the next one is its fallback).
        if (m_any || m_read + 1 >= m_q.reads.size()) break;
        m_cursor.reset();
        ++m_read;
    }
    m_done = true;
    return false;
}

const QStringList& ListCursor::columns() const
{
    static const QStringList none;
    return m_cursor ? m_cursor->columns() : none;
}
