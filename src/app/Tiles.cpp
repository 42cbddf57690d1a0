/*
 * Builds the constant tables behind the main window: tile groups, menu bar, window aliases and the
 * controls that modules disable. Small builder functions turn UTF-8 literals into table entries,
 * and each table is a function-local static, built on the first call and then returned by
 * reference. The tables are tied together by plain strings and by position: window names link
 * tiles to aliases, control names link modules to buttons, and a tile's slot decides which feature
 * right is tested for it. A renamed or moved entry therefore has to be followed through the other
 * tables.
 */
#include "app/Tiles.h"
#include <QStringList>

namespace app {
namespace {

using M = PermissionModule;

// The literals are decoded as UTF-8, so the source has to be compiled with that encoding. Leaving
// out wide gives an empty wideForm, which means the tile has one window for both screen widths.
TileDef tile(const char* caption, const char* form, const char* wide = "")
{
    return {QString::fromUtf8(caption), QString::fromUtf8(form), QString::fromUtf8(wide)};
}

// Places the tiles in slots 0 to 7 in the order given and the exit tile in slot 8. Slots left over
// keep an empty caption and so count as hidden: 進貨作業 has three tiles, so its slots 3 to 7 are
// hidden. A ninth tile in the list would be dropped silently.
GroupDef group(const char* name, const char* label, M module, std::vector<TileDef> tiles)
{
    // The button's object name comes from name, not from label, and the two may differ: the group
    // 進貨作業 has the button cmd進貨作業 but shows 採購作業.
    GroupDef g{QString::fromUtf8(name), QStringLiteral("cmd") + QString::fromUtf8(name), QString::fromUtf8(label),
               module, {}};
    for (size_t k = 0; k < tiles.size() && k < kExitTile; ++k) g.tiles[k] = tiles[k];
    g.tiles[kExitTile] = TileDef{kExitCaption, {}, {}};
    return g;
}

// An item without a module carries no feature test of its own, and its position then has no
// effect; the right of its top menu still applies.
MenuEntry item(const char* caption, const char* control, const char* form, std::optional<M> module = {},
               int position = 0)
{
    MenuEntry e;
    e.caption = QString::fromUtf8(caption);
    e.control = QString::fromUtf8(control);
    e.form = QString::fromUtf8(form);
    e.module = module;
    e.position = position;
    return e;
}

// Has neither caption nor form, so the collection of window rights passes over it.
MenuEntry separator(const char* control)
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::Separator;
    e.control = QString::fromUtf8(control);
    return e;
}

// The submenu opens no window itself. Its children carry their own modules and positions, and the
// rights code walks down into them.
MenuEntry submenu(const char* caption, const char* control, std::vector<MenuEntry> children)
{
    MenuEntry e;
    e.kind = MenuEntry::Kind::Submenu;
    e.caption = QString::fromUtf8(caption);
    e.control = QString::fromUtf8(control);
    e.children = std::move(children);
    return e;
}

} // namespace

// The order of tiles inside a group is part of the permission data: slot k is tested as feature
// position k + 1, so 進料入庫作業, second in its group, uses position 2. Inserting a tile in the middle
// would shift every later tile of that group to another user right; a new one belongs at the end.
// The wide form shares the position of the normal form.
const std::vector<GroupDef>& tileGroups()
{
    static const std::vector<GroupDef> all = {
        group("銷貨作業", "銷貨作業", M::銷貨,
              {tile("銷貨作業系統", "frm銷貨作業系統", "frm銷貨作業系統1"),
               tile("銷貨批價作業", "frm銷貨出庫作業", "frm銷貨出庫作業1"),
               tile("銷貨日報明細", "frm銷貨日報明細"), tile("銷貨業績統計", "frm銷貨業績統計"),
               tile("分類統計分析", "frm分類統計分析"), tile("裁工加價設定", "frm裁工加價設定"),
               tile("業務對帳明細", "frm業務對帳明細")}),
        group("進貨作業", "採購作業", M::進貨,
              {tile("進貨作業系統", "frm進貨作業系統", "frm進貨作業系統1"),
               tile("進料入庫作業", "frm進料入庫作業", "frm進料入庫作業1"),
               tile("採購日報明細", "frm進貨日報明細")}),
        group("紙品管理", "紙品管理", M::紙品,
              {tile("紙品基本資料", "frm紙品基本資料"), tile("庫存查詢作業", "frm庫存查詢作業"),
               tile("初始入庫調整", "frm入庫調整作業"), tile("初始出庫調整", "frm出庫調整作業"),
               tile("紙品類別設定", "frm紙類名稱設定"), tile("紙品廠牌設定", "frm紙品廠牌設定")}),
        group("生產管理", "生產管理", M::生產,
              {tile("營業額比重分析", "frm營業額比重分析"), tile("業績統計長條圖", "frm業績統計長條圖"),
               tile("業務客戶分析", "frm業務客戶分析"), tile("長時未交易客戶", "frm長時未交易客戶"),
               tile("紙品進銷分析", "frm紙品進銷分析")}),
        group("應收帳款", "應收帳款", M::應收,
              {tile("請款明細表", "frm請款明細表"), tile("大宗郵件明細", "frm大宗郵件明細"),
               tile("收款銷帳作業", "frm收款銷帳作業"), tile("每月請款總表", "frm每月請款總表"),
               tile("未收款明細表", "frm未收款明細表"), tile("應收帳齡分析", "frm應收帳齡分析"),
               tile("應收票據明細", "frm應收票據明細"), tile("票據代收作業", "frm票據代收作業")}),
        group("應付帳款", "應付帳款", M::應付,
              {tile("付款銷帳作業", "frm付款銷帳作業"), tile("廠商應付明細", "frm廠商應付明細"),
               tile("每月付款總表", "frm每月付款總表"), tile("應付帳齡分析", "frm應付帳齡分析"),
               tile("應付票據明細", "frm應付票據明細"), tile("應付帳款排行榜", "frm應付帳款排行榜")}),
        group("發票登錄", "發票登錄", M::發票,
              {tile("進項發票作業", "frm進項發票作業"), tile("銷項發票作業", "frm銷項發票作業"),
               tile("進項折讓作業", "frm進項折讓作業"), tile("銷項折讓作業", "frm銷項折讓作業"),
               tile("發票庫存表", "frm發票庫存表"), tile("收支管理作業", "frm收支管理作業")}),
        group("基本資料", "基本資料", M::基本,
              {tile("客戶管理系統", "frm客戶管理系統"), tile("廠商管理系統", "frm廠商管理系統"),
               tile("人員管理系統", "frm人員管理系統"), tile("片語基本資料", "frm片語基本資料"),
               tile("銀行基本資料", "frm銀行基本資料")}),
        group("單價調整", "整批調整", M::績效,
              {tile("整批磅價調整", "frm整批磅價調整作業", "frm整批磅價調整作業1"),
               tile("整批令價調整", "frm整批令價調整作業", "frm整批令價調整作業1"),
               tile("整批張價調整", "frm整批張價調整作業", "frm整批張價調整作業1"),
               tile("整批其它調整", "frm整批其它調整作業", "frm整批其它調整作業1"),
               tile("厚紙價格設定", "frm紙類價格設定"),
               tile("厚紙整批調整", "frm整批令價調整作業_厚紙", "frm整批令價調整作業1_厚紙")}),
    };
    return all;
}

// Compares with the group's name, not its label, so 採購作業 finds nothing and gives nullptr. A
// pointer that is returned stays valid until the program ends, because the table is static and
// constant.
const GroupDef* findGroup(const QString& name)
{
    for (const GroupDef& g : tileGroups())
        if (g.name == name) return &g;
    return nullptr;
}

std::array<QString, kTileCount> startViewCaptions() { return {}; }

QStringList allTileCaptions()
{
    QStringList out;
    for (const GroupDef& g : tileGroups())
        for (const TileDef& t : g.tiles)
            if (!t.hidden() && !out.contains(t.caption)) out << t.caption;
    return out;
}

// An item's position is its place in the module's feature string, not its row in the menu, and
// several items may share one: the four entries under 傳票作業 all use position 1 of 會計. The separator
// under 系統維護 takes no number, so the items around it run on from 3 to 4.
const std::vector<TopMenuDef>& topMenus()
{
    static const std::vector<TopMenuDef> all = {
        {QStringLiteral("離開"), QStringLiteral("m離開"), std::nullopt, {}},
        {QStringLiteral("派車作業"), QStringLiteral("m派車作業"), M::運送,
         {item("派車作業系統", "m派車作業系統", "frm運送作業系統", M::運送, 1),
          item("派車價格資料", "m派車價格資料", "frm運費價格資料", M::運送, 2),
          item("派車成本明細", "m派車成本明細", "frm運費成本明細", M::運送, 3),
          item("派車成本總表", "m派車成本總表", "frm運費成本總表", M::運送, 4)}},
        {QStringLiteral("寄庫作業"), QStringLiteral("m寄庫作業"), M::銷售分析,
         {item("寄庫庫存管理", "m寄庫庫存管理", "frm寄庫庫存管理"), item("寄庫入庫作業", "m寄庫入庫作業", "frm寄庫入庫作業"),
          item("寄庫出庫作業", "m寄庫出庫作業", "frm寄庫出庫作業"), item("寄庫異動明細", "m寄庫異動明細", "frm寄庫異動明細"),
          item("同業借入作業", "m同業借入作業", "frm同業借入作業"),
          item("同業借入歸還", "m同業借入歸還", "frm同業借入歸還作業"),
          item("同業借出作業", "m同業借出作業", "frm同業借出作業"),
          item("同業借出歸還", "m同業借出歸還", "frm同業借出歸還作業"),
          item("借出借入餘額表", "m借出借入餘額表", "frm借出借入餘額表"),
          item("紙品異動明細", "m紙品異動明細", "frm紙品異動明細")}},
        {QStringLiteral("客訴系統"), QStringLiteral("m客訴系統"), M::客訴系統,
         {item("客訴作業系統", "m客訴作業系統", "frm客訴作業系統"), item("客訴比重分析", "m客訴比重分析", "frm客訴比重分析")}},
        {QStringLiteral("電子發票"), QStringLiteral("m電子發票"), M::電子發票,
         {item("電子發票作業", "m電子發票作業", "frm發票列印作業"), item("發票月份資料", "m發票月份資料", "frm發票月份資料"),
          item("統一發票明細", "m統一發票明細", "frm統一發票明細"),
          item("依客戶排發票明細", "m依客戶排發票明細", "frm依客戶排發票明細"),
          item("依單號排發票明細", "m依單號排發票明細", "frm依單號排發票明細"),
          item("發票營業額總表", "m發票營業額總表", "frm發票營業額總表")}},
        {QStringLiteral("會計"), QStringLiteral("m會計"), M::會計,
         {submenu("傳票作業", "m傳票作業",
                  {item("傳票輸入作業", "m傳票輸入作業", "frm傳票輸入作業", M::會計, 1),
                   item("現金收入傳票", "m現金收入傳票", "frm現金收入傳票", M::會計, 1),
                   item("現金支出傳票", "m現金支出傳票", "frm現金支出傳票", M::會計, 1),
                   item("整批審單作業", "m整批審單作業", "frm整批審單作業", M::會計, 1)}),
          submenu("分類帳冊", "m分類帳冊",
                  {item("普通日記帳", "m普通日記帳", "frm普通日記帳", M::會計, 2),
                   item("明細分類帳", "m明細分類帳", "frm明細分類帳", M::會計, 2),
                   item("總分類帳", "m總分類帳", "frm總分類帳", M::會計, 2),
                   item("現金帳", "m現金帳", "frm現金帳", M::會計, 2)}),
          submenu("會計報表", "m會計報表",
                  {item("資產負債表", "m資產負債表", "frm資產負債表", M::會計, 3),
                   item("損益表", "m損益表", "frm損益表", M::會計, 3),
                   item("試算表", "m試算表", "frm試算表", M::會計, 3)}),
          submenu("基本資料", "m會計基本資料",
                  {item("會計科目資料", "m會計科目資料", "frm會計科目資料", M::會計, 4),
                   item("科目分類資料", "m科目分類資料", "frm科目分類資料", M::會計, 4),
                   item("摘要基本資料", "m摘要基本資料", "frm摘要基本資料", M::會計, 4)}),
          submenu("票據管理", "m票據管理", {item("票據兌現作業", "m票據兌現作業", "frm票據兌現作業", M::會計, 4)})}},
        {QStringLiteral("系統維護"), QStringLiteral("m系統維護"), M::維護,
         {item("系統維護作業", "m系統維護作業", "frm系統維護作業", M::維護, 1),
          item("系統權限管理", "m系統權限管理", "frm系統權限管理", M::維護, 2),
          item("系統參數設定", "m公司基本資料", "frm公司基本資料", M::維護, 3), separator("m1"),
          item("補填發票作業", "m補填發票作業", "frm補填發票號碼", M::維護, 4),
          item("指送客戶系統", "m指送客戶系統", "frm指送客戶系統", M::維護, 5),
          item("請款備註預設", "m請款備註預設", "frm請款備註預設")}},
        {QStringLiteral("說明"), QStringLiteral("m說明"), std::nullopt,
         {[] {
             // item() has no parameter for modal, so the entry is built first and the flag set on
             // it in place.
             MenuEntry e = item("關於系統", "m關於系統", "frm關於系統");
             e.modal = true;
             return e;
         }()}},
    };
    return all;
}

// Yields ten pairs: four kinds of adjustment, each in normal and wide form, and two for 厚紙. Each
// tileForm must match a form in tileGroups() exactly; a name without a match would collect no
// rights, and its window would be refused to everyone.
const std::vector<WindowOfTile>& windowsOfTiles()
{
    static const std::vector<WindowOfTile> all = [] {
        std::vector<WindowOfTile> v;
        for (const char* kind : {"磅價", "令價", "張價", "其它"})
            for (const char* wide : {"", "1"}) {
                // For 磅價 and "1" the suffix is 磅價調整作業1, which pairs frm紙品整批磅價調整作業1 with
                // frm整批磅價調整作業1.
                const QString suffix = QString::fromUtf8(kind) + QStringLiteral("調整作業") + QString::fromUtf8(wide);
                v.push_back({QStringLiteral("frm紙品整批") + suffix, QStringLiteral("frm整批") + suffix});
            }
        // Handled apart because the wide mark comes before the ending here: 作業1_厚紙, not 作業_厚紙1.
        for (const char* wide : {"", "1"})
            v.push_back({QStringLiteral("frm紙品整批令價調整作業%1_厚紙").arg(QString::fromUtf8(wide)),
                         QStringLiteral("frm整批令價調整作業%1_厚紙").arg(QString::fromUtf8(wide))});
        return v;
    }();
    return all;
}

// The control names must equal the object names built in group() and listed in topMenus(). 績效, the
// module of the group 單價調整, has no entry, so no control is disabled for it and its windows depend
// on their feature rights alone.
const std::vector<ModuleControl>& moduleControls()
{
    static const std::vector<ModuleControl> all = {
        {M::銷貨, QStringLiteral("cmd銷貨作業")},   {M::進貨, QStringLiteral("cmd進貨作業")},
        {M::紙品, QStringLiteral("cmd紙品管理")},   {M::應收, QStringLiteral("cmd應收帳款")},
        {M::應付, QStringLiteral("cmd應付帳款")},   {M::發票, QStringLiteral("cmd發票登錄")},
        {M::基本, QStringLiteral("cmd基本資料")},   {M::生產, QStringLiteral("cmd生產管理")},
        {M::運送, QStringLiteral("m派車作業")},     {M::銷售分析, QStringLiteral("m寄庫作業")},
        {M::客訴系統, QStringLiteral("m客訴系統")}, {M::電子發票, QStringLiteral("m電子發票")},
        {M::會計, QStringLiteral("m會計")},         {M::維護, QStringLiteral("m系統維護")},
    };
    return all;
}

} // namespace app
