#!/usr/bin/env bash
# scripts/check-layers on the tree as it is, then on copies with one planted fault each.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

expect() {   # expect pass|fail NAME PLANTED-FILE TEXT [SED-EXPRESSION applied to CMakeLists.txt]
  local want=$1 name=$2 file=$3 text=$4 graph=${5:-} out rc
  rm -rf "$tmp/t" && mkdir -p "$tmp/t" && cp -r "$repo/scripts" "$repo/src" "$repo/CMakeLists.txt" "$tmp/t/"
  [ -n "$file" ] && printf '%s\n' "$text" >>"$tmp/t/$file"
  [ -n "$graph" ] && sed -i "$graph" "$tmp/t/CMakeLists.txt"
  out=$("$tmp/t/scripts/check-layers" "$tmp/t" 2>&1); rc=$?
  if { [ "$want" = pass ] && [ $rc -ne 0 ]; } || { [ "$want" = fail ] && [ $rc -eq 0 ]; }; then
    echo "FAILED: $name (expected $want, exit $rc)"; echo "$out"; fail=1
  else
    echo "ok: $name"
  fi
}

expect pass "the tree as it is" "" ""
expect fail "an area updates a table of another area" src/stock/CostCarryForward.cpp \
  'static const char* planted = "UPDATE 紙品資料 SET 進貨牌價 = 0";'
expect fail "an area deletes from the settings table" src/pricing/PriceLists.cpp \
  'static const char* planted = "DELETE FROM 系統資料";'
expect fail "an area inserts into another area's table over several lines" src/analysis/Complaints.cpp \
  'static const char* planted = "INSERT INTO
    片語資料 (代號) VALUES (?)";'
expect pass "a declared writer writes the table" src/master/Staff.cpp \
  'static const char* planted = "DELETE FROM 使用者資料明細 WHERE 代號 = ?";'
expect pass "an area writes its own table" src/stock/CostCarryForward.cpp \
  'static const char* planted = "UPDATE 入庫資料 SET 備註 = ?";'
expect fail "an area writes another area's table whose name it fills in at run time" src/stock/CostCarryForward.cpp \
  'static void planted(db::Connection& c, const QString& name) { c.exec(QStringLiteral("UPDATE %1 SET 進貨牌價 = 0").arg(name)); }'
expect fail "an area writes another area's table through a list of its own" src/stock/CostCarryForward.cpp \
  'static const db::WrittenTables kPlanted{"紙品資料"};
static void planted(db::Connection& c) { c.exec(QStringLiteral("UPDATE %1 SET 進貨牌價 = 0").arg(kPlanted("紙品資料"))); }'
expect fail "an area writes another area's table through another area's list" src/stock/CostCarryForward.cpp \
  'static void planted(db::Connection& c, const QString& t) { c.exec(QStringLiteral("DELETE FROM %1").arg(kPartyPriceLists(t))); }'
expect pass "an area writes its own tables through a list" src/stock/CostCarryForward.cpp \
  'static const db::WrittenTables kPlanted{"入庫資料", "出庫資料"};
static void planted(db::Connection& c, const char* t) {
    const QString table = kPlanted(t);
    c.exec(QStringLiteral("UPDATE %1 SET 備註 = ?").arg(table), {QString()});
}'
expect fail "a document type of another area's tables" src/stock/CostCarryForward.cpp \
  'class Planted : public DocumentType { public: Planted() : DocumentType(db::table(QStringLiteral("紙品資料")), db::table(QStringLiteral("紙品倉別"))) {} };'
expect fail "a document type whose tables come from no list" src/stock/CostCarryForward.cpp \
  'class Planted : public DocumentType { public: explicit Planted(const QString& t) : DocumentType(db::table(t), db::table(t)) {} };'
expect pass "a document type of its own area's tables" src/stock/CostCarryForward.cpp \
  'class Planted : public DocumentType { public: Planted() : DocumentType(db::table(QStringLiteral("入庫資料")), db::table(QStringLiteral("入庫明細"))) {} };'
expect fail "a record window of another area's table" src/stock/CostCarryForward.cpp \
  'static void planted(RecordForm* w) { w->setTable(QStringLiteral("紙品資料")); }'
expect fail "src/common writes a table filled in at run time outside its engines" src/common/core/Text.cpp \
  'static void planted(db::Connection& c, const QString& t) { c.exec(QStringLiteral("DELETE FROM %1").arg(t)); }'
expect fail "a table with two lines of writers" scripts/layers.conf 'table 紙品資料 master stock  planted'
expect fail "a header declared twice" scripts/layers.conf 'master/Staff.h  planted'
expect fail "an area includes another area's header nobody declared" src/stock/CostCarryForward.cpp \
  '#include "pricing/PriceMath.h"'
expect fail "common includes an area" src/common/RecordForm.cpp '#include "master/Phrases.h"'
expect pass "an area includes a declared owner" src/stock/CostCarryForward.cpp '#include "master/Phrases.h"'
expect fail "an area includes a declared owner its library does not depend on" src/admin/Users.cpp \
  '#include "master/StockRebuild.h"'
expect fail "an area includes a declared owner of a library that depends on it" src/master/Staff.cpp \
  '#include "stock/ConsignmentPosting.h"'
expect fail "a library includes one its declared dependencies no longer name" "" "" \
  's/^zelvora_area(import DEPS zelvora_maintenance /zelvora_area(import DEPS /'
exit $fail
