#pragma once
// The surcharge dialog of a sale line, caption "裁工小量加價", one per pricing unit of the line:
// frm裁工加價 (令: 令價加％ and 小量加價 shown, 基本量 carried), frm裁工加價1 (磅: 磅價加價),
// frm裁工加價2 (張: 小量加價 shown, 基本量 carried). It reads its slots of gResult (0 令價加價,
// 1 磅價加價, 2 the caller "銷貨" or "批價", 3 小量加價, 4 基本量), fills in the company's defaults
// when sales entry opens it for a line without surcharges, and on 確定 writes its slots back.
#include <QDialog>

class QLineEdit;

class frm裁工加價 : public QDialog {
public:
    enum class Member { Ream, Pound, Sheet };
    explicit frm裁工加價(Member member = Member::Ream, QWidget* parent = nullptr);

    void LoadSurchargeDefaults();

private:
    void confirm();

    Member m_member;
    QLineEdit* txt令價 = nullptr;
    QLineEdit* txt磅價 = nullptr;
    QLineEdit* txt小量加價 = nullptr;
    QLineEdit* txt基本量 = nullptr;
};
