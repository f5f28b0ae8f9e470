#include "core/controlcharacters.h"

#include <gtest/gtest.h>

namespace {

TEST(ControlCharacterTest, EveryControlAndSeparatorCountsAndAMemoKeepsItsLineFeeds) {
    const struct {
        QString text;
        bool refused;     // in a name or code
        bool refusedMemo; // in a memo, whose line feeds are its own
    } cases[] = {
        {QString(), false, false},
        {QStringLiteral("亚麻 衬衫 O'Neil \"x\" ‖;,"), false, false},
        {QStringLiteral("a\tb"), true, true},
        {QStringLiteral("a\nb"), true, false},
        {QStringLiteral("a\r\nb"), true, true},
        {QStringLiteral("a\x01"), true, true},
        {QStringLiteral("a\x7f"), true, true},
        {QStringLiteral("a\u0085"), true, true}, // next line
        {QStringLiteral("a\u2028b"), true, true},
        {QStringLiteral("a\u2029b"), true, true},
        {QStringLiteral("a\u00a0b"), false, false}, // a blank that does not break
    };
    for (const auto &c : cases) {
        EXPECT_EQ(HasControlCharacter(c.text), c.refused) << c.text.toStdString();
        EXPECT_EQ(HasControlCharacter(c.text, true), c.refusedMemo) << c.text.toStdString();
    }
    EXPECT_EQ(ControlCharacterHint(QStringLiteral("姓名")), QStringLiteral("||‘姓名’不能有控制字符。"));
}

} // namespace
