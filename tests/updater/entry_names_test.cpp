/*
 * Checks the archive entry checks: isSafeEntryName takes relative names that stay inside the
 * folder and refuses empty, absolute, one-letter-colon-prefixed, backslashed or parent-stepping
 * names, while entriesAreSafe needs names and listing lines to agree one to one with no link, and
 * refuses an empty archive.
 */
#include "entry_names.h"

#include <gtest/gtest.h>

using duzedozir::entriesAreSafe;
using duzedozir::isSafeEntryName;

TEST(EntryNames, NamesThatStayInsideTheFolder)
{
    for (const char* name : {"a.txt", "data/", "data/s1.sta", "..a", "a..", "a/..b/c", "./a.txt", "ab:c"})
        EXPECT_TRUE(isSafeEntryName(name)) << name;
}

TEST(EntryNames, NamesThatCouldLeaveTheFolder)
{
    // "a/../b" would stay inside yet is refused, so any ".." component is refused.
    for (const char* name : {"", "/etc/passwd", "..", "../kint.txt", "a/../../kint.txt", "a/..", "a/../b",
                             "C:kint.txt", "c:/kint.txt", "x:y", "..\\kint.txt", "a\\b.txt"})
        EXPECT_FALSE(isSafeEntryName(name)) << name;
}

TEST(EntryNames, ListingsMustAgreeAndHoldNoLink)
{
    const QByteArray file = "-rw-r--r--  3.0 unx        3 tx stor 01-Jan-24 12:00 a.txt";
    // The leading 'l' in the listing's mode column marks a symbolic link.
    const QByteArray link = "lrwxrwxrwx  3.0 unx       11 bx stor 01-Jan-24 12:00 a.txt";
    EXPECT_TRUE(entriesAreSafe({"a.txt"}, {file}));
    EXPECT_FALSE(entriesAreSafe({"a.txt"}, {link}));
    // Two names against one listing line do not agree.
    EXPECT_FALSE(entriesAreSafe({"a.txt", "b.txt"}, {file}));
    EXPECT_FALSE(entriesAreSafe({}, {}));
}
