/*
 * Ties window names to factories; nothing is constructed at registration. One class often serves
 * several names: the customer and vendor lists, the ream and sheet editors and the wide layouts
 * differ just in the constructor arguments their lambdas fix. registerForm takes factories without
 * arguments, registerFormOn those that need the OpenRequest. registerPricingForms covers the
 * windows that need nothing from elsewhere, while RegisterPartyBulkForms has to be given the
 * document settlers and so is a call of its own.
 */
#include "pricing/Forms.h"
#include "common/FormRegistry.h"
#include "pricing/PriceAgreementForm.h"
#include "pricing/BulkAdjust.h"
#include "pricing/frm等級.h"
#include "pricing/frm客戶牌價.h"
#include "pricing/frm客戶牌價_令.h"
#include "pricing/frm客戶牌價_其它.h"
#include "pricing/frm客戶牌價_磅.h"
#include "pricing/frm整批調整_紙品.h"
#include "pricing/frm紙品整批令價調整作業.h"
#include "pricing/frm紙品整批令價調整作業_厚紙.h"
#include "pricing/frm紙品整批磅價調整作業.h"
#include "pricing/frm紙品牌價.h"
#include "pricing/frm紙品輔助視窗_牌價.h"
#include "pricing/frm紙品銷貨牌價.h"
#include "pricing/frm裁工加價.h"
#include "pricing/frm裁工加價設定.h"
#include "pricing/frm銷貨出庫作業_紙品牌價.h"

using pricing::BulkKind;
using pricing::Party;
using pricing::PriceFamily;

void registerPricingForms()
{
    // Names are written as plain literals and decoded here as UTF-8, which their Chinese part
    // needs to come through intact. The factory arrives by value and is moved on, as reg has no
    // further use for it.
    const auto reg = [](const char* name, FormFactory f) { registerForm(QString::fromUtf8(name), std::move(f)); };
    // Price lists by pricing unit: the choosers, the editors, the product picks.
    reg("frm客戶牌價", [] { return new frm客戶牌價(Party::Customer); });
    reg("frm廠商牌價", [] { return new frm客戶牌價(Party::Vendor); });
    reg("frm客戶牌價_磅", [] { return new frm客戶牌價_磅(Party::Customer); });
    reg("frm廠商牌價_磅", [] { return new frm客戶牌價_磅(Party::Vendor); });
    // Ream and sheet lists share one editor class. The PriceFamily passed here tells 令 from 張 and
    // the Party tells customer from vendor, so the four combinations need four names.
    reg("frm客戶牌價_令", [] { return new frm客戶牌價_令(Party::Customer, PriceFamily::Ream); });
    reg("frm廠商牌價_令", [] { return new frm客戶牌價_令(Party::Vendor, PriceFamily::Ream); });
    reg("frm客戶牌價_張", [] { return new frm客戶牌價_令(Party::Customer, PriceFamily::Sheet); });
    reg("frm廠商牌價_張", [] { return new frm客戶牌價_令(Party::Vendor, PriceFamily::Sheet); });
    reg("frm客戶牌價_其它", [] { return new frm客戶牌價_其它(Party::Customer); });
    reg("frm廠商牌價_其它", [] { return new frm客戶牌價_其它(Party::Vendor); });
    reg("frm紙品輔助視窗_牌價", [] { return new frm紙品輔助視窗_牌價(frm紙品輔助視窗_牌價::Mode::PriceList); });
    reg("frm紙品輔助視窗_價格", [] { return new frm紙品輔助視窗_牌價(frm紙品輔助視窗_牌價::Mode::Agreement); });
    reg("frm紙品銷貨牌價", [] { return new frm紙品銷貨牌價; });
    // Price agreements of customers and vendors.
    reg("frm客戶價格資料", [] { return new frm客戶價格資料; });
    reg("frm廠商價格資料", [] { return new frm廠商價格資料; });
    // The price windows of the pricing forms and of the product master, the surcharges.
    for (const QString name : {QStringLiteral("frm銷貨出庫作業_紙品牌價"), QStringLiteral("frm進料入庫作業_紙品牌價")})
        registerFormOn(name, [name](const OpenRequest& r) { return new frm銷貨出庫作業_紙品牌價(name, r); });
    registerFormOn(QStringLiteral("frm紙品牌價"), [](const OpenRequest& r) { return new frm紙品牌價(r); });
    reg("frm裁工加價設定", [] { return new frm裁工加價設定; });
    reg("frm裁工加價", [] { return new frm裁工加價(frm裁工加價::Member::Ream); });
    reg("frm裁工加價1", [] { return new frm裁工加價(frm裁工加價::Member::Pound); });
    reg("frm裁工加價2", [] { return new frm裁工加價(frm裁工加價::Member::Sheet); });
    // Bulk adjustment of product list prices, normal and wide layouts.
    reg("frm整批調整_紙品", [] { return new frm整批調整_紙品; });
    for (bool wide : {false, true}) {
        // The wide layout goes under the same name with a 1 added: the first pass gives
        // frm紙品整批令價調整作業, the second frm紙品整批令價調整作業1. The lambdas capture wide by value, because the
        // loop variable is gone by the time a factory runs.
        const QString w = wide ? QStringLiteral("1") : QString();
        registerForm(QStringLiteral("frm紙品整批令價調整作業") + w, [wide] { return new frm紙品整批令價調整作業(BulkKind::Ream, wide); });
        registerForm(QStringLiteral("frm紙品整批張價調整作業") + w, [wide] { return new frm紙品整批令價調整作業(BulkKind::Sheet, wide); });
        registerForm(QStringLiteral("frm紙品整批磅價調整作業") + w, [wide] { return new frm紙品整批磅價調整作業(BulkKind::Pound, wide); });
        registerForm(QStringLiteral("frm紙品整批其它調整作業") + w, [wide] { return new frm紙品整批磅價調整作業(BulkKind::Other, wide); });
        // For the 厚紙 window the 1 stands before the ending, as in frm紙品整批令價調整作業1_厚紙, so the name
        // is put together with arg and not by appending.
        registerForm(QStringLiteral("frm紙品整批令價調整作業%1_厚紙").arg(w), [wide] { return new frm紙品整批令價調整作業_厚紙(wide); });
    }
    // Bulk adjustment of the party price lists: the chooser and the grade picker (the windows
    // themselves come with the areas that settle the documents they reprice).
    reg("frm整批調整", [] { return new frm整批調整_紙品(true); });
    registerFormOn(QStringLiteral("frm等級"), [](const OpenRequest& r) { return new frm等級(r); });
}

// Registers the party windows under names without 紙品, on the same classes as the product windows;
// what sets them apart is the extra settle argument.
void pricing::RegisterPartyBulkForms(const DocumentSettlers& settle)
{
    for (bool wide : {false, true}) {
        const QString w = wide ? QStringLiteral("1") : QString();
        // settle is captured by value, so the factory holds its own DocumentSettlers and the
        // caller's object need not outlive this call.
        registerForm(QStringLiteral("frm整批令價調整作業") + w, [wide, settle] { return new frm紙品整批令價調整作業(BulkKind::Ream, wide, settle); });
        registerForm(QStringLiteral("frm整批張價調整作業") + w, [wide, settle] { return new frm紙品整批令價調整作業(BulkKind::Sheet, wide, settle); });
        registerForm(QStringLiteral("frm整批磅價調整作業") + w, [wide, settle] { return new frm紙品整批磅價調整作業(BulkKind::Pound, wide, settle); });
        registerForm(QStringLiteral("frm整批其它調整作業") + w, [wide, settle] { return new frm紙品整批磅價調整作業(BulkKind::Other, wide, settle); });
        registerForm(QStringLiteral("frm整批令價調整作業%1_厚紙").arg(w), [wide, settle] { return new frm紙品整批令價調整作業_厚紙(wide, settle); });
    }
}
