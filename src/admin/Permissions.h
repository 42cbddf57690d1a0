#pragma once
// Users' rights: the fifteen modules, their features, the feature check and the stored
// form of passwords (salted one-way hash, libsodium Argon2id).
#include "common/core/globals.h"
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;
namespace db { class Connection; }

enum class PermissionModule { 銷貨, 進貨, 紙品, 生產, 應收, 應付, 發票, 基本, 績效, 運送, 銷售分析, 客訴系統, 電子發票, 會計, 維護 };

struct ModuleInfo {
    PermissionModule module;
    QString key;             // "銷貨": also the ModuleFlag column of 使用者資料明細
    QString caption;         // the check box caption in the user settings window
    QStringList features;    // feature captions by position (may be empty)
    QString rightColumn() const { return key + QStringLiteral("權限"); }     // 使用者資料
    QString featureColumn() const { return key + QStringLiteral("細部"); }   // 使用者資料明細
};

// The fifteen modules in the column order of 使用者資料.
const std::vector<ModuleInfo>& permissionModules();
const ModuleInfo& moduleInfo(PermissionModule m);

// The logged-in user's right ("0" none, "1" all, "2" some) and feature string of a module.
const QString& moduleRight(PermissionModule m);
const QString& featureString(PermissionModule m);
// The same texts of the settings `s`, for filling them.
QString& moduleRightIn(LoginSettings& s, PermissionModule m);
QString& featureStringIn(LoginSettings& s, PermissionModule m);

// Tests position k (from 1) of the module's feature string as loaded at login.
bool FeatureCheck(PermissionModule m, int position);
// FeatureCheck; on refusal shows "你的權限無法使用該項功能!" under "訊息" and returns false.
bool FeatureCheckOrRefuse(PermissionModule m, int position, QWidget* parent = nullptr);
// That refusal alone.
void RefuseFeature(QWidget* parent = nullptr);

// "0" none, "1" all, "2" some.
QString ModuleRightOf(const QString& featureString);

// Empty password -> empty text; otherwise salt and hash in one text value.
QString HashPassword(const QString& password);
bool VerifyPassword(const QString& typed, const QString& stored);
// A stored hash made with other limits than the ones HashPassword uses now.
bool PasswordNeedsRehash(const QString& stored);

// Adds both rows of a new user with every right granted (administrator) or none.
void InsertUserRows(db::Connection& c, const QString& code, const QString& name, const QString& passwordHash,
                    bool administrator);

// The administrator created together with a new database (code and password from the settings).
void createFirstAdministrator(db::Connection& c, const QString& code, const QString& password);
