#pragma once
// The figures a page model prints per party, walked in printing order: `key` (a block heading's
// field, or a field of a block's first line) names the party of the figures printed after it, read
// by `parse` when given. An empty text prints nothing, so a party without a name is told by `reset`:
// an item printed where each party begins (a heading's caption, a line's colour box) or after it
// ends (a block's closing rule), which makes the party the empty one until a key is printed.
#include "report/Report.h"
#include "db/Database.h"
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

namespace test {

using PartyFigures = std::map<QString, std::vector<double>>;

inline PartyFigures PrintedPerParty(const report::Document& d, const QString& key, const QStringList& figures, const QString& reset = {},
                                    const std::function<QString(const QString&)>& parse = {})
{
    PartyFigures out;
    QString party;
    for (const report::Page& p : d.pages)
        for (const report::Item& item : p.items) {
            if (!reset.isEmpty() && item.name == reset) party.clear();
            if (item.name == key) party = parse ? parse(item.text) : item.text.trimmed();
            for (qsizetype i = 0; i < figures.size(); ++i)
                if (item.name == figures[i]) {
                    std::vector<double>& f = out[party];
                    f.resize(size_t(figures.size()), 0);
                    f[size_t(i)] += db::jetVal(QString(item.text).remove(QLatin1Char(',')));
                }
        }
    return out;
}

} // namespace test
