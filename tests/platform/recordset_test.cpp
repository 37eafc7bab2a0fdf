/*
 * Tests Recordset as a cursor over rows that RecordsetBuilder builds in memory, with no database.
 * It covers movement, position, lookup by column name or index, and a forward find.
 */
#include "platform/recordset.h"

#include <gtest/gtest.h>

namespace {

Recordset sample()
{
    // Three rows whose Nev values differ only in case at ids 1 and 3, which lets find show that
    // matching ignores case.
    return RecordsetBuilder::make({"id", "Nev"}, {"INTEGER", "VARCHAR(20)"},
                                  {{1, "Alma"}, {2, "Körte"}, {3, "alma"}});
}

} // namespace

TEST(Recordset, NavigatesLikeACursor)
{
    Recordset rs = sample();
    EXPECT_EQ(rs.recordCount(), 3);
    // Positions are counted from 1; past the last row the position is 0 and values are null.
    EXPECT_EQ(rs.absolutePosition(), 1);
    // Column names match regardless of case.
    EXPECT_EQ(rs.value("NEV").toString(), "Alma");
    rs.moveLast();
    EXPECT_EQ(rs.value(0).toInt(), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.absolutePosition(), 0);
    EXPECT_TRUE(rs.value("id").isNull());
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.value("Nev").toString(), "Körte");
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
}

TEST(Recordset, FindSearchesForwardFromTheCurrentRow)
{
    Recordset rs = sample();
    // find starts at the current row and stays there on a match; with no match it leaves the
    // cursor at eof.
    EXPECT_TRUE(rs.find("Nev", "alma"));
    EXPECT_EQ(rs.value("id").toInt(), 1);
    rs.moveNext();
    EXPECT_TRUE(rs.find("Nev", "ALMA"));
    EXPECT_EQ(rs.value("id").toInt(), 3);
    rs.moveNext();
    EXPECT_FALSE(rs.find("Nev", "Alma"));
    EXPECT_TRUE(rs.eof());
    rs.moveFirst();
    EXPECT_TRUE(rs.find("id", "2"));
    // A default-constructed Recordset is not open.
    EXPECT_FALSE(Recordset().isOpen());
}
