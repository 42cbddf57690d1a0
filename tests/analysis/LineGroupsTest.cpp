// Cells numbered and lines grouped by their cells: which cells are one value and which are not,
// on both sides of the short codes' packed keys (up to 15 ASCII characters).
#include "analysis/LineGroups.h"
#include "TestText.h"
#include <gtest/gtest.h>

namespace {

struct Pair {
    QVariant a, b;
    bool same;
};

const Pair kPairs[] = {
    {QVariant(), QVariant(S("")), false},                                       // none and empty
    {QVariant(S("")), QVariant(S("")), true},
    {QVariant(S("A")), QVariant(S("A") + QChar(0)), false},                     // a last NUL
    {QVariant(S("A")), QVariant(QChar(0) + S("A")), false},
    {QVariant(S("ABCDEFGH1")), QVariant(S("ABCDEFGH2")), false},                // the ninth character
    {QVariant(S("ABCDEFGH")), QVariant(S("ABCDEFGH") + QChar(0)), false},
    {QVariant(S("P12345678901234")), QVariant(S("P123456789012345")), false},   // 15 and 16 characters
    {QVariant(S("P123456789012345")), QVariant(S("P123456789012346")), false},
    {QVariant(S("P123456789012345")), QVariant(S("P123456789012345")), true},
    {QVariant(S("紙A")), QVariant(S("紙B")), false},                            // not ASCII
    {QVariant(S("紙A")), QVariant(S("紙A")), true},
    {QVariant(S("a")), QVariant(S("A")), false},
    {QVariant(S("\x7f")), QVariant(QString(QChar(0xff))), false},
    {QVariant(S("80")), QVariant(80), false},                                   // a text and a number
    {QVariant(80), QVariant(80.0), true},
    {QVariant(QByteArray("B1")), QVariant(S("B1")), true},                      // a blob as its text
};

TEST(CellNumbers, OneNumberPerValue)
{
    for (const Pair& p : kPairs) {
        CellNumbers numbers;
        const quint32 a = numbers.of(p.a);
        const quint32 b = numbers.of(p.b);
        const std::string label = p.a.toString().toStdString() + " / " + p.b.toString().toStdString();
        EXPECT_EQ(a == b, p.same) << label;
        EXPECT_EQ(numbers.of(p.a), a) << label;   // met again
        EXPECT_EQ(numbers.of(p.b), b) << label;
        EXPECT_EQ(numbers.size(), p.same ? 1u : 2u) << label;
        EXPECT_EQ(numbers.value(a).toString(), p.a.toString()) << label;
    }
}

TEST(CellNumbers, FindsTheTextsMetOnly)
{
    CellNumbers numbers;
    const QString met[] = {S("P000001"), S("P123456789012345"), S("紙A"), S("")};
    for (const QString& t : met) numbers.of(t);
    for (quint32 i = 0; i < 4; ++i) EXPECT_EQ(numbers.find(met[i]), qint64(i)) << met[i].toStdString();
    for (const QString& t : {S("P000002"), S("P00000"), S("P0000010"), S("P123456789012346"), S("紙B"), S("P000001") + QChar(0)})
        EXPECT_EQ(numbers.find(t), -1) << t.toStdString();
}

TEST(LineGroups, GroupsByEveryCell)
{
    const auto cols = std::make_shared<const QStringList>(QStringList{S("a"), S("b")});
    LineGroups<int> groups(2);
    auto index = [&](QVariant a, QVariant b) { return groups.indexOf(db::Row(cols, {a, b}), [](const db::Row&) { return 0; }); };
    EXPECT_EQ(index(S("A"), S("B")), 0u);
    EXPECT_EQ(index(S("AB"), S("")), 1u);     // the cells' bounds count
    EXPECT_EQ(index(S("A"), QVariant()), 2u);
    EXPECT_EQ(index(S("A"), S("")), 3u);
    EXPECT_EQ(index(S("A"), 80), 4u);
    EXPECT_EQ(index(S("A"), 80.0), 4u);
    EXPECT_EQ(index(S("A"), S("80")), 5u);
    EXPECT_EQ(index(S("A"), S("B")), 0u);
    EXPECT_EQ(groups.groups().size(), 6u);
}

} // namespace
