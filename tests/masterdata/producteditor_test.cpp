#include "tests/support/programstate.h"
#include "caches/membercache.h"
#include "caches/productcache.h"
#include "core/options.h"
#include "core/startupvalues.h"
#include "masterdata/producteditor.h"
#include "masterdata/productlist.h"
#include "tests/masterdata/masterdatafixture.h"

namespace {

using namespace VariantColumn;

// The editor over a code table of three sizes and four colours, a supplier
// and a stored product (head office; shop 12000000 holds 3 of its first
// variant), with sizes, colours and scanning on.
class ProductEditorTest : public MasterDataFixture {
protected:
    void SetUp() override {
        MasterDataFixture::SetUp();
        SetCurrentScreen(ScreenTitle::ProductsScreen);
        for (const OptionCheck o : {OptionCheck::UseSpec, OptionCheck::UseModel, OptionCheck::BarcodeScanning,
                                    OptionCheck::UseOriginalBarcode, OptionCheck::UseCurrentBarcode})
            options.setChecked(o, true);
        SetOptions(&options);
        for (const char *name : {"S", "M", "L"})
            sizes << addCode(116, QString::fromUtf8(name));
        for (const char *name : {"红", "蓝", "黑", "白"})
            colours << addCode(117, QString::fromUtf8(name));
        Codes().load();
        sql(QStringLiteral("INSERT INTO ZLKH (K1,CS,MICE) VALUES (12500000,2,'华丰')"));
        Load_ZLKHCache();
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,GHSK,TEZE,BDTY,KCXX,KCSS,"
                           "SSRQ,GQRQ) VALUES (31000000,11000000,1,'OLD-1','旧款','JK','JIUKUAN',3,40,80,90,12500000,'',0,?,?,"
                           "'2026-01-01','')"),
            {QStringLiteral("%1,%2,A1,A1,,31000001,%3,%2,A2,A2,,31000002").arg(sizes[0]).arg(colours[0]).arg(sizes[1]),
             QStringLiteral("12000000,2026-01-01,08:00:00,3,40,90,%1,%2,A1,A1,3,31000001").arg(sizes[0]).arg(colours[0])});
        Products().clear();
        Products().load();
        stored = Find_ZLCPIndex(31000000);
        storedId = number(QStringLiteral("SELECT ID FROM ZLCP WHERE K1=31000000"));
    }

    void TearDown() override {
        SetOptions(nullptr);
        MasterDataFixture::TearDown();
    }

    ProductEditorRequest modify() const { return {false, stored, storedId}; }

    PlainOptions options;
    QList<std::int64_t> sizes, colours;
    int stored = 0;
    std::int64_t storedId = 0;
};

TEST_F(ProductEditorTest, OpeningFollowsTheModeTheShopKindAndTheRights) {
    struct Case {
        const char *rights; // empty: the administrator
        int shopType;
        bool adding;
        bool save, supplier, cost;
    } cases[] = {
        {"", 1, true, true, true, true},
        {"141", 1, true, true, false, false},
        {"142", 1, true, false, false, false},
        {"142,14A,160", 1, false, true, true, true},
        {"", 3, false, false, true, true}, // a franchise shop on the head office's product
        {"", 2, false, true, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.rights) + std::to_string(c.shopType) + std::to_string(c.adding));
        if (*c.rights)
            logInClerk(QString::fromUtf8(c.rights));
        else
            EditStartup().OperatorId = AdministratorId;
        EditStartup().ThisShopType = c.shopType;
        ProductEditor editor;
        editor.Prepare_Fzsp(c.adding ? ProductEditorRequest{} : modify());
        const ProductEditorFields &f = editor.fields();
        EXPECT_EQ(f.caption, c.adding ? QStringLiteral("新增") : QStringLiteral("修改"));
        EXPECT_EQ(f.saveShown, c.save);
        EXPECT_EQ(f.supplierEnabled, c.supplier);
        EXPECT_EQ(f.purchasePriceOpen, c.cost);
        if (!c.adding) {
            EXPECT_EQ(f.purchasePriceTag, QStringLiteral("40")) << "the stored price stays in the Tag";
            EXPECT_EQ(f.purchasePrice, c.cost ? QStringLiteral("40") : QString());
            EXPECT_EQ(f.supplierTag, QStringLiteral("12500000"));
            EXPECT_EQ(f.supplierCaption, c.supplier ? QStringLiteral(" 华丰") : QString());
        }
    }
}

TEST_F(ProductEditorTest, AHeadOfficeLoadsEveryVariantAndABranchItsOwnEntry) {
    ProductEditor editor;
    editor.Prepare_Fzsp(modify());
    GridModel &g = editor.Grid1();
    ASSERT_EQ(g.rows(), 4) << "two variants and the empty row";
    EXPECT_EQ(g.text(1, Size), QStringLiteral("S"));
    EXPECT_EQ(g.tag(1, Quantity), QStringLiteral("31000001"));
    EXPECT_EQ(g.text(3, Number), QStringLiteral("3"));
    EXPECT_EQ(g.activeRow(), 3);

    EditStartup().ThisShopType = 2;
    EditStartup().ThisShopId = 12000000;
    editor.Prepare_Fzsp(modify());
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.text(1, Quantity), QStringLiteral("3"));
}

TEST_F(ProductEditorTest, PickingFillsRowsAndKeepsAnEmptyLastRow) {
    ProductEditor editor;
    editor.Prepare_Fzsp({});
    GridModel &g = editor.Grid1();
    g.setActiveCell(1, Size);
    editor.pickSize(QString::number(sizes[0]), QStringLiteral(" S"));
    editor.pickColour(QString::number(colours[0]), QStringLiteral(" 红"));
    EXPECT_EQ(g.text(1, Size), QStringLiteral("S")) << "a size is trimmed";
    EXPECT_EQ(g.text(1, Colour), QStringLiteral(" 红")) << "a colour keeps the list's blank";
    EXPECT_EQ(g.activeRow(), 2) << "a full row moves on";
    EXPECT_EQ(g.rows(), 3);
    editor.pickSize(QString::number(sizes[0]), QStringLiteral("S"));
    editor.pickColour(QString::number(colours[0]), QStringLiteral(" 红"));
    EXPECT_EQ(editor.Find_FzspDuplicateVariant(), 1);
    EXPECT_EQ(g.foreColour(2, Colour), DarkRedColour);
}

// A generated current barcode is shaded and opens no barcode dialog; the
// original barcode always does. The row keeps which, not the shade.
TEST_F(ProductEditorTest, AGeneratedCurrentBarcodeIsShadedAndNotPressed) {
    for (const bool generated : {false, true}) {
        SCOPED_TRACE(generated ? "generated" : "typed");
        options.setChecked(OptionCheck::AutoCurrentBarcode, generated);
        ProductEditor editor;
        editor.Prepare_Fzsp({});
        GridModel &g = editor.Grid1();
        g.setActiveCell(1, Size);
        editor.pickSize(QString::number(sizes[0]), QStringLiteral("S"));
        editor.pickColour(QString::number(colours[0]), QStringLiteral(" 红"));
        ASSERT_EQ(g.rows(), 3) << "a row added after the first";
        for (int r = 1; r < g.rows(); ++r) {
            EXPECT_EQ(g.backColour(r, CurrentBarcode), generated ? MarkColourLight : WhiteColour) << r;
            EXPECT_TRUE(BarcodeCellPressable(g, r, InitialBarcode)) << r;
            EXPECT_EQ(BarcodeCellPressable(g, r, CurrentBarcode), !generated) << r;
            for (const int col : {Number, Size, Colour, Quantity})
                EXPECT_FALSE(BarcodeCellPressable(g, r, col)) << r << " " << col;
        }
        EXPECT_FALSE(BarcodeCellPressable(g, 0, InitialBarcode)) << "the header";
        // A shade painted over the cell changes nothing.
        g.setBackColour(1, CurrentBarcode, generated ? WhiteColour : MarkColour);
        EXPECT_EQ(BarcodeCellPressable(g, 1, CurrentBarcode), !generated);
    }
}

TEST_F(ProductEditorTest, AVariantWithStockInAnyShopCannotBeGivenUp) {
    ProductEditor editor;
    editor.Prepare_Fzsp(modify());
    GridModel &g = editor.Grid1();
    editor.emptyCell(1, Size);
    EXPECT_TRUE(folder.messages().empty()) << "one name emptied is accepted";
    editor.emptyCell(1, Colour);
    ASSERT_EQ(folder.messages().size(), 1u);
    EXPECT_EQ(folder.messages().front().first, QStringLiteral("||不能删除：因为库存数量大于O"));
    EXPECT_EQ(g.text(1, Size), QStringLiteral("S"));
    EXPECT_EQ(g.text(1, Colour), QStringLiteral("红"));
    editor.emptyCell(2, Size);
    editor.emptyCell(2, Colour);
    EXPECT_EQ(folder.messages().size(), 1u) << "no stock anywhere: given up";
    const ProductForm form = editor.formOf();
    EXPECT_FALSE(IsVariantRowTaken(form.variants[1], form.options));
}

TEST_F(ProductEditorTest, EachPickersAnswerIsWrittenIntoTheEditor) {
    const std::int64_t silk = addCode(131, QStringLiteral("真丝"));
    const std::int64_t wool = addCode(131, QStringLiteral("羊毛"));
    Codes().load();
    ProductEditor editor;
    editor.Prepare_Fzsp({});
    editor.featureAdded(silk, QStringLiteral("真丝"));
    editor.featureAdded(wool, QStringLiteral(" 羊毛"));
    EXPECT_EQ(editor.fields().featureTag, QStringLiteral(",%1,%2").arg(silk).arg(wool));
    EXPECT_EQ(editor.fields().featureCaption, QStringLiteral(" 真丝 羊毛"));
    editor.featureRemoved(silk);
    EXPECT_EQ(editor.fields().featureTag, QStringLiteral(",%1").arg(wool));
    EXPECT_EQ(editor.fields().featureCaption, QStringLiteral(" 羊毛"));

    editor.Grid1().setActiveCell(1, InitialBarcode);
    editor.barcodeAnswered(QStringLiteral(" 6901\r7 "));
    EXPECT_EQ(editor.Grid1().text(1, InitialBarcode), QStringLiteral("6901"));
    EXPECT_EQ(editor.Grid1().tag(1, InitialBarcode), QStringLiteral("6901"));

    editor.supplierAnswered(12500000, QStringLiteral("华丰"));
    EXPECT_EQ(editor.fields().supplierTag, QStringLiteral("12500000"));
    EXPECT_EQ(editor.fields().supplierCaption, QStringLiteral(" 华丰"));
    editor.supplierCleared();
    EXPECT_EQ(editor.fields().supplierTag, QStringLiteral("0"));
    EXPECT_EQ(editor.fields().supplierCaption, QString());
}

// Three sizes by four colours with generated barcodes: added through the
// editor, found by its barcodes, then changed through a modify request.
TEST_F(ProductEditorTest, AProductOfTwelveVariantsIsAddedFoundAndChanged) {
    options.setChecked(OptionCheck::AutoCurrentBarcode, true);
    GridModel list;
    LayOutProductList(list);
    ProductEditor editor;
    editor.Prepare_Fzsp({});
    editor.fields().styleNumber = QStringLiteral("new-12");
    editor.fields().styleName = QStringLiteral("十二色衫");
    editor.fields().tagPrice = QStringLiteral("199");
    editor.fields().continuousAdd = false;
    editor.Grid1().setActiveCell(1, Size);
    for (const std::int64_t size : sizes) {
        for (const std::int64_t colour : colours) {
            editor.pickSize(QString::number(size), Get_ZLK1Name(116, size));
            editor.pickColour(QString::number(colour), u' ' + Get_ZLK1Name(117, colour));
        }
    }
    const SaveResult<SavedProduct> saved = editor.CMD_Save_Click();
    ASSERT_TRUE(saved.saved()) << (folder.messages().empty() ? std::string() : folder.messages().back().first.toStdString());
    EXPECT_TRUE(editor.closed());
    WriteSavedProductRow(list, true, saved.value);
    EXPECT_EQ(list.text(1, ProductListColumn::StyleNo), QStringLiteral("NEW-12"));

    const QList<VariantEntry> variants = ParseVariantList(Products()[saved.value.cacheIndex].KCXX);
    ASSERT_EQ(variants.size(), 12);
    QSet<QString> codes;
    for (const VariantEntry &v : variants) {
        codes.insert(v.currentBarcode);
        EXPECT_EQ(Find_ZLCPBarcode(v.currentBarcode), saved.value.cacheIndex) << v.currentBarcode.toStdString();
    }
    EXPECT_EQ(codes.size(), 12);

    list.setActiveCell(1, 1);
    ProductEditor change;
    change.Prepare_Fzsp({false, saved.value.cacheIndex, saved.value.id});
    EXPECT_EQ(change.Grid1().rows(), 14);
    change.fields().tagPrice = QStringLiteral("189");
    const SaveResult<SavedProduct> changed = change.CMD_Save_Click();
    ASSERT_TRUE(changed.saved());
    WriteSavedProductRow(list, false, changed.value);
    EXPECT_EQ(list.text(1, ProductListColumn::ShownTagPrice), QStringLiteral("189"));
    EXPECT_EQ(ParseVariantList(Products()[changed.value.cacheIndex].KCXX).size(), 12) << "the variants keep their keys";
    EXPECT_EQ(FormatVariantList(ParseVariantList(Products()[changed.value.cacheIndex].KCXX)),
              FormatVariantList(variants));
}

TEST_F(ProductEditorTest, ARefusedSaveKeepsEverythingTyped) {
    ProductEditor editor;
    editor.Prepare_Fzsp({});
    editor.fields().styleNumber = QStringLiteral("old-1");
    editor.fields().styleName = QStringLiteral("重复款");
    EXPECT_TRUE(editor.CMD_Save_Click().rolledBack());
    EXPECT_FALSE(editor.closed());
    EXPECT_EQ(editor.fields().styleName, QStringLiteral("重复款"));
    EXPECT_EQ(folder.messages().back().first, StyleNoUsedText(QStringLiteral("old-1")));
}

} // namespace

// The colour group chosen shows shaded; choosing another moves the shade.
TEST_F(ProductEditorTest, TheChosenColourGroupAloneIsShaded) {
    addCode(119, QStringLiteral("暖色"));
    addCode(119, QStringLiteral("冷色"));
    Codes().load();
    GridModel groups;
    Fill_FzspGridYS(groups);
    ASSERT_EQ(groups.rows(), 3);
    const auto shaded = [&groups] {
        QList<int> rows;
        for (int r = 1; r < groups.rows(); ++r)
            if (groups.backColour(r, 3) == PanelColour)
                rows << r;
        return rows;
    };
    ShadeFzspGroupRow(groups, 1);
    EXPECT_EQ(shaded(), QList<int>{1});
    ShadeFzspGroupRow(groups, 2);
    EXPECT_EQ(shaded(), QList<int>{2});
    ShadeFzspGroupRow(groups, 0);
    EXPECT_TRUE(shaded().isEmpty());
}
