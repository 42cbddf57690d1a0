#pragma once
// The product and classification windows on a small catalogue: two categories, a brand, the phrase
// lists the product master fills its lists from, two customers and a vendor.
#include "FormTest.h"
#include "ProductFixture.h"
#include "common/core/RocDate.h"
#include "common/core/globals.h"
#include "master/ProductForms.h"
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <memory>

namespace pw {

inline void seedCatalogue(db::Connection& c)
{
    pf::addCategory(c, S("01"), S("銅版"));
    pf::addCategory(c, S("02"), S("模造"));
    pf::addBrand(c, S("A"), S("A牌"));
    pf::addBrand(c, S("B"), S("B牌"));
    const char* const phrases[][3] = {
        {"01001", "01-計價單位", "令"},  {"01002", "01-計價單位", "磅"},  {"01003", "01-計價單位", "張"},
        {"01004", "01-計價單位", "公斤"}, {"03001", "03-倉別", "甲倉"},    {"03002", "03-倉別", "乙倉"},
        {"04001", "04-包裝方式", "捆裝"}, {"05001", "05-絲向", "直絲"},    {"05002", "05-絲向", "橫絲"},
        {"15001", "15-尺寸", "31*43"},    {"15002", "15-尺寸", "25*35"},   {"16001", "16-基重", "250"},
    };
    for (const auto& p : phrases) pf::addPhrase(c, S(p[0]), S(p[1]), S(p[2]));
    pf::addCustomer(c, S("C1"));
    pf::addCustomer(c, S("C2"));
    pf::addVendor(c, S("V1"));
    c.exec(S("INSERT INTO 公司基本資料 (公司名稱) VALUES ('中興紙業')"));
}

// A window of the product area opened as the main window opens it, on the catalogue.
template <class Form>
class WindowTest : public test::FormTest<Form> {
protected:
    void SetUp() override
    {
        test::FormTest<Form>::SetUp();
        registerProductForms();
        seedCatalogue(this->c());
        today = std::make_unique<ScopedToday>(QDate(2024, 3, 5));
        gReamWeightFormat = S("0.00");
    }
    void TearDown() override
    {
        test::FormTest<Form>::TearDown();
        today.reset();
    }
    QString stored(const QString& sql, const db::Params& p = {}) { return VariantText(this->c().scalar(sql, p)); }
    // Saves a picture of the window at `width` pixels when ZELVORA_SHOTS_DIR names a folder.
    void shoot(const QString& name, int width)
    {
        const QString dir = qEnvironmentVariable("ZELVORA_SHOTS_DIR");
        if (dir.isEmpty()) return;
        const QSize before = this->form->size();
        this->form->resize(width, qMax(before.height(), width * 600 / 1024));
        ui::settle();
        this->form->grab().save(QDir(dir).filePath(QStringLiteral("%1-%2.png").arg(name).arg(width)));
        this->form->resize(before);
        ui::settle();
    }

    std::unique_ptr<ScopedToday> today;
};

} // namespace pw
