#pragma once
// Consignment intake documents (寄庫入庫資料).
#include "stock/ConsignmentDocumentForm.h"

class frm寄庫入庫作業 : public ConsignmentDocumentForm {
public:
    explicit frm寄庫入庫作業(QWidget* parent = nullptr) : ConsignmentDocumentForm(ConsignmentDirection::Intake, parent) {}
};
