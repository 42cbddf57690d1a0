#pragma once
// Consignment outbound documents (寄庫出庫資料), with the ship-to party and address.
#include "stock/ConsignmentDocumentForm.h"

class frm寄庫出庫作業 : public ConsignmentDocumentForm {
public:
    explicit frm寄庫出庫作業(QWidget* parent = nullptr) : ConsignmentDocumentForm(ConsignmentDirection::Withdrawal, parent) {}
};
