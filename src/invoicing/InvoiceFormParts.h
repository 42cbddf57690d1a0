#pragma once
// Parts the register and allowance windows of both sides share: the party field (code box,
// lookup button, short name) and the print page of the register listings.
#include "invoicing/PartySide.h"
#include <QList>
#include <QString>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// txt客戶代號 / txt廠商代號 with its button scmd客戶代號 / scmd廠商代號 and the name label
// lbl客戶簡稱 / lbl廠商簡稱. A change of the code empties the name: a code counts as chosen only
// while its name shows.
struct PartyField {
    PartySide side;
    QLineEdit* code = nullptr;
    QPushButton* button = nullptr;
    QLabel* name = nullptr;
    double rate = 0;   // the chosen party's invoice tax rate in percent
    bool keepTypedOnCancel = false;   // a lookup left without a choice leaves code and name alone
    QString fetchErrorTitle;          // "" the register windows' title

    // Builds the three controls into `parent` at `row` of `grid` (caption in column `column`).
    void build(QWidget* parent, QGridLayout* grid, int row, int column);
    // Enter in the code: the one party whose code, short name or index code is the text, else the
    // lookup with the text; afterwards code, name and rate from what came back (a
    // cancelled lookup empties them unless keepTypedOnCancel).
    void resolveTyped(QWidget* window);
    // The button: the lookup with no text; a choice fills code, name, rate and focuses `focusAfter`.
    void chooseByLookup(QWidget* window, QWidget* focusAfter);
    void set(const QString& code, const QString& name, const QString& taxRate);
};

// The print page of a register or allowance window: the PrintRange options with lbl列印單筆, the
// range boxes txt列印範圍(i), the kind options sopt單別(0..2), the party box and button, and the
// buttons ssc列印, ssc預覽列印, ssc回前畫面_列印.
struct RegisterPrintPage {
    struct Box {
        int index;        // txt列印範圍(index)
        int maxLength;
        int keyMode;      // 0 none, 1 digits and "-" (dates, padded on leaving), -1 upper-case
    };
    QList<QLineEdit*> boxes;   // by index (nullptr for an index not built)
    QRadioButton* kinds[3] = {};
    QRadioButton* ranges[3] = {};
    QLabel* single = nullptr;
    QPushButton *print = nullptr, *preview = nullptr, *back = nullptr, *partyButton = nullptr;
    int partyBox = 5;

    // Rows: each a caption and the boxes of that row (one, or two with "～" between). Without
    // `singleChosen` no PrintRange option is chosen until the user clicks one (the look is that of
    // 列印單筆 all the same).
    void build(QWidget* page, const PartySide& side, const std::vector<std::pair<QString, std::vector<Box>>>& rows,
               bool singleChosen = true);
    QLineEdit* box(int index) const { return index < boxes.size() ? boxes[index] : nullptr; }
    // "銷貨", "銷貨折讓" or "" (全部) as the kind options stand.
    QString kindFilter(const PartySide& side) const;
    void chooseRange(int option);
};
