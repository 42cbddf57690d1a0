#pragma once
// The surcharge dialog of a sale line, caption "裁工小量加價", one per pricing unit of the line:
// frm裁工加價 (令: 令價加％ and 小量加價 shown, 基本量 carried), frm裁工加價1 (磅: 磅價加價),
// frm裁工加價2 (張: 小量加價 shown, 基本量 carried). It shows its members of the line's surcharges,
// fills in the company's defaults when sales entry opens it for a line without surcharges, and on
// 確定 hands the surcharges back with its members as shown.
#include "pricing/PriceLookup.h"
#include <QDialog>
#include <optional>

class QLineEdit;

class frm裁工加價 : public QDialog {
public:
    enum class Member { Ream, Pound, Sheet };
    explicit frm裁工加價(Member member = Member::Ream, QWidget* parent = nullptr);

    // The line's surcharges, before the window is shown; `fromSalesEntry`: opened by sales entry
    // (not sales pricing), which takes the defaults for a line without surcharges.
    void setSurcharges(const pricing::LineSurcharges& given, bool fromSalesEntry);
    // The surcharges confirmed with 確定; nothing when the window was cancelled.
    const std::optional<pricing::LineSurcharges>& answer() const { return m_answer; }

    void LoadSurchargeDefaults();

private:
    void confirm();

    Member m_member;
    pricing::LineSurcharges m_given;
    std::optional<pricing::LineSurcharges> m_answer;
    QLineEdit* txt令價 = nullptr;
    QLineEdit* txt磅價 = nullptr;
    QLineEdit* txt小量加價 = nullptr;
    QLineEdit* txt基本量 = nullptr;
};
