// The document model: stable line numbers that an edit never hands out twice.
#include "common/core/Document.h"
#include <gtest/gtest.h>

namespace {

// Numbers come out in the order the model holds its lines, so comparing the result checks order as
// well as content.
std::vector<int> numbers(const DocumentModel& d)
{
    std::vector<int> out;
    for (const DocumentLine& l : d.lines()) out.push_back(l.number);
    return out;
}

// Builds a model holding the given line numbers as stored lines of document A001. Each quantity is
// ten times its line number, so {1, 3, 7} carries 10, 30 and 70.
DocumentModel loaded(const std::vector<int>& lineNumbers)
{
    DocumentModel d;
    std::vector<DocumentLine> lines;
    for (int n : lineNumbers) {
        DocumentLine l;
        l.number = n;
        l.values[QStringLiteral("數量")] = n * 10;
        lines.push_back(l);
    }
    d.setStoredLines(lines);
    d.markStored(QStringLiteral("A001"));
    return d;
}

TEST(DocumentModel, ALineAddedInAnEditNeverTakesTheNumberOfOneRemoved)
{
    DocumentModel d = loaded({1, 2, 3});
    ASSERT_TRUE(d.removeLine(3));
    // Only 1 and 2 are left here, so counting from the remaining lines would give 3 again.
    EXPECT_EQ(d.addLine().number, 4);
    ASSERT_TRUE(d.removeLine(4));
    // The rule also covers a number handed out in this edit and never stored: 4 stays used.
    EXPECT_EQ(d.addLine().number, 5);
    EXPECT_EQ(numbers(d), std::vector<int>({1, 2, 5}));
    // The loaded lines stay as they were read, whatever the edit does.
    EXPECT_EQ(d.loadedLines().size(), 3u);
    EXPECT_EQ(d.loadedLines()[2].number, 3);
}

TEST(DocumentModel, NumbersFollowTheHighestStoredLineNotTheCount)
{
    // Lines 2 and 4 were removed by earlier edits: a new line is 8, after the highest.
    DocumentModel d = loaded({1, 3, 7});
    // Asking for the next number does not use it up, so the line added below still gets 8.
    EXPECT_EQ(d.nextLineNumber(), 8);
    EXPECT_EQ(d.addLine().number, 8);
}

TEST(DocumentModel, WindowOrderKeepsNumbersAndDropsLinesNotListed)
{
    DocumentModel d = loaded({1, 2, 3});
    d.line(2)->choices[QStringLiteral("分倉")] = QStringLiteral("A倉");
    // The list sets the order as well as the selection: 3 comes before 2, and 1 is dropped.
    d.keepLines({3, 2});
    EXPECT_EQ(numbers(d), std::vector<int>({3, 2}));
    EXPECT_EQ(d.line(2)->choices.value(QStringLiteral("分倉")).toString(), "A倉");
    EXPECT_EQ(d.line(1), nullptr);
    // The last line in order is now 2, but numbering goes on from the highest, 3.
    EXPECT_EQ(d.addLine().number, 4);
    // A number the model has no line for is refused with an exception, not skipped.
    EXPECT_THROW(d.keepLines({9}), std::logic_error);
}

TEST(DocumentModel, ResetStartsANewDocumentAndSavingMakesTheLinesTheLoadedOnes)
{
    DocumentModel d = loaded({1, 2});
    d.choices[QStringLiteral("加價")] = 100;
    d.reset();
    EXPECT_TRUE(d.isNew());
    EXPECT_TRUE(d.lines().empty());
    EXPECT_TRUE(d.choices.isEmpty());
    // A reset also restarts the numbering, although the loaded lines went up to 2.
    EXPECT_EQ(d.addLine().number, 1);
    d.addLine();
    d.markStored(QStringLiteral("B001"));
    EXPECT_EQ(d.storedNumber(), "B001");
    EXPECT_EQ(d.loadedLines().size(), 2u);
}

TEST(DocumentModel, ValuesReadTrimmedAndByTheirLeadingNumber)
{
    DocumentLine l;
    l.values[QStringLiteral("紙品代號")] = QStringLiteral("  P01 ");
    l.values[QStringLiteral("數量")] = QStringLiteral("12.5令");
    EXPECT_EQ(l.text(QStringLiteral("紙品代號")), "P01");
    // Reading stops at the unit after the figure, and a name with no value counts as 0.
    EXPECT_DOUBLE_EQ(l.amount(QStringLiteral("數量")), 12.5);
    EXPECT_DOUBLE_EQ(l.amount(QStringLiteral("沒有")), 0);
}

} // namespace
