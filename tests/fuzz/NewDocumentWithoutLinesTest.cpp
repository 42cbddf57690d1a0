// The document windows whose new document may stand without lines: saved from the page as it opens
// (no line typed), the header is written alone and the window says it was saved.
#include "app/AppTestSupport.h"
#include "FuzzDocuments.h"
#include "SeededShell.h"
#include "Ui.h"
#include "common/DocumentForm.h"
#include <QToolButton>
#include <memory>

namespace new_document_without_lines_test {

class NewDocumentWithoutLines : public fuzzdocs::SeededShell, public ::testing::WithParamInterface<const char*> {};

TEST_P(NewDocumentWithoutLines, SavesItsHeaderAlone)
{
    SCOPED_TRACE(GetParam());
    std::unique_ptr<RecordForm> w(apptest::showRecordForm(S(GetParam())));
    auto* d = dynamic_cast<DocumentForm*>(w.get());
    ASSERT_TRUE(d);
    ui::click(w->toolButton(S("add")));
    ui::settle();
    const DocumentType& type = d->documentType();
    ASSERT_EQ(apptest::countRows(c(), type.headerTable.qname()), 0);
    rec.clear();
    ui::click(w->toolButton(S("save")));
    ui::settle();
    ASSERT_EQ(rec.texts(), QStringList{S("資料儲存完畢!")});
    EXPECT_EQ(apptest::countRows(c(), type.headerTable.qname()), 1);
    EXPECT_EQ(apptest::countRows(c(), type.lineTable.qname()), 0);
}

const char* const kWindows[] = {
    "frm入庫調整作業", "frm出庫調整作業", "frm紙品撥入撥出", "frm同業借出作業", "frm同業借入作業", "frm同業借出歸還作業",
    "frm同業借入歸還作業", "frm銷項折讓作業", "frm進項折讓作業", "frm傳票輸入作業", "frm現金收入傳票", "frm現金支出傳票",
    "frm月過帳作業",
};

INSTANTIATE_TEST_SUITE_P(Windows, NewDocumentWithoutLines, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<const char*>& i) { return "w" + std::to_string(i.index); });

} // namespace new_document_without_lines_test
