#include "tests/support/programstate.h"
#include "masterdata/codeordering.h"
#include "masterdata/entrylist.h"
#include "masterdata/frm4.h"
#include "masterdata/frmb.h"
#include "masterdata/shoplist.h"
#include "masterdata/shopsave.h"
#include "tests/masterdata/masterdatafixture.h"
#include "ui/entrypoints/settings.h"

#include <QLineEdit>
#include <functional>

namespace {

// Every write of a save failed in turn (the n-th INSERT, UPDATE or commit):
// no row, journal row or counter step stays, the cache and the lists are as
// before, and the dialog stays open with what was typed. The first n that
// fails nothing lets the save through.
class SaveFaultTest : public MasterDataFixture {
protected:
    void TearDown() override {
        FailNthWrite(0);
        MasterDataFixture::TearDown();
    }

    static QString cacheFingerprint() {
        QStringList entries;
        for (int i = 1; i <= Codes().count(); ++i) {
            const CodeCacheEntry &e = Codes()[i];
            entries << QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9")
                           .arg(e.Z0).arg(e.K1).arg(e.N1).arg(e.N2).arg(e.S1, e.T1).arg(e.PX).arg(e.KD).arg(e.ID);
        }
        return entries.join(u';');
    }

    static QString listFingerprint(const GridModel &list) {
        QStringList cells;
        for (int r = 0; r < list.rows(); ++r)
            for (int c = 1; c < list.cols(); ++c)
                cells << list.text(r, c);
        return cells.join(u'|');
    }

    // Fails write 1, 2, ... of the save until one goes through; each
    // failure must leave everything as it was. The number of writes failed.
    int failEachWrite(const GridModel &list, const QString &failureText, const std::function<bool()> &save,
                      const std::function<void()> &stillTyped) {
        const Footprint rows = footprint();
        const QString cache = cacheFingerprint();
        const QString listed = listFingerprint(list);
        int n = 1;
        for (; n < 60; ++n) {
            folder.clearMessages();
            FailNthWrite(n);
            const bool saved = save();
            FailNthWrite(0);
            if (saved)
                break;
            SCOPED_TRACE(n);
            EXPECT_EQ(footprint(), rows);
            EXPECT_EQ(cacheFingerprint(), cache);
            EXPECT_EQ(listFingerprint(list), listed);
            EXPECT_EQ(folder.messages().empty() ? QString() : folder.messages().back().first, failureText);
            stillTyped();
        }
        EXPECT_NE(footprint(), rows);
        return n - 1;
    }
};

TEST_F(SaveFaultTest, TheShopSaveLeavesNothingBehind) {
    openScreen(ScreenId::Shops);
    SetCurrentScreen(ScreenTitle::ShopsScreen);
    GridModel &list = shops().List();
    // The dialog as 新增 or 修改 opens it, typed into and saved until a
    // save goes through and closes it.
    const auto run = [&](const QString &mode, const QString &name) {
        int failed = 0;
        auto answer = AnswerUntilClosed<Frm4>([&](Frm4 &dialog) {
            Retype(dialog.Text2(), name);
            Retype(dialog.Text3(), QStringLiteral("0571"));
            failed = failEachWrite(
                list, ShopSaveFailedText,
                [&dialog] {
                    ClickButton(dialog, QStringLiteral("保存"));
                    return dialog.result() == QDialog::Accepted;
                },
                [&dialog, name] {
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(dialog.Text2()->text(), name);
                    EXPECT_EQ(dialog.Text3()->text(), QStringLiteral("0571"));
                });
        });
        ShowFrm4(Frm4Request::ForShop(list, mode == RecordCommand::Add));
        EXPECT_TRUE(answer.answered());
        return failed;
    };
    // New: the key counter, the row, the journal, the commit.
    EXPECT_GE(run(RecordCommand::Add, QStringLiteral("东店")), 4);
    ClickCell(view(*shops().Frame(), list), 1, ShopListColumn::Name);
    ASSERT_EQ(list.activeRow(), 1);
    EXPECT_GE(run(RecordCommand::Update, QStringLiteral("湖滨店")), 4);

    // Without a confirmed shop (the marked shop is of no kind) the mark
    // moves to the shop saved.
    sql(QStringLiteral("UPDATE ZLK1 SET N1=0 WHERE K1=?"), {whole(SeedShop)});
    restart();
    ASSERT_EQ(Startup().ThisShopType, 0);
    EXPECT_GE(run(RecordCommand::Add, QStringLiteral("西店")), 7);
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM ZLK1 WHERE Z0=100 AND N2=1")), 1);
}

TEST_F(SaveFaultTest, TheEntrySaveLeavesNothingBehind) {
    choose(QStringLiteral("会员等级"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    CodeTablesScreen &screen = MasterDataFixture::screen();
    int refreshed = 0;
    SettingsEntry().HuiYuanDengJi = [&refreshed](std::optional<std::int64_t>) { ++refreshed; };
    const auto run = [&](const QString &mode, const QString &name) {
        int failed = 0;
        auto answer = AnswerUntilClosed<Frm4>([&](Frm4 &dialog) {
            Retype(dialog.Text1(), name);
            Retype(dialog.Text21(), QStringLiteral("0.8"));
            failed = failEachWrite(
                screen.EntryList(), EntrySaveFailedText,
                [&dialog] {
                    ClickButton(dialog, QStringLiteral("保存"));
                    return dialog.result() == QDialog::Accepted;
                },
                [&dialog, &refreshed, name] {
                    EXPECT_TRUE(dialog.isVisible());
                    EXPECT_EQ(dialog.Text1()->text(), name);
                    EXPECT_EQ(dialog.Text21()->text(), QStringLiteral("0.8"));
                    EXPECT_EQ(refreshed, 0);
                });
        });
        ShowFrm4(Frm4Request::ForEntry(screen, mode == RecordCommand::Add));
        EXPECT_TRUE(answer.answered());
        return failed;
    };
    // New: two keys, the row, the journal, the commit.
    EXPECT_GE(run(RecordCommand::Add, QStringLiteral("银卡")), 5);
    EXPECT_EQ(refreshed, 1);
    refreshed = 0;
    ClickCell(view(*screen.Frame(), screen.EntryList()), 1, EntryListColumn::Name);
    ASSERT_EQ(screen.EntryList().activeRow(), 1);
    EXPECT_GE(run(RecordCommand::Update, QStringLiteral("金卡")), 4);
    EXPECT_EQ(screen.EntryList().text(1, EntryListColumn::Name), QStringLiteral("金卡"));
}

TEST_F(SaveFaultTest, TheOrderingSaveLeavesNothingBehind) {
    for (const char *name : {"A", "B", "C"})
        addCode(CodeType::Brand, QString::fromLatin1(name));
    Codes().load();
    choose(QStringLiteral("品    牌"));
    SetCurrentScreen(ScreenTitle::CodeTablesScreen);
    CodeTablesScreen &screen = MasterDataFixture::screen();
    int failed = 0;
    auto answer = AnswerUntilClosed<Frmb>([&](Frmb &dialog) {
        ClickCell(view(dialog, dialog.Grid1()), 3, 1);
        ClickButton(dialog, QStringLiteral("上移")); // A, C, B
        const QString shown = listFingerprint(dialog.Grid1());
        // The key counter, three rows, two journal rows, the commit.
        failed = failEachWrite(
            screen.EntryList(), OrderSaveFailedText,
            [&dialog] {
                ClickButton(dialog, QStringLiteral("保存"));
                return dialog.result() == QDialog::Accepted;
            },
            [&dialog, &shown] {
                EXPECT_TRUE(dialog.isVisible());
                EXPECT_EQ(listFingerprint(dialog.Grid1()), shown);
            });
    });
    ShowFrmb(screen);
    EXPECT_TRUE(answer.answered());
    EXPECT_GE(failed, 7);
    EXPECT_EQ(cachedNames(CodeType::Brand), (QStringList{"A", "C", "B"}));
}

} // namespace
