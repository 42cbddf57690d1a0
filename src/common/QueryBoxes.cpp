/*
 * Creates numbered pairs of caption and query box in a frame, then reads, shows, hides, saves and
 * restores them by number. The numbers m_first to m_last index the member arrays and appear in the
 * object names; the options' captions and lengths count from 0 instead. The methods taking a
 * number do no range check, so it must be one of those created.
 */
#include "common/QueryBoxes.h"
#include "common/FormInput.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

QueryBoxes::QueryBoxes(QWidget* frame, int first, int last, const Options& o)
    : m_first(std::max(first, 0)), m_last(std::min(last, kMost - 1)), m_kept(o.kept)
{
    QWidget* parent = frame;
    QGridLayout* rows = nullptr;
    QHBoxLayout* row = nullptr;
    // A row name wins over oneRow, and the grid is made only when it has a place in the frame;
    // with none of these the controls are plain children of the frame, left unplaced.
    if (!o.rowName.isEmpty()) {
        m_row = parent = new QWidget(frame);
        m_row->setObjectName(o.rowName);
        row = new QHBoxLayout(m_row);
        row->setContentsMargins(0, 0, 0, 0);
    } else if (o.oneRow) {
        row = new QHBoxLayout;
    } else if (o.layoutIndex >= 0) {
        m_grid = rows = new QGridLayout;
    }
    for (int i = m_first; i <= m_last; ++i) {
        // With first = 2, box 2 takes captions[0] and lengths[0].
        const int at = i - m_first;
        m_captions[i] = new QLabel(at < o.captions.size() ? o.captions[at] : QString(), parent);
        m_captions[i]->setObjectName(QStringLiteral("lbl查詢名稱(%1)").arg(i));
        m_boxes[i] = new QLineEdit(parent);
        m_boxes[i]->setObjectName(QStringLiteral("txt查詢內容(%1)").arg(i));
        m_boxes[i]->setMaxLength(at < o.lengths.size() ? o.lengths[at] : o.maxLength);
        if (o.selectAllOnFocus) InstallSelectAllOnFocus(m_boxes[i]);
        if (rows) {
            rows->addWidget(m_captions[i], at, 0);
            rows->addWidget(m_boxes[i], at, 1);
        } else if (row) {
            row->addWidget(m_captions[i]);
            row->addWidget(m_boxes[i], m_row ? 1 : 0);
        }
    }
    // These are box numbers, not positions: with first = 2, a 2 means the first box. Numbers
    // outside the range are skipped.
    for (int i : o.dateBoxes)
        if (i >= m_first && i <= m_last) InstallKeyFilter(m_boxes[i], 1);
    auto* frameLayout = qobject_cast<QVBoxLayout*>(frame->layout());
    if (!frameLayout || o.layoutIndex < 0) return;
    if (m_row) {
        frameLayout->insertWidget(o.layoutIndex, m_row);
    } else if (row) {
        row->addStretch();
        frameLayout->insertLayout(o.layoutIndex, row);
    } else {
        // The empty third column takes the spare width, so captions and boxes stay at the left.
        rows->setColumnStretch(2, 1);
        frameLayout->insertLayout(o.layoutIndex, rows);
    }
}

QString QueryBoxes::text(int i) const { return m_boxes[i]->text().trimmed(); }

void QueryBoxes::show(int i, const QString& caption, const QString& text)
{
    m_captions[i]->setText(caption);
    m_boxes[i]->setText(text);
    setShown(i, true);
}

void QueryBoxes::setShown(int i, bool shown)
{
    m_captions[i]->setVisible(shown);
    m_boxes[i]->setVisible(shown);
}

void QueryBoxes::hideAll()
{
    for (int i = m_first; i <= m_last; ++i) hide(i);
}

void QueryBoxes::remember()
{
    // Trimmed texts are kept, so restore() brings them back without outer blanks; captions and
    // visibility are not saved.
    for (int i = m_first; i <= m_last; ++i) m_remembered[i] = text(i);
}

void QueryBoxes::restore()
{
    for (int i = m_first; i <= m_last; ++i) m_boxes[i]->setText(m_remembered[i]);
}

void QueryBoxes::unlock()
{
    for (int i = m_first; i <= m_last; ++i) SetLocked(m_boxes[i], false);
}
