#pragma once
// The widest text a grid column of a known kind holds, read from its heading: a document number
// ("1151231001", a voucher's "11512310001"), an invoice or cheque number, a bank account, a code
// (a product's of 19 characters, a party's of 10, a staff member's of 5), a date ("1151231"), a
// month ("11512") or a line number. Empty for every other column (names, remarks, quantities and
// amounts), whose values a grid may cut.
#include <QString>

QString WidestValueOf(const QString& heading);
// A column of names, descriptions or remarks: a grid short of room cuts these values first.
bool IsNameHeading(const QString& heading);
