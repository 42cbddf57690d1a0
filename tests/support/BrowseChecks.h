#pragma once
// An export window's browse button driven as a user does: a dialog cancelled (it offers `filter`) keeps
// the typed path, a file chosen replaces it.
#include "MessageRecorder.h"
#include "TestText.h"
#include "Ui.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace test {

inline void ExpectBrowseKeepsOrReplacesThePath(QWidget* w, MessageRecorder& rec, const QString& filter)
{
    auto* path = ui::find<QLineEdit>(w, S("txt存放Excel檔路徑"));
    ui::retype(path, S("/tmp/typed.xlsx"));
    rec.clear();
    ui::click(ui::find<QPushButton>(w, S("cmd開啟舊資料庫檔案")));
    ASSERT_EQ(rec.count(), 1);
    EXPECT_EQ(rec.last().kind, RecordedMessage::Kind::File);
    EXPECT_EQ(rec.last().title, filter);
    EXPECT_EQ(path->text(), S("/tmp/typed.xlsx"));
    rec.answerFile(S("/tmp/chosen.xlsx"));
    ui::click(ui::find<QPushButton>(w, S("cmd開啟舊資料庫檔案")));
    EXPECT_EQ(path->text(), S("/tmp/chosen.xlsx"));
}

} // namespace test
