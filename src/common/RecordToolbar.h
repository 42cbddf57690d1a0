#pragma once
// Toolbar1 of a RecordForm: its twelve keys by their key text (add edit search print reload del
// first previous next last save exit), the four mode keys checkable and pressed for their mode, and
// the keys some windows add (the further query modes, the pre-printed form's 套表 and 設定).
#include "common/RecordMode.h"
#include <QString>
#include <QToolBar>
#include <functional>
#include <utility>
#include <vector>

class QAction;
class QToolButton;

class RecordToolbar : public QToolBar {
public:
    // The toolbar at the top of `window`; a click on one of the twelve keys calls `clicked` with its key text.
    RecordToolbar(QWidget* window, const std::function<void(const QString& key)>& clicked);

    QToolButton* button(const QString& key) const;
    bool isKeyEnabled(const QString& key) const;
    void setKeyEnabled(const QString& key, bool enabled);
    void setKeyText(const QString& key, const QString& caption, const QString& tip);
    // reload del save first previous next last.
    void setRecordKeysEnabled(bool enabled);
    // Which of the record keys are enabled, in a fixed order, and those keys put back as they were.
    std::vector<bool> recordKeysState() const;
    void restoreRecordKeys(const std::vector<bool>& state);
    // The key of the standard mode `pageMode` pressed, the other mode keys not; the query page in
    // 查詢1 or 查當日 (`shownMode`) shows the key of its own mode where the window has one.
    void showMode(RecordMode pageMode, RecordMode shownMode = RecordMode::None);
    // The query mode whose key shows pressed (查詢, 查詢2 or 查當日), None when no query key does.
    RecordMode queryModeShown() const;

    // "search" becomes 查詢1 (`searchTip`), and the checkable keys 查詢2 ("search1", `search1Tip`)
    // and 查當日 (`todayTip`) go in before 列印.
    struct QueryModeKeys {
        QAction* search = nullptr;
        QAction* search1 = nullptr;
        QAction* today = nullptr;
    };
    QueryModeKeys addQueryModeKeys(const QString& searchTip, const QString& search1Tip, const QString& todayTip);
    // 套表 ("print1", checkable) and 設定 after 列印: {print1, 設定}.
    std::pair<QAction*, QAction*> addFormPrintKeys();
    // A rule also before the first key and after the last (離開), besides those between the groups.
    void addEdgeSeparators();

private:
    std::vector<std::pair<QString, QAction*>> m_actions;   // the twelve, by key text
    QAction *m_search1 = nullptr, *m_today = nullptr;       // the further query modes' keys
    QAction* m_leadingRule = nullptr;
};
