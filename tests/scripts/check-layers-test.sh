#!/usr/bin/env bash
# scripts/check-layers on the tree as it is, then on copies with one planted fault each.
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail=0

expect() {   # expect pass|fail NAME PLANTED-FILE TEXT
  local want=$1 name=$2 file=$3 text=$4 out rc
  rm -rf "$tmp/t" && mkdir -p "$tmp/t" && cp -r "$repo/scripts" "$repo/src" "$tmp/t/"
  [ -n "$file" ] && printf '%s\n' "$text" >>"$tmp/t/$file"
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
expect fail "an area includes another area's header nobody declared" src/stock/CostCarryForward.cpp \
  '#include "pricing/PriceMath.h"'
expect fail "common includes an area" src/common/RecordForm.cpp '#include "master/Phrases.h"'
expect pass "an area includes a declared owner" src/stock/CostCarryForward.cpp '#include "master/Phrases.h"'
exit $fail
