/*
 * Keeps three captioned condition boxes, numbered 1 to 3, in a query frame, which a window shows
 * and hides per option and whose texts it can remember and put back. Index 0 of the arrays stays
 * unused, so an index here equals the number in the object name.
 */
#include "common/QueryDateBoxes.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

QueryDateBoxes::QueryDateBoxes(QFrame* frame)
{
    auto* rows = new QGridLayout;
    for (int i = 1; i <= 3; ++i) {
        m_captions[i] = new QLabel(frame);
        m_captions[i]->setObjectName(QStringLiteral("lbl查詢名稱(%1)").arg(i));
        m_boxes[i] = new QLineEdit(frame);
        m_boxes[i]->setObjectName(QStringLiteral("txt查詢內容(%1)").arg(i));
        m_boxes[i]->setMaxLength(7);
        InstallSelectAllOnFocus(m_boxes[i]);
        rows->addWidget(m_captions[i], i - 1, 0);
        rows->addWidget(m_boxes[i], i - 1, 1);
    }
    for (int i : {2, 3}) InstallKeyFilter(m_boxes[i], 1);
    rows->setColumnStretch(2, 1);
    // Position 3 comes after the title, the options and the first condition row that RecordForm
    // puts into its frame.
    if (auto* l = qobject_cast<QVBoxLayout*>(frame->layout())) l->insertLayout(3, rows);
}

QString QueryDateBoxes::text(int i) const { return m_boxes[i]->text().trimmed(); }

void QueryDateBoxes::show(int i, const QString& caption, const QString& text)
{
    m_captions[i]->setText(caption);
    m_boxes[i]->setText(text);
    m_captions[i]->setVisible(true);
    m_boxes[i]->setVisible(true);
}

void QueryDateBoxes::hide(int i)
{
    m_captions[i]->setVisible(false);
    m_boxes[i]->setVisible(false);
}

void QueryDateBoxes::hideAll()
{
    for (int i = 1; i <= 3; ++i) hide(i);
}

void QueryDateBoxes::remember()
{
    // text() trims, so restore() brings texts back without outer blanks.
    for (int i = 1; i <= 3; ++i) m_remembered[i] = text(i);
}

void QueryDateBoxes::restore()
{
    for (int i = 1; i <= 3; ++i) m_boxes[i]->setText(m_remembered[i]);
}
