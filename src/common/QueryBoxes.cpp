#include "common/QueryBoxes.h"
#include "common/TextProcs.h"
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

QueryBoxes::QueryBoxes(QFrame* frame, int count, int maxLength, const QList<int>& dateBoxes) : m_count(std::min(count, 3))
{
    auto* rows = new QGridLayout;
    for (int i = 1; i <= m_count; ++i) {
        m_captions[i] = new QLabel(frame);
        m_captions[i]->setObjectName(QStringLiteral("lbl查詢名稱(%1)").arg(i));
        m_boxes[i] = new QLineEdit(frame);
        m_boxes[i]->setObjectName(QStringLiteral("txt查詢內容(%1)").arg(i));
        m_boxes[i]->setMaxLength(maxLength);
        InstallSelectAllOnFocus(m_boxes[i]);
        rows->addWidget(m_captions[i], i - 1, 0);
        rows->addWidget(m_boxes[i], i - 1, 1);
    }
    for (int i : dateBoxes)
        if (i >= 1 && i <= m_count) InstallKeyFilter(m_boxes[i], 1);
    rows->setColumnStretch(2, 1);
    if (auto* l = qobject_cast<QVBoxLayout*>(frame->layout())) l->insertLayout(3, rows);
}

QString QueryBoxes::text(int i) const { return m_boxes[i]->text().trimmed(); }

void QueryBoxes::show(int i, const QString& caption, const QString& text)
{
    m_captions[i]->setText(caption);
    m_boxes[i]->setText(text);
    m_captions[i]->setVisible(true);
    m_boxes[i]->setVisible(true);
}

void QueryBoxes::hide(int i)
{
    m_captions[i]->setVisible(false);
    m_boxes[i]->setVisible(false);
}

void QueryBoxes::hideAll()
{
    for (int i = 1; i <= m_count; ++i) hide(i);
}

void QueryBoxes::remember()
{
    for (int i = 1; i <= m_count; ++i) m_remembered[i] = text(i);
}

void QueryBoxes::restore()
{
    for (int i = 1; i <= m_count; ++i) m_boxes[i]->setText(m_remembered[i]);
}
