/*
 * Checks the case-insensitive String type and the text functions built on it. Equality, ordering,
 * hashing, searching, replacing and field splitting all use simple case folding, while Uppercase
 * applies full mapping. Lengths and positions count characters, not bytes. Search results are
 * 1-based, with 0 for not found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/Text.h"

using namespace pf;

TEST(String, EqualityAndOrderIgnoreCase) {
    EXPECT_EQ(String("MatchesResults"), String("matchesresults"));
    EXPECT_EQ(String("a fairly long ASCII key, over eight"), "A FAIRLY LONG ascii KEY, OVER EIGHT");
    EXPECT_FALSE(String("abc") == String("abcd"));
    EXPECT_TRUE(String("abc").equalsExact("abc"));
    EXPECT_FALSE(String("abc").equalsExact("ABC"));
    // Folding maps to lower case: "_" (0x5F) sorts before "b".
    EXPECT_LT(String("A_"), String("AB"));
    // Ordering compares folded text, so "apple" sorts before "Banana" despite the upper-case B.
    EXPECT_LT(String("apple"), String("Banana"));
    // Non-ASCII: simple case folding.
    EXPECT_EQ(String("ΑΘΉΝΑ"), String("αθήνα"));
    EXPECT_EQ(String("ΟΔΟΣ"), String("οδος"));
    EXPECT_EQ(String("οδοσ"), String("οδος"));  // final sigma folds to sigma
    EXPECT_EQ(String("STRAẞE"), String("straße"));
    EXPECT_FALSE(String("STRASSE") == String("straße"));  // no full folding
    EXPECT_EQ(String("\xE2\x84\xAA"), String("k"));       // Kelvin sign folds to ASCII
    EXPECT_LT(String("Zebra"), String("Äpfel"));          // code point order after folding
}

TEST(String, HashAgreesWithEquality) {
    // StringHashNoCase must give equal hashes wherever String equality holds, including the Greek
    // and Kelvin-sign pairs, or unordered containers keyed on String would miss entries. The
    // "ab"/"ba" check shows the hash also depends on order.
    const StringHashNoCase h;
    const std::vector<std::pair<String, String>> equal = {
        {"Key", "KEY"},
        {"", ""},
        {"a long key with more than sixteen bytes", "A LONG KEY WITH MORE THAN SIXTEEN BYTES"},
        {"ΑΘΉΝΑ", "αθήνα"},
        {"\xE2\x84\xAA", "K"},
        {"Straße", "STRAẞE"},
    };
    for (const auto& [a, b] : equal) {
        ASSERT_EQ(a, b) << a.str();
        EXPECT_EQ(h(a), h(b)) << a.str();
        EXPECT_EQ(a.folded(), b.folded()) << a.str();
    }
    EXPECT_NE(h(String("ab")), h(String("ba")));
}

TEST(Text, PositionsCountCharacters) {
    const String greek("Καλημέρα κόσμε");
    // The Greek text is 14 characters, though it has far more bytes, and "straße" is 6.
    EXPECT_EQ(Len(greek), 14);
    EXPECT_EQ(Len(String("straße")), 6);
    EXPECT_EQ(Left(greek, 8).str(), "Καλημέρα");
    EXPECT_EQ(Right(greek, 5).str(), "κόσμε");
    // Positions are 1-based: "Καλημέρα " takes 9 characters, so Mid from 10 starts at "κόσμε", and
    // Mid from 3 for 3 gives "λημ". Position 0 acts as 1. A start past the end or a negative count
    // gives an empty text.
    EXPECT_EQ(Mid(greek, 10).str(), "κόσμε");
    EXPECT_EQ(Mid(greek, 3, 3).str(), "λημ");
    EXPECT_EQ(Mid(String("abc"), 0, 2).str(), "ab");
    EXPECT_EQ(Mid(String("abc"), 5).str(), "");
    EXPECT_EQ(Left(String("abc"), 10).str(), "abc");
    EXPECT_EQ(Right(String("abc"), -1).str(), "");
    EXPECT_EQ(Len(String("a\xFF"
                         "b")),
              3);  // an invalid byte counts as one character
}

TEST(Text, SearchIgnoresCaseUnlessExact) {
    struct Case {
        const char* text;
        const char* find;
        int32_t start;
        int32_t expected;
    };
    // InStr searches from start: starting at 8 in "Hello World" misses "World" at 7. "und" is
    // found at 8, after six Greek letters and a blank. An empty find returns start. "STRASSE"
    // misses "Straße" because folding is simple. The Kelvin sign and k match each other in both
    // directions.
    const Case cases[] = {
        {"Hello World", "world", 1, 7},
        {"Hello World", "WORLD", 8, 0},
        {"abcabc", "C", 4, 6},
        {"abc", "", 2, 2},
        {"abc", "x", 1, 0},
        {"abc", "abcd", 1, 0},
        {"<key>Name</key>", "</KEY>", 1, 10},
        {"Ελλάδα und Straße", "STRASSE", 1, 0},
        {"Ελλάδα und Straße", "straße", 1, 12},
        {"Ελλάδα und Straße", "UND", 1, 8},
        {"ΑΘΉΝΑ, αθήνα", "αθήνα", 1, 1},
        {"ΑΘΉΝΑ, αθήνα", "αθήνα", 2, 8},
        {"<string>Ελλάδα</string>", "</STRING>", 1, 15},
        {"Ωk \xE2\x84\xAA", "K", 3, 4},  // Kelvin sign matches "k" in non-ASCII text
        {"okay", "\xE2\x84\xAA", 1, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(InStr(c.start, String(c.text), String(c.find)), c.expected)
            << c.text << " / " << c.find;
    }
    // The exact search also matches case, and it still counts characters: Ω in "αβγ Ω" is at 5.
    EXPECT_EQ(InStrExact(String("Hello World"), String("world")), 0);
    EXPECT_EQ(InStrExact(String("Hello World"), String("World")), 7);
    EXPECT_EQ(InStrExact(String("Ωmega Ω"), String("Ω")), 1);
    EXPECT_EQ(InStrExact(String("αβγ Ω"), String("Ω")), 5);
}

TEST(Text, ReplaceAllIgnoresCaseAndExactDoesNot) {
    EXPECT_EQ(ReplaceAll("a&lt;b&LT;c", "&lt;", "<").str(), "a<b<c");
    EXPECT_EQ(ReplaceAllExact("a&lt;b&LT;c", "&lt;", "<").str(), "a<b&LT;c");
    EXPECT_EQ(ReplaceAll("aaaa", "aa", "b").str(), "bb");  // left to right, no overlap
    // The exact variant also goes left to right, so "aaa" keeps the last "a" after the first
    // match.
    EXPECT_EQ(ReplaceAllExact("aaa", "aa", "b").str(), "ba");
    EXPECT_EQ(ReplaceAll("abc", "", "x").str(), "abc");
    EXPECT_EQ(ReplaceAll("ΣΟΦΙΑ σοφια", "σοφια", "x").str(), "x x");
    EXPECT_EQ(ReplaceAll("mask \xE2\x84\xAA!", "k", "-").str(), "mas- -!");
    // Replace changes only the first match, and an empty or absent find leaves the text as it is.
    EXPECT_EQ(Replace("Tab Tab", "tab", "x").str(), "x Tab");
    EXPECT_EQ(Replace("Tab", "", "x").str(), "Tab");
    EXPECT_EQ(Replace("Tab", "q", "x").str(), "Tab");
    EXPECT_EQ(Replace("ΣΟΦΙΑ σοφια", "σοφια", "x").str(), "x σοφια");
    EXPECT_EQ(ReplaceAllExact("abc", "", "x").str(), "abc");
    EXPECT_EQ(ReplaceAllExact("abc", "q", "x").str(), "abc");
}

TEST(String, AsciiCaseHelpers) {
    EXPECT_EQ(lowerAscii('A'), 'a');
    EXPECT_EQ(lowerAscii('Z'), 'z');
    // Only A to Z change: '@' and '[' next to them, digits, DEL and high bytes stay.
    for (char c : {'a', '@', '[', '0', '\xC3', '\x7F'})
        EXPECT_EQ(lowerAscii(c), c);
    struct Case {
        const char* a;
        const char* b;
        bool equal;
    };
    // '@' and '`' differ by the same 0x20 as a case pair but are not letters, so they count as
    // different. Non-ASCII bytes must match exactly.
    for (const Case& c :
         {Case{"Dict", "dICT", true}, Case{"", "", true}, Case{"dict", "dic", false},
          Case{"a@", "A`", false}, Case{"\xC3\x89", "\xC3\xA9", false},
          Case{"\xC3\x89", "\xC3\x89", true}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(equalsAsciiNoCase(c.a, c.b), c.equal);
    }
}

TEST(Text, FieldsAndSplit) {
    // An empty text is one empty field. The separator matches ignoring case, so "x" splits "aXbxc"
    // in three and "και" splits the Greek text at "ΚΑΙ". NthField is 1-based and gives an empty
    // text for 0 or for a field past the last.
    EXPECT_EQ(CountFields("", ","), 1);
    EXPECT_EQ(CountFields("a,b,,c", ","), 4);
    EXPECT_EQ(CountFields("aXbxc", "x"), 3);
    EXPECT_EQ(NthField("a,b,,c", ",", 2).str(), "b");
    EXPECT_EQ(NthField("a,b,,c", ",", 3).str(), "");
    EXPECT_EQ(NthField("a,b,,c", ",", 4).str(), "c");
    EXPECT_EQ(NthField("a,b,,c", ",", 5).str(), "");
    EXPECT_EQ(NthField("a,b", ",", 0).str(), "");
    EXPECT_EQ(NthField("G_A_1", "_", 2).str(), "A");
    EXPECT_EQ(NthField("ΑλφαΚΑΙβήτα", "και", 2).str(), "βήτα");

    const auto parts = Split("1,,2", ",");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1].str(), "");
    EXPECT_EQ(Split("", ",").size(), 1u);
    // An empty separator splits into characters, so "aß" gives two parts, not one part per byte.
    const auto chars = Split("aß", "");
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_EQ(chars[1].str(), "ß");
    EXPECT_EQ(Join(parts, "+").str(), "1++2");
}

TEST(Text, CaseTrimCharacters) {
    // Uppercase uses full mapping, so ß becomes "SS", unlike the simple folding used for
    // comparison.
    EXPECT_EQ(Uppercase("straße").str(), "STRASSE");
    EXPECT_EQ(Uppercase("κόσμε").str(), "ΚΌΣΜΕ");
    EXPECT_EQ(Uppercase("o'neil").str(), "O'NEIL");
    EXPECT_EQ(Lowercase("ÄBC").str(), "äbc");
    EXPECT_EQ(Trim(" \t a b \r\n").str(), "a b");
    EXPECT_EQ(LTrim("  x ").str(), "x ");
    EXPECT_EQ(RTrim("  x ").str(), "  x");
    EXPECT_EQ(Chr(13).str(), "\r");
    EXPECT_EQ(Chr(0x3A9).str(), "Ω");
    EXPECT_EQ(Asc("Ωx"), 0x3A9u);
    EXPECT_EQ(Asc(""), 0u);
    EXPECT_TRUE(BeginsWith("bplist00", "BPList"));
    EXPECT_FALSE(BeginsWith("bp", "bplist"));
    EXPECT_TRUE(EndsWith("file.XML", ".xml"));
    EXPECT_TRUE(EndsWith("ΑΘΉΝΑ", "να"));
}
