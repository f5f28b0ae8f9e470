/*
 * Checks the filter frame beside a list, from the arithmetic of its layout to the choice it hands
 * back. The first two tests call the layout functions directly; the others work a filled
 * CategoryLists over a small set of classes, colours and features. A click on a row changes the
 * choice and may narrow a dependent list, and row 0, the header, takes the choice back. The
 * fixture has to load its codes and set the caption of the second dimension before the lists are
 * placed and filled.
 */
#include "core/gridsetup.h"
#include "core/optionindices.h"
#include "masterdata/categoryfilter.h"
#include "tests/masterdata/listfixture.h"

namespace {

using CL = CategoryList;

TEST(PlaceCategoryFilterTest, FiveListsInTheFrameAtTheRightBorder) {
    // A frame of 5640 x 9000 twips, its right edge at 18000.
    const CategoryFilterGeometry g = Place_FrmFL(18000, 1350, 10350, true);
    // The left edge is 18000 - 5640 = 12360, and the height is 10350 - 1350 = 9000.
    EXPECT_EQ(g.frame, QRect(12360, 1350, 5640, 9000));
    const auto at = [&g](CL which) { return g.lists[static_cast<std::size_t>(which)]; };
    // 5640 / 3 = 1880 is cut to 1875, a multiple of 15. Neighbours overlap by 15 (the first list
    // ends at 1875, the second starts at 1860), and the outer lists run 15 past the frame at the
    // top, the bottom (9015) and the right (5655).
    EXPECT_EQ(at(CL::Majors), QRect(0, -15, 1875, 4530));   // a third, to 15; half the height + 30
    EXPECT_EQ(at(CL::Minors), QRect(1860, -15, 1875, 4530));
    EXPECT_EQ(at(CL::ColourGroups), QRect(0, 4500, 1875, 4515));
    EXPECT_EQ(at(CL::Colours), QRect(1860, 4500, 1875, 4515));
    EXPECT_EQ(at(CL::Features), QRect(3720, -15, 1935, 9030));
    EXPECT_TRUE(g.coloursShown);

    // Without the second variant dimension the class lists reach the bottom.
    const CategoryFilterGeometry plain = Place_FrmFL(18000, 1350, 10350, false);
    // The same height as the feature list above: 9000 + 30 instead of 4500 + 30.
    EXPECT_EQ(plain.lists[static_cast<std::size_t>(CL::Majors)].height(), 9030);
    EXPECT_FALSE(plain.coloursShown);
}

TEST(CategoryListLayoutTest, TheColourListsNameTheSecondDimension) {
    EXPECT_EQ(CategoryListLayout(CL::ColourGroups, QStringLiteral("颜色")),
              QStringLiteral("| C0000 Arr | C0000 | L0000 颜色(组)"));
    EXPECT_EQ(CategoryListLayout(CL::Colours, QStringLiteral("颜色")), QStringLiteral("| C0000 Arr | C0000 K1 | L0001 颜色"));
}

class CategoryListsTest : public ListFixture {
protected:
    CategoryListsTest() {
        classesAndColours();
        code(122, 11000143, QStringLiteral("孤儿小类"), 11009999); // its major class is gone
        code(121, 11000133, QStringLiteral("停用大类"), 0, 0, 1);   // not selectable
        code(121, 11000134, QStringLiteral("删除大类"), 0, 0, 0, 0); // removed
        load();
        // Kept before the next line overrides it, so that the destructor can put it back.
        m_caption = Startup().ModelCaption;
        EditStartup().ModelCaption = QStringLiteral("颜色");
        lists.place(Place_FrmFL(18000, 1350, 10350, true));
        lists.fillAll();
    }
    // The caption is program state outside the fixture; left at 颜色 it would leak into later tests.
    ~CategoryListsTest() override { EditStartup().ModelCaption = m_caption; }

    QStringList names(CL which) { return column(lists.list(which), CategoryListColumn::Name); }
    // Puts the active cell on the row before passing the click on. The header clicks in the tests
    // call click directly and leave the active cell where it is.
    void choose(CL which, int row) {
        lists.list(which).setActiveCell(row, 1);
        lists.click(which, row);
    }

    CategoryLists lists;

private:
    QString m_caption;
};

TEST_F(CategoryListsTest, FillsTheSelectableLiveEntriesOfEachType) {
    EXPECT_EQ(names(CL::Majors), (QStringList{" 上装", " 下装"}));
    // The orphan stays listed while no major class is chosen; the stopped and the removed major
    // class are missing above.
    EXPECT_EQ(names(CL::Minors), (QStringList{" 衬衫", " 牛仔裤", " 孤儿小类"}));
    EXPECT_EQ(names(CL::ColourGroups), (QStringList{" 暖色", " 深色"}));
    EXPECT_EQ(names(CL::Colours), (QStringList{" 红色", " 藏青"}));
    EXPECT_EQ(names(CL::Features), (QStringList{" 纯棉", " 真丝"}));
    // The cells of a row are the entry's index in the code table, its key and its name with a
    // leading blank.
    EXPECT_EQ(cells(lists.list(CL::Majors), 1), (QStringList{QString::number(Find_ZLK1Index(121, Tops)),
                                                            QString::number(Tops), QStringLiteral(" 上装")}));
    EXPECT_EQ(lists.list(CL::ColourGroups).text(0, 3), QStringLiteral("颜色(组)"));
    EXPECT_EQ(lists.list(CL::ColourGroups).text(0, 2), QString());
    EXPECT_EQ(lists.choice(), CategoryChoice()); // nothing chosen, nothing ticked
}

TEST_F(CategoryListsTest, AMajorClassNarrowsTheMinorClassesAndItsHeaderClearsIt) {
    choose(CL::Majors, 1);
    EXPECT_EQ(names(CL::Minors), QStringList{" 衬衫"});
    EXPECT_EQ(lists.choice().majorClass, Tops);
    EXPECT_EQ(lists.choice().minorClass, 0);
    choose(CL::Minors, 1);
    EXPECT_EQ(lists.choice().minorClass, Shirts);

    lists.click(CL::Majors, 0); // the header
    EXPECT_EQ(names(CL::Minors).size(), 3);
    EXPECT_EQ(lists.choice().majorClass, 0);
    // The minor class goes with its major class, although its own list was not clicked.
    EXPECT_EQ(lists.choice().minorClass, 0);
}

TEST_F(CategoryListsTest, AColourGroupNarrowsTheColoursAndAnotherGroupDropsTheChosenColour) {
    choose(CL::ColourGroups, 1);
    EXPECT_EQ(names(CL::Colours), QStringList{" 红色"});
    choose(CL::Colours, 1);
    EXPECT_EQ(lists.choice().colourGroup, QString::number(Warm));
    EXPECT_EQ(lists.choice().colour, Red);
    choose(CL::ColourGroups, 2);
    EXPECT_EQ(names(CL::Colours), QStringList{" 藏青"});
    EXPECT_EQ(lists.choice().colour, 0);
    lists.click(CL::Colours, 0);
    lists.click(CL::ColourGroups, 0);
    // No group is an empty string, whereas no colour and no class are 0.
    EXPECT_EQ(lists.choice().colourGroup, QString());
    EXPECT_EQ(names(CL::Colours).size(), 2);
}

TEST_F(CategoryListsTest, FeaturesTickAndShowItInTheirColourAndTheHeaderUnticksThemAll) {
    choose(CL::Features, 1);
    choose(CL::Features, 2);
    EXPECT_EQ(lists.choice().features.size(), 2);
    choose(CL::Features, 1); // again: unticked
    // The choice holds the key and the bare name, without the blank the list puts before it.
    const CategoryChoice::Feature silk{Silk, QStringLiteral("真丝")};
    EXPECT_EQ(lists.choice().features, QList<CategoryChoice::Feature>{silk});
    EXPECT_EQ(lists.list(CL::Features).backColour(2, CategoryListColumn::Name), PanelColour);
    lists.click(CL::Features, 0);
    EXPECT_TRUE(lists.choice().features.isEmpty());
    EXPECT_EQ(lists.list(CL::Features).backColour(2, CategoryListColumn::Name), WhiteColour);
    lists.click(CL::Features, -1); // below the last row counts as the header
    EXPECT_TRUE(lists.choice().features.isEmpty());
}

TEST_F(CategoryListsTest, AHeaderClickOnAChosenListChoosesNothing) {
    choose(CL::Minors, 2);
    EXPECT_EQ(lists.choice().minorClass, Jeans);
    lists.click(CL::Minors, 0);
    EXPECT_EQ(lists.choice().minorClass, 0);
    // A refill chooses nothing either.
    choose(CL::Majors, 2);
    lists.fillAll();
    EXPECT_EQ(lists.choice(), CategoryChoice());
}

TEST_F(CategoryListsTest, WithoutTheSecondDimensionTheColourListsHide) {
    // The fixture has placed the lists with the colours shown, so placing them again must hide
    // lists that were visible.
    lists.place(Place_FrmFL(18000, 1350, 10350, false));
    lists.fillAll();
    EXPECT_FALSE(lists.list(CL::ColourGroups).visible());
    EXPECT_FALSE(lists.list(CL::Colours).visible());
    EXPECT_TRUE(lists.list(CL::Majors).visible());
    EXPECT_EQ(lists.choice().colourGroup, QString());
}

} // namespace
