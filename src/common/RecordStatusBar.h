#pragma once
// StatusBar1 of a RecordForm: panels 1 to 3 are the mode's (the third takes the room left), panel 4
// shows today's date ("系統日期").
#include <QFrame>
#include <QString>

class QLabel;

class RecordStatusBar : public QFrame {
public:
    explicit RecordStatusBar(QWidget* window);
    QString text(int panel) const;                    // panels 1..4
    void setText(int panel, const QString& text);     // panels 1..3
    // Panels 1 to 3 emptied; a `caption` goes into panel 1, raised, beside panel 2 sunken (its count).
    void showCaption(const QString& caption);

private:
    static constexpr int kModePanels = 3;
    QLabel* m_panels[kModePanels] = {};
    QWidget* m_datePanel = nullptr;
};
