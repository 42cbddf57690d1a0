#pragma once
// DetailSheetWindow: the modal sub-record window of a customer or vendor shown in its master
// window, which opens it on the party's code (key()). A sheet fml明細 of lines filled from the top without gaps
// ("前一列資料尚未輸入!"), a delete-line button, a lookup button, 確定 (save and close) and 取消.
// The lines are loaded at the first activation and saved by replacing the party's rows in one
// transaction; a failed save says why ("儲存錯誤") and keeps the window and its lines.
//
// A window supplies the sheet's columns, LoadLines and SaveLines; what it writes back into the
// master window (its marks, its hidden fields) it finds there by name (ownerControl).
#include "common/FormRegistry.h"
#include "master/PartyRules.h"
#include <QDialog>
#include <QSet>
#include <exception>
#include <functional>

class QPushButton;
class QVBoxLayout;
class SheetGrid;
namespace db {
class Connection;
class Rows;
}

class DetailSheetWindow : public QDialog, public OpensOnRecord {
public:
    SheetGrid* sheet() const { return m_sheet; }   // fml明細
    // The lines the window holds as entered (the save writes lines 1..LineCount()).
    int LineCount() const;
    QPushButton* deleteButton() const { return m_delete; }
    QPushButton* lookupButton() const { return m_lookup; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    // `deleteName` / `lookupName`: the objectNames of the two sheet buttons (scmd刪除 / cmd刪除 ...).
    DetailSheetWindow(const QString& name, const QString& caption, QWidget* owner,
                      const QString& deleteName = QStringLiteral("scmd刪除"),
                      const QString& lookupName = QStringLiteral("scmd輔助"));

    // The sheet's headings and their widths in characters (0: hidden).
    void setColumns(const QStringList& headings, const QList<double>& widths);
    // Fills the sheet at the first activation; reports its own failure.
    virtual void LoadLines() = 0;
    // 確定: saves; true closes the window.
    virtual bool SaveLines() = 0;

    // Shows `rows` as the lines (trimmed, null as ""); LineCount = their number.
    void showLines(const db::Rows& rows);
    // The party's code.
    const QString& key() const { return openRequest().key; }
    // Reads `read(c, key())` into the sheet; a failure is shown under "顯示資料錯誤".
    void loadWith(const std::function<db::Rows(db::Connection&, const QString&)>& read);
    // A failed load: shown under "顯示資料錯誤", and 確定 is disabled, so that the lines not read
    // are not replaced by an empty sheet.
    void reportLoadFailure(const std::exception& e);
    // Saves the sheet's lines with `save(c, key(), lines)`; a failure is shown under "儲存錯誤"
    // (a duplicate key as `duplicateText` when given, the cursor then on the line that repeats
    // the key of column `keyColumn`) and returns false.
    bool saveWith(const std::function<void(db::Connection&, const QString&, const SheetLines&)>& save,
                  const QString& duplicateText = {}, int keyColumn = 0);

    // Rows another writer stores for the party while the window is open (a receipt's bank account,
    // a sale's ship-to) outlive a save: the load remembers each shown row by its first `idCells`
    // cells, and the save writes `lines` followed by the rows of `stored` (read inside its
    // transaction) neither shown at the load nor on a line.
    void rememberShownRows(const db::Rows& rows, int idCells);
    SheetLines withRowsStoredMeanwhile(const SheetLines& lines, const db::Rows& stored) const;

    // The master window that opened this one, and its control of that name (nullptr when none).
    QWidget* owner() const { return parentWidget(); }
    QWidget* ownerControl(const QString& name) const;
    // Shows or hides a mark of the master window.
    void setOwnerMark(const QString& name, bool visible) const;
    // Room above the sheet for the window's own fields.
    QVBoxLayout* topArea() const { return m_top; }
    // Where the window opens: centred across with its top edge this far (twips) below the top of
    // the screen's work area; 0 (the default) centres it both ways.
    void setTopTwips(int twips) { m_topTwips = twips; }

    bool event(QEvent* e) override;

private:
    SheetGrid* m_sheet = nullptr;
    QPushButton *m_delete = nullptr, *m_lookup = nullptr, *m_ok = nullptr, *m_cancel = nullptr;
    QVBoxLayout* m_top = nullptr;
    bool m_placed = false;
    int m_topTwips = 0;
    int m_idCells = 0;
    QSet<QString> m_shownIds;
};

// Centres `window` in the work area (CenterForm) and then, when `topTwips` is above 0, puts its top
// edge that far below the work area's top, as far as the window still fits.
void PlaceSubRecordWindow(QWidget* window, int topTwips);

// Reads the cut-and-refuse rule of the contacts sheets: an entry longer than its column's limit
// becomes its longest beginning that fits, "最多只可輸入<limit>個字元!" is shown (訊息) and the edit
// stays open. Connected to the sheet's end-of-edit; `limits` by heading.
void InstallRefusingLimits(SheetGrid* sheet, const QList<QPair<QString, int>>& limits);

// The control `name` of the window that opened `child` (its parent), not one of the child's own.
QWidget* OwnerControl(const QWidget* child, const QString& name);
