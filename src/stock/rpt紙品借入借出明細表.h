#pragma once
// The detail listing of peer documents of one kind: each document on pages of its own under a
// heading with the kind's title, the document's number, its first line's peer and warehouse, then
// its lines and their number.
#include "report/Report.h"
#include "stock/PeerLending.h"

class rpt紙品借入借出明細表 : public report::Layout {
public:
    explicit rpt紙品借入借出明細表(const PeerListingFilter& filter);

    // Title, peer caption and warehouse caption of a kind.
    static QStringList Captions(const PeerKind& kind);

protected:
    void reportStart() override;

private:
    int m_page = 0;
};
