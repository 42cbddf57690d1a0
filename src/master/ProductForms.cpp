/*
 * Ties the names of the paper product windows to functions that create them, so that a window can
 * be opened by name without its class being known there.
 */
#include "master/ProductForms.h"
#include "common/FormRegistry.h"
#include "master/frm紙品代號說明.h"
#include "master/frm紙品倉別.h"
#include "master/frm紙品基本資料.h"
#include "master/frm紙品廠牌設定.h"
#include "master/frm紙品特性.h"
#include "master/frm紙品類別設定.h"
#include "master/frm紙類價格設定.h"
#include "master/frm紙類名稱設定.h"
#include "master/frm計算令價.h"

void registerProductForms()
{
    // The text repeats the class name by hand and the compiler does not compare them, so renaming
    // a class leaves its registered name as it was.
    registerForm(QStringLiteral("frm紙品基本資料"), [] { return new frm紙品基本資料; });
    registerForm(QStringLiteral("frm紙品倉別"), [] { return new frm紙品倉別; });
    registerForm(QStringLiteral("frm紙品特性"), [] { return new frm紙品特性; });
    registerForm(QStringLiteral("frm紙品代號說明"), [] { return new frm紙品代號說明; });
    registerForm(QStringLiteral("frm計算令價"), [] { return new frm計算令價; });
    registerForm(QStringLiteral("frm紙品廠牌設定"), [] { return new frm紙品廠牌設定; });
    registerForm(QStringLiteral("frm紙類名稱設定"), [] { return new frm紙類名稱設定; });
    registerForm(QStringLiteral("frm紙類價格設定"), [] { return new frm紙類價格設定; });
    registerForm(QStringLiteral("frm紙品類別設定"), [] { return new frm紙品類別設定; });
}
