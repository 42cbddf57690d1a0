#pragma once
// The engines side by side: one generated data set in an embedded file and on a server, every
// query page, lookup and listing window run on each with the same inputs; what they show must be
// the same rows in the same order.
#include "db/Database.h"
#include <QString>

namespace bench {

struct DiffOptions {
    db::ConnectionInfo embedded, server;   // scratch databases, made here
    QString only;                          // the windows whose names match ("" every window)
    bool plants = true;                    // each planted engine difference must be found as well
    QString dump;                          // a file to write every showing of the embedded engine into ("" none)
};

// Generates the data on both, runs every window on each and prints what differs. Needs a
// QApplication. Returns the number of differences found plus the planted ones missed.
int engineDifferences(const DiffOptions& options);

} // namespace bench
