#pragma once
// The window of one kind of peer document (PeerLending.h): borrowing, lending and the return of
// each. The four windows are one design worked on four kinds; each is a class of its own
// (frm同業借入作業, frm同業借出作業, frm同業借入歸還作業, frm同業借出歸還作業) that only names its kind.
//
// Record page: txt單號, txt日期, txt備註 and the line grid fml明細 (紙品代號, 紙品名稱, 令, 張, the
// peer's code (zero width) and name, the warehouse, 令數 and 時間 (hidden), 備註) with cmd刪除 and
// cmd輔助. A borrowing or lending names a peer per line: products and peers are typed and resolved
// (or looked up with F9 / cmd輔助), warehouses picked from the 03-倉別 list. A return names its peer
// in the header (txt客戶代號, lbl客戶簡稱, the lookup scmd客戶代號) and the document it returns
// (Txt原單號); choosing the peer loads what is still out with it as the lines, of which only 令, 張
// and 備註 can be changed. The return of lent paper also carries each line's cap (應還數量, hidden).
//
// The window opens in 修改 on the highest number of its kind. Query page: five conditions and a
// date range (txt查詢內容(1), (2)). Print page: the detail listing rpt紙品借入借出明細表 over eight
// range boxes txt列印範圍(0..7).
#include "common/DocumentForm.h"
#include "common/LookupWindow.h"
#include "stock/PeerLending.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class PeerLendingForm : public DocumentForm {
public:
    PeerLendingForm(const PeerKind& kind, const QString& formName, const QString& caption);

    const PeerKind& kind() const { return m_kind; }
    // Grid columns.
    enum Column { kCode = 1, kName, kReams, kSheets, kPeerCode, kPeerName, kWarehouse, kCount, kTime, kRemark, kCap };

    // A return: the lines of what is still out with the peer (each with all of it), replacing the grid's.
    void LoadOutstanding(const QString& peer);

    void ReadDocument() override;
    void RunQuery() override;
    void EnterPrintMode() override;
    void PrintRecords(bool preview) override;

protected:
    void OnFirstActivation() override;
    void EnterOpeningMode() override { EnterEditMode(); }
    void AddDefaults() override;
    void AfterModeChange(RecordMode mode) override;
    int ShowRecord(const QString& key) override;
    bool CheckInput() override;
    void ShowDocument() override;
    bool FormKeyDown(QKeyEvent* e) override;
    void BuildQuerySql() override;
    void ApplyQueryOption(int index) override;

private:
    void buildRecordPage();
    void buildQueryDates();
    void BuildQueryPageControls() override;
    void BuildPrintPageControls() override;
    void endCellEdit(int row, int col, QString& text, bool& cancel);
    void gridKeyDown(int& key);
    void lookUpInGrid();
    bool resolveProduct(int row, QString& text);
    bool resolvePeerInGrid(int row, QString& text);
    // The peer vendor whose code, short name or index code is `text`; a failure is reported.
    std::optional<LookupChoice> findPeer(const QString& text);
    void enterPeer();
    void choosePeer();
    void chooseReturnedDocument();
    void choosePrintPeer();
    void choosePrintOption(int option);
    QString warehouseHeading() const;
    QString peerHeading() const;

    PeerKind m_kind;
    QLineEdit *m_number = nullptr, *m_date = nullptr, *m_remark = nullptr, *m_peer = nullptr, *m_returned = nullptr;
    QLabel* m_peerName = nullptr;
    QPushButton *m_peerButton = nullptr, *m_returnedButton = nullptr, *m_delete = nullptr, *m_lookup = nullptr;
    // Query page: the date range (boxes 1 and 2) and their remembered texts.
    QueryBoxes* m_queryDates = nullptr;   // txt查詢內容(1), (2)
    // Print page.
    QRadioButton* m_printOptions[3] = {};
    QLabel* m_printSingle = nullptr;
    QLineEdit* m_printBoxes[8] = {};
    QPushButton *m_printPeer = nullptr, *m_print = nullptr, *m_preview = nullptr, *m_printBack = nullptr;
};
