// Field extractors, replace helpers and byte strings.
#include "core/text_fields.h"

#include <gtest/gtest.h>

#include "core/errors.h"

// SplitField counts '#'-separated fields from 1 and keeps spaces. For "1#2##4", field 3 is "" and
// field 4 is "4". An n of 0 or below gives the first field, and a field past the end gives "". The
// work string must hold the result afterwards, so "stale" is overwritten even by an empty field.
TEST(TextFields, ExtractsNumberedFieldsUntrimmed) {
    struct Case {
        const char* text;
        int n;
        const char* field;
    } hash[] = {{"1#2##4", 3, ""}, {"1#2##4", 4, "4"}, {"a", 5, ""},        {"x#y", 0, "x"},
                {"x#y", -3, "x"},  {"#a", 1, ""},      {" a #b", 1, " a "}, {"", 1, ""}};
    for (const Case& c : hash) {
        std::string work = "stale";
        EXPECT_EQ(SplitField(c.text, c.n, work), c.field) << c.text << " " << c.n;
        EXPECT_EQ(work, c.field);
    }
    // NthField splits on spaces only, so two spaces make an empty field and a tab stays inside its
    // field; GetStatusField splits on '=' in the same way.
    std::string w;
    EXPECT_EQ(NthField("a  b", 2, w), "");
    EXPECT_EQ(NthField("a  b", 3, w), "b");
    EXPECT_EQ(w, "b");
    EXPECT_EQ(NthField(" a", 1, w), "");
    EXPECT_EQ(NthField("a\tb c", 1, w), "a\tb");
    EXPECT_EQ(GetStatusField("k=", 2), "");
    EXPECT_EQ(GetStatusField("k=v=w", 2), "v");
    EXPECT_EQ(GetStatusField("k=v=w", 3), "w");
}

TEST(TextFields, ReplaceHelpers) {
    EXPECT_EQ(ReplaceFirst("a=b=c", "=", ":"), "a:b=c");
    EXPECT_EQ(ReplaceFirst("abc", "x", "y"), "abc");
    // Replacement runs again over its own output: "a####b" becomes "a##b" and then "a#b".
    EXPECT_EQ(ReplaceAll("a####b", "##", "#"), "a#b");
    EXPECT_EQ(ReplaceAll("a#####b##", "##", "#"), "a#b#");
    EXPECT_EQ(ReplaceAll("abc", "x", "y"), "abc");
    EXPECT_EQ(ReplaceAll("l1\r\nl2\r\n", "\r\n", ""), "l1l2");
    EXPECT_EQ(ReplaceAll("aab", "ab", "b"), "b");        // a replacement forms a new occurrence
    EXPECT_EQ(ReplaceAll("aab", "ab", "bxa"), "bxaxa");  // also with a longer replacement
    EXPECT_EQ(ReplaceAll("aaab", "ab", "bxxxa"), "bxxxaxxxaxxxa");
}

TEST(TextFields, ReplaceAllAlwaysEnds) {
    // An empty pattern, or a replacement that holds the pattern, must not loop: "#" to "##"
    // changes each original "#" just once.
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("a#b#", "#", "##"), "a##b##");
    EXPECT_EQ(ReplaceAll("xx", "x", "xyx"), "xyxxyx");
    std::string grown = ReplaceAll("aab", "ab", "bbaa");  // would grow without end
    EXPECT_EQ(grown.substr(0, 2), "bb");
    EXPECT_LT(grown.size(), 2000u);
    EXPECT_EQ(ReplaceAll("abab", "ab", "ba"), "bbaa");
}

TEST(TextFields, ByteStrings) {
    // MKL and MKD give little-endian bytes; 1.0 as an IEEE double is 0x3FF0000000000000, so its
    // last two bytes are F0 3F.
    EXPECT_EQ(MKL(1), std::string("\x01\x00\x00\x00", 4));
    EXPECT_EQ(MKD(1.0), std::string("\0\0\0\0\0\0\xF0\x3F", 8));
    for (int32_t v : {0, 1, -1, 123456789, INT32_MIN, INT32_MAX}) EXPECT_EQ(CVL(MKL(v)), v);
    // CVL takes exactly four bytes; three or five raise ProgramError 1000 with source "CVL".
    try {
        CVL("abc");
        FAIL() << "CVL accepted three characters";
    } catch (const ProgramError& e) {
        EXPECT_EQ(e.number(), 1000);
        EXPECT_EQ(e.source(), "CVL");
        EXPECT_STREQ(e.what(), "Invalid string argument");
    }
    EXPECT_THROW(CVL("abcde"), ProgramError);
}
