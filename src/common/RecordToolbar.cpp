/*
 * Builds a window's toolbar from a table of keys and reports clicks by key text through one
 * callback. The constructor records each table key in m_actions, and enabling, captions and the
 * pressed state work by searching that list. Keys added later for further query modes or form
 * printing stay outside the list and are reached through the returned actions; showMode and
 * queryModeShown know the added query keys through their own two pointers.
 */
#include "common/RecordToolbar.h"

#include <QAction>
#include <QToolButton>

namespace {

struct ToolKey {
    const char* key;
    const char* caption;
    const char* tip;
};

// The order here is the order on the toolbar, and the constructor places its separators after
// particular keys of it.
const ToolKey kToolKeys[] = {
    {"add", "新增  ", "新增(F1)"},         {"edit", "修改  ", "修改"},
    {"search", "查詢", "查詢(F2)"},         {"print", "列印", "列印(F4)"},
    {"reload", "還原", "還原"},             {"del", "刪除", "刪除(F3)"},
    {"first", "  第一筆  ", "第一筆(Ctrl-Home)"}, {"previous", "上一筆", "上一筆(Page Up)"},
    {"next", "下一筆", "下一筆(Page Down)"}, {"last", "最末筆", "最末筆(Ctrl-End)"},
    {"save", "儲存", "儲存(F8)"},           {"exit", "離開", "離開(ESC)"},
};

// This order is also the index order of the vector that recordKeysState hands out and
// restoreRecordKeys reads back, so both must walk this same array.
const char* const kRecordKeys[] = {"reload", "del", "save", "first", "previous", "next", "last"};

// The key the standard mode shows pressed.
const char* modeKey(RecordMode pageMode)
{
    switch (pageMode) {
    case RecordMode::Add: return "add";
    case RecordMode::Edit: return "edit";
    case RecordMode::Query: return "search";
    case RecordMode::Print: return "print";
    // An empty text matches no key, so showMode then leaves the table's mode keys unpressed.
    default: return "";
    }
}

} // namespace

RecordToolbar::RecordToolbar(QWidget* window, const std::function<void(const QString& key)>& clicked)
    : QToolBar(window)
{
    setObjectName(QStringLiteral("Toolbar1"));
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ToolKey& k : kToolKeys) {
        const QString key = QString::fromUtf8(k.key);
        QAction* a = addAction(QString::fromUtf8(k.caption));
        a->setObjectName(key);
        a->setToolTip(QString::fromUtf8(k.tip));
        // Qt toggles a checkable key by itself when it is clicked, before the callback runs, so
        // the window has to call showMode to make the pressed keys agree with the mode it really
        // ends in.
        if (key == QLatin1String("add") || key == QLatin1String("edit") || key == QLatin1String("search") ||
            key == QLatin1String("print"))
            a->setCheckable(true);
        if (QWidget* w = widgetForAction(a)) w->setObjectName(key);
        // triggered comes from a user's activation and not from setChecked, so showMode can press
        // keys without calling back. With window as the context object the connection ends when
        // the window is destroyed.
        QObject::connect(a, &QAction::triggered, window, [clicked, key] { clicked(key); });
        m_actions.emplace_back(key, a);
        // Groups: the modes, 還原 and 刪除, the moves, 儲存, 離開.
        if (key == QLatin1String("print") || key == QLatin1String("del") || key == QLatin1String("last") || key == QLatin1String("save"))
            addSeparator();
    }
}

// Finds table keys only; for an added key such as "search1" the answer is null.
QToolButton* RecordToolbar::button(const QString& key) const
{
    for (const auto& [k, a] : m_actions)
        if (k == key) return qobject_cast<QToolButton*>(widgetForAction(a));
    return nullptr;
}

bool RecordToolbar::isKeyEnabled(const QString& key) const
{
    for (const auto& [k, a] : m_actions)
        if (k == key) return a->isEnabled();
    return false;
}

void RecordToolbar::setKeyEnabled(const QString& key, bool enabled)
{
    for (const auto& [k, a] : m_actions)
        if (k == key) a->setEnabled(enabled);
}

void RecordToolbar::setKeyText(const QString& key, const QString& caption, const QString& tip)
{
    for (const auto& [k, a] : m_actions)
        if (k == key) {
            a->setText(caption);
            a->setToolTip(tip);
        }
}

void RecordToolbar::setRecordKeysEnabled(bool enabled)
{
    for (const char* k : kRecordKeys) setKeyEnabled(QString::fromUtf8(k), enabled);
}

std::vector<bool> RecordToolbar::recordKeysState() const
{
    std::vector<bool> out;
    for (const char* k : kRecordKeys) out.push_back(isKeyEnabled(QString::fromUtf8(k)));
    return out;
}

void RecordToolbar::restoreRecordKeys(const std::vector<bool>& state)
{
    size_t i = 0;
    // A state shorter than the key list leaves the remaining keys as they are; an empty one
    // changes nothing.
    for (const char* k : kRecordKeys)
        if (i < state.size()) setKeyEnabled(QString::fromUtf8(k), state[i++]);
}

void RecordToolbar::showMode(RecordMode pageMode, RecordMode shownMode)
{
    // own stays null when the window never added that query key. Query1 shown without m_search1
    // therefore falls back to modeKey(Query) and presses "search"; with m_search1 present, pressed
    // is empty and only the added key is checked.
    QAction* own = shownMode == RecordMode::Query1 ? m_search1 : shownMode == RecordMode::QueryToday ? m_today : nullptr;
    const QLatin1String pressed(own ? "" : modeKey(pageMode));
    for (const auto& [k, a] : m_actions)
        if (a->isCheckable()) a->setChecked(!pressed.isEmpty() && k == pressed);
    for (QAction* a : {m_search1, m_today})
        if (a) a->setChecked(a == own);
}

RecordMode RecordToolbar::queryModeShown() const
{
    // The added keys are asked first; "search" counts only when neither of them is pressed.
    if (m_search1 && m_search1->isChecked()) return RecordMode::Query1;
    if (m_today && m_today->isChecked()) return RecordMode::QueryToday;
    for (const auto& [k, a] : m_actions)
        if (k == QLatin1String(modeKey(RecordMode::Query))) return a->isChecked() ? RecordMode::Query : RecordMode::None;
    return RecordMode::None;
}

RecordToolbar::QueryModeKeys RecordToolbar::addQueryModeKeys(const QString& searchTip, const QString& search1Tip,
                                                             const QString& todayTip)
{
    QueryModeKeys keys;
    QAction* print = nullptr;
    // The actions are found by object name, which the constructor set to the key text. Should
    // "print" not be found, insertAction with null appends the new keys at the end.
    for (QAction* a : actions()) {
        if (a->objectName() == QLatin1String("search")) keys.search = a;
        if (a->objectName() == QLatin1String("print")) print = a;
    }
    if (keys.search) {
        // Only the caption changes. The key text stays "search", so lookups and the click callback
        // go on working under it.
        keys.search->setText(QStringLiteral("查詢1"));
        keys.search->setToolTip(searchTip);
    }
    // The new keys are neither connected to the click callback nor entered in m_actions: the
    // caller connects them through the returned pointers, and setKeyEnabled does not reach them.
    keys.search1 = new QAction(QStringLiteral("查詢2"), this);
    keys.search1->setObjectName(QStringLiteral("search1"));
    keys.search1->setToolTip(search1Tip);
    keys.today = new QAction(RecordModeText(RecordMode::QueryToday), this);
    keys.today->setObjectName(QStringLiteral("查當日"));
    keys.today->setToolTip(todayTip);
    m_search1 = keys.search1;
    m_today = keys.today;
    for (QAction* a : {keys.search1, keys.today}) {
        a->setCheckable(true);
        // Inserting each one before print keeps the order search1, 查當日, print. The button exists
        // only once the action is in the toolbar, so it is named afterwards.
        insertAction(print, a);
        if (QWidget* w = widgetForAction(a)) w->setObjectName(a->objectName());
    }
    return keys;
}

std::pair<QAction*, QAction*> RecordToolbar::addFormPrintKeys()
{
    QAction* afterPrint = nullptr;
    const QList<QAction*> all = actions();
    // Takes whatever follows print, normally the separator that closes the mode group, so that the
    // new keys join that group. The loop stops one short because it reads all[i + 1]; with print
    // last, afterPrint stays null and the keys are appended.
    for (qsizetype i = 0; i + 1 < all.size(); ++i)
        if (all[i]->objectName() == QLatin1String("print")) afterPrint = all[i + 1];
    auto* print1 = new QAction(QStringLiteral("套表"), this);
    print1->setObjectName(QStringLiteral("print1"));
    print1->setToolTip(QStringLiteral("套表"));
    print1->setCheckable(true);
    auto* setup = new QAction(QStringLiteral("設定"), this);
    setup->setObjectName(QStringLiteral("設定"));
    setup->setToolTip(QStringLiteral("設定"));
    for (QAction* a : {print1, setup}) {
        insertAction(afterPrint, a);
        widgetForAction(a)->setObjectName(a->objectName());
    }
    return {print1, setup};
}

void RecordToolbar::addEdgeSeparators()
{
    // m_leadingRule doubles as the mark that the rules are in place, so a second call adds
    // nothing.
    if (m_leadingRule) return;
    m_leadingRule = insertSeparator(actions().front());
    addSeparator();
}
