/*
 * Checks that QRV_Utils::HTMLEntitiesDecode turns the five named references &amp;, &apos;, &quot;,
 * &lt; and &gt; into their characters, and that it leaves all other text and references as
 * written. Each row of the table below runs as its own parameterised case.
 */
#include "plist/QRV_Utils.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* text;
    const char* expected;
};

class HTMLEntitiesDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(HTMLEntitiesDecodeTest, DecodesTheFiveReferences) {
    const DecodeCase& c = GetParam();
    // .str() gives a std::string, so EXPECT_EQ compares text and not pointers against the const
    // char* expected value.
    EXPECT_EQ(QRV_Utils::HTMLEntitiesDecode(c.text).str(), c.expected);
}

// The name generator names each row by its position, so a failure in the "&amp;amp;" row is
// reported as Case8.
INSTANTIATE_TEST_SUITE_P(
    Cases, HTMLEntitiesDecodeTest,
    testing::Values(DecodeCase{"", ""}, DecodeCase{"plain text", "plain text"},
                    DecodeCase{"Rock &amp; Roll", "Rock & Roll"},
                    DecodeCase{"O&apos;Neill", "O'Neill"},
                    DecodeCase{"&quot;quoted&quot;", "\"quoted\""}, DecodeCase{"&lt;b&gt;", "<b>"},
                    // "&amp;" goes first, so a reference behind it is decoded as well.
                    DecodeCase{"&amp;lt;", "<"}, DecodeCase{"&amp;quot;", "\""},
                    // One level only.
                    DecodeCase{"&amp;amp;", "&amp;"},
                    // Other letter case, numeric and other named references stay.
                    DecodeCase{"&AMP;", "&AMP;"}, DecodeCase{"&#39;", "&#39;"},
                    DecodeCase{"&nbsp;&Lt;", "&nbsp;&Lt;"}, DecodeCase{"&&apos;&", "&'&"},
                    DecodeCase{"Žluťoučký &amp; kůň", "Žluťoučký & kůň"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
