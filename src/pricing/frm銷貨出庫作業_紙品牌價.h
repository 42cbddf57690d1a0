#pragma once
// The list-price window of a pricing line priced per ream or sheet (frm銷貨出庫作業_紙品牌價 of
// sales pricing, frm進料入庫作業_紙品牌價 of intake pricing, caption "牌價"): shows the line's
// list price, discount and net price (setPrice), recomputes the net price from the discount on
// Enter, and on 確定 hands the three back (answer(), the net price rounded to two decimals) and is
// accepted. Opened with arg "令" it has the ream captions, else the sheet captions.
#include "common/FormRegistry.h"
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

struct DiscountedPrice {
    double listPrice = 0, discount = 0, netPrice = 0;   // discount in percent
    bool operator==(const DiscountedPrice&) const = default;
};

class frm銷貨出庫作業_紙品牌價 : public QDialog {
public:
    explicit frm銷貨出庫作業_紙品牌價(const QString& name = QStringLiteral("frm銷貨出庫作業_紙品牌價"),
                                      const OpenRequest& request = {}, QWidget* parent = nullptr);

    // The line's prices, before the window is shown.
    void setPrice(const DiscountedPrice& price);
    // The prices confirmed with 確定; nothing when the window was cancelled.
    const std::optional<DiscountedPrice>& answer() const { return m_answer; }

    void RecalcDiscountedPrice();

    // The window registered as `name` over `parent`, for a line of `unit` with these prices: the
    // prices confirmed, nothing when cancelled (or when no such window is registered).
    static std::optional<DiscountedPrice> Ask(const QString& name, const QString& unit, const DiscountedPrice& price,
                                              QWidget* parent);

private:
    void confirm();

    std::optional<DiscountedPrice> m_answer;

    QLineEdit* txt折扣前牌價 = nullptr;
    QLineEdit* txt折扣 = nullptr;
    QLineEdit* txt折扣後牌價 = nullptr;
};
