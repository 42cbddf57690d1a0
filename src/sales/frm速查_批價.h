#pragma once
// The quick find of a pricing document, caption "速查": asks for a pricing document number, a
// sales document number, or both. Opened by name on OpenRequest{mode = "銷貨批價" (or "進貨批價")},
// which sets the labels; AskPricingQuickFind does it in one call.
#include "sales/SalesDialogUi.h"
#include <optional>

struct PricingQuickFind {
    QString pricingNumber;   // 批價單號 (入庫單號), trimmed
    QString salesNumber;     // 銷貨單號 (採購單號), trimmed
};

class frm速查_批價 : public SalesDialog {
public:
    explicit frm速查_批價(const QString& kind = {}, QWidget* parent = nullptr);

    // What was typed, once 確定 was pressed with at least one box filled; nothing otherwise.
    const std::optional<PricingQuickFind>& answer() const { return m_answer; }

private:
    void confirm();
    QLineEdit* txt批價單號 = nullptr;
    QLineEdit* txt銷貨單號 = nullptr;
    std::optional<PricingQuickFind> m_answer;
};

// Shows the window modally over `caller`; the numbers typed, or nothing when both boxes were left
// empty or the window was cancelled.
std::optional<PricingQuickFind> AskPricingQuickFind(QWidget* caller, const QString& kind = QStringLiteral("銷貨批價"));
