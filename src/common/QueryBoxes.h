#pragma once
// The condition boxes txt查詢內容(1..n) with their captions lbl查詢名稱(1..n), below the first box of
// a query frame: the further texts (dates, sizes) some windows' conditions take. Each option shows
// the boxes it uses; a query run remembers their texts, which the query page puts back when it is
// entered again without an add or edit in between.
//
//   m_dates = std::make_unique<QueryBoxes>(queryFrame());              // BuildQueryPageControls
//   keepQueryBoxes(m_dates.get());                                    // RecordForm remembers and restores them
//   m_dates->show(2, "起始日期:", RocDateDaysAgo60());                   // ApplyQueryOption
#include <QList>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;

class QueryBoxes {
public:
    // `count` boxes (at most 3) of `maxLength` characters; the `dateBoxes` take digits and "-" only.
    explicit QueryBoxes(QFrame* frame, int count = 3, int maxLength = 7, const QList<int>& dateBoxes = {2, 3});

    QLineEdit* box(int i) const { return m_boxes[i]; }
    QString text(int i) const;   // trimmed
    void show(int i, const QString& caption, const QString& text);
    void hide(int i);
    void hideAll();
    void remember();
    void restore();

private:
    QLineEdit* m_boxes[4] = {};
    QLabel* m_captions[4] = {};
    QString m_remembered[4];
    int m_count;
};
