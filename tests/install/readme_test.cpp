// The README's reflow into paragraphs.
#include "install/readme.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

std::string reflow(const std::string &in)
{
    const uint8_t *bytes = (const uint8_t *)in.data();
    int32_t n = reflow_readme(bytes, (int32_t)in.size(), nullptr);
    std::string out((size_t)n + 1, '?');
    EXPECT_EQ(reflow_readme(bytes, (int32_t)in.size(), out.data()), n);
    EXPECT_EQ(out[(size_t)n], '\0');
    out.resize((size_t)n);
    return out;
}

} // namespace

TEST(Reflow, JoinsLinesAndSeparatesParagraphsByOneEmptyLine)
{
    struct {
        const char *in, *out;
    } cases[] = {
        {"one\r\ntwo\r\n", "one two "},
        {"end.\r\nNext", "end.  Next"}, // two blanks after a period
        {"base-\r\nball", "base-ball"}, // a hyphen joins without a blank
        {"trail   \r\nx", "trail x"},   // blanks at a line's end go
        {"a\r\n\r\nb", "a \n\nb"},
        {"a\r\n\r\n\r\n\r\nb", "a \n\nb"}, // three empty lines as one
        {"a\n\nb", "a \n\nb"},             // bare line feeds alike
        {"100%\r\n", "100% "},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(reflow(c.in), c.out) << c.in;
}

// The counting pass sizes the block: with bare line feeds a line ending in
// a period grows, and the count says by how much.
TEST(Reflow, TheCountCoversTextThatGrows)
{
    std::string in;
    for (int i = 0; i < 500; i++)
        in += "End.\n";
    std::string out = reflow(in);
    EXPECT_EQ(out.size(), 500u * 6);
    EXPECT_GT(out.size(), in.size() + 200);
}
