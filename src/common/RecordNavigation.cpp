// RecordForm's navigation: first, previous, next and last record, through the window's
// NeighbourKey and ShowRecord.
#include "common/RecordForm.h"
#include "common/FormInput.h"
#include "common/LoadPointer.h"
#include "common/MessageConvention.h"
#include "common/WaitCursor.h"

#include <exception>

int RecordForm::MoveKey(db::KeyStep to)
{
    try {
        BusyPointer busy;
        db::Connection& c = db::conn();
        m_stepFoundCurrent = false;
        if (const std::optional<QString> key = NeighbourKey(c, to)) {
            m_currentKey = *key;
            return 0;
        }
        if (to == db::KeyStep::First || to == db::KeyStep::Last) return 0;
        // At an end; with nothing stored at all there is no end to report.
        if (m_stepFoundCurrent) return 1;
        return c.query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(m_table)).empty() ? 0 : 1;
    } catch (const std::exception& e) {
        msg::reportError(QStringLiteral("移動資料錯誤"), e, this);
        return 9;
    }
}

std::optional<QString> RecordForm::NeighbourKey(db::Connection& c, db::KeyStep step)
{
    if (m_goneFromTheEnd)
        return db::neighbourKeyFromTheEnd(c, m_table, m_keyColumn, m_currentKey, step, NavigationRange(), &m_stepFoundCurrent);
    return db::neighbourKey(c, m_table, m_keyColumn, m_currentKey, step, NavigationRange());
}

void RecordForm::GoFirst() { goToEnd(db::KeyStep::First); }
void RecordForm::GoLast() { goToEnd(db::KeyStep::Last); }

// The record page's boxes that the shown record keeps read-only (the key, a stored slip's bank, a
// paid document's date), taken before a step unlocks the inputs, for a step that stays.
QList<QPointer<QWidget>> RecordForm::readOnlyBoxes() const
{
    QList<QPointer<QWidget>> out;
    for (QWidget* w : FormInputs(*const_cast<RecordForm*>(this)))
        if (m_recordPage->isAncestorOf(w) && IsLocked(w) && !HasTabStop(w)) out.append(w);
    return out;
}

void RecordForm::keepShownLooks(const QList<QPointer<QWidget>>& readOnly)
{
    for (QWidget* w : readOnly)
        if (w) LockControl(*w);
    reapplyShowLooks();
}

void RecordForm::goToEnd(db::KeyStep step)
{
    RecordLoad load(*this);
    const QList<QPointer<QWidget>> readOnly = readOnlyBoxes();
    UnlockFormInputs(*this);
    if (MoveKey(step) == 0) {
        if (ShowRecord(m_currentKey) == 9) {
            ReportShowFailure();
            return;
        }
    } else {
        keepShownLooks(readOnly);
    }
    AfterModeChange(m_currentMode);
}

void RecordForm::GoPrevious() { stepOne(db::KeyStep::Previous, QStringLiteral("目前的資料錄位置在第一筆!")); }
void RecordForm::GoNext() { stepOne(db::KeyStep::Next, QStringLiteral("目前的資料錄位置在最後一筆!")); }

void RecordForm::stepOne(db::KeyStep step, const QString& atTheEnd)
{
    RecordLoad load(*this);
    const QList<QPointer<QWidget>> readOnly = readOnlyBoxes();
    UnlockFormInputs(*this);
    const int r = MoveKey(step);
    if (r == 0) {
        if (ShowRecord(m_currentKey) == 9) ReportShowFailure();
        else AfterModeChange(m_currentMode);
        return;
    }
    keepShownLooks(readOnly);
    if (r == 1 || (r == 9 && m_failedStepSaysEnd)) msg::info(atTheEnd, msg::kInfo, this);
}
