#pragma once
// The delivery notes of consignment outbound documents (送貨單_寄庫出庫), one note per document and
// page: on the pre-printed forms 套表1 (rpt送貨單_寄庫出庫_套表_xp) and 套表2
// (rpt送貨單_寄庫出庫_套表1_xp), shifted by the offsets of 送貨單設定, or whole on plain paper,
// half Letter (中一刀, rpt送貨單_寄庫出庫_xp) or a third of it (rpt送貨單_寄庫出庫1_xp).
#include "report/PrintRequest.h"
#include "report/Report.h"

class ConsignmentDeliveryNote : public report::Layout {
public:
    enum class Form { Preprinted1, Preprinted2, HalfLetter, ThirdLetter };
    ConsignmentDeliveryNote(const QString& name, const PrintRequest& request, Form form);

protected:
    void reportStart() override;

private:
    void buildPreprinted1();
    void buildPreprinted2();
    void buildPlain();

    Form m_form;
    int m_top = 300, m_left = 200;   // the pre-printed forms' offsets (送貨單設定)
};

class rpt送貨單_寄庫出庫_套表_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫_套表_xp(const PrintRequest& r)
        : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫_套表_xp"), r, Form::Preprinted1) {}
};
class rpt送貨單_寄庫出庫_套表1_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫_套表1_xp(const PrintRequest& r)
        : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫_套表1_xp"), r, Form::Preprinted2) {}
};
class rpt送貨單_寄庫出庫_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫_xp(const PrintRequest& r) : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫_xp"), r, Form::HalfLetter) {}
};
class rpt送貨單_寄庫出庫1_xp : public ConsignmentDeliveryNote {
public:
    explicit rpt送貨單_寄庫出庫1_xp(const PrintRequest& r)
        : ConsignmentDeliveryNote(QStringLiteral("rpt送貨單_寄庫出庫1_xp"), r, Form::ThirdLetter) {}
};

// The texts a note prints, shared by the four forms.
QString ConsignmentNoteQuantity(double reams, double sheets, const QString& unit);
QString ConsignmentNoteSize(double length, double width, const QString& grain);   // grain "" leaves it out
QString ConsignmentNotePacking(double reams, double sheets, double perBundle);
