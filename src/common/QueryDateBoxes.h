#pragma once
// The condition boxes txt查詢內容(1..3) with their captions lbl查詢名稱(1..3), below the first box of
// a query frame: the further texts (mostly dates) some windows' conditions take. Each option shows
// the boxes it uses; a query run remembers their texts, which the query page puts back when it is
// entered again without an add or edit in between.
//
//   m_dates = std::make_unique<QueryDateBoxes>(queryFrame());          // in the constructor
//   m_dates->show(2, "起始日期:", RocDateDaysAgo60());                   // ApplyQueryOption
//   m_dates->remember();                                              // RunQuery
//   m_dates->restore();                                               // FillQueryLists, when coming back
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;

class QueryDateBoxes {
public:
    // Boxes of 7 characters; boxes 2 and 3 take digits and "-" only.
    explicit QueryDateBoxes(QFrame* frame);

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
};
