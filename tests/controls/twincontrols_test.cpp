/*
 * Drives the tab and the picture button through one wrapper, Subject, so that the same events and
 * expectations apply to both. Subject puts one control on a form and reports its state from
 * painted pixels and named properties. Pointer and mouse steps come from tables and are sent in
 * order, after which the face or the number of clicks is compared. The last test covers a
 * difference: what each control does with a stored value it cannot read.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "controls/picturebutton/virauc.h"
#include "controls/tabbutton/corvanetab.h"
#include "controls/tabbutton/tabfaces.h"
#include "tests/controls/picturehostform.h"
#include "tests/controls/widgetprobe.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testfolder.h"

// Hover tracking, clicks and loading behave alike on the two controls; each
// case runs on both: a tab, and a picture button of the tab's size.
namespace {

enum class Kind { Tab, Picture };

const QColor HotPicture(204, 214, 250);

// Holds exactly one control: one pointer is set and the other stays null, which is how the methods
// choose. The form is the control's Qt parent and deletes it, so there is no delete here.
class Subject : ApplicationFirst {
public:
    explicit Subject(Kind kind) {
        if (kind == Kind::Tab) {
            m_tab = new CorvaneTab(&m_form);
        } else {
            // The pictures have the tab's size, 80 x 25, so the same points fall inside or outside
            // on both controls.
            m_form.arrays[QStringLiteral("Images")] = {{0, SolidPicture({80, 25}, QColor(200, 232, 204))},
                                                       {1, SolidPicture({80, 25}, HotPicture)}};
            m_button = new ViraUC(&m_form);
            m_button->SetImages({}, {}, 1);
        }
    }

    // The form shown with the control on it, laid out.
    [[nodiscard]] bool show() { return ShowLaidOut(m_form); }
    QWidget &widget() { return m_tab ? static_cast<QWidget &>(*m_tab) : *m_button; }
    void setMove(int move) { m_tab ? m_tab->setViraMove(move) : m_button->setViraMove(move); }
    // The host's way of marking the chosen one.
    void highlight() { m_tab ? m_tab->setViraInitImage(1) : m_button->ImageClick2(); }
    bool highlighted() {
        // Point (5, 24) lies on the bottom row, where the tab's two faces differ; the button's
        // pictures are solid, so there the exact place matters little.
        const QColor probe = PaintedAt(widget(), QPoint(5, 24));
        return m_tab ? probe == TabPanelColour : probe == HotPicture;
    }
    QString caption() { return widget().property("ViraCaption").toString(); }
    int move() { return widget().property("ViraMove").toInt(); }
    bool readProperties(const QVariantMap &stored) {
        return m_tab ? m_tab->ReadProperties(stored) : m_button->ReadProperties(stored);
    }
    // A template, so a lambda goes straight to connect. No receiver object is given, so the
    // connection lasts as long as the control, and whatever the lambda captures by reference must
    // live through the last click.
    template <typename Slot> void onClick(Slot slot) {
        if (m_tab)
            QObject::connect(m_tab, &CorvaneTab::Click, slot);
        else
            QObject::connect(m_button, &ViraUC::Click, slot);
    }

private:
    PictureHostForm m_form;
    CorvaneTab *m_tab = nullptr;
    ViraUC *m_button = nullptr;
};

std::string KindName(Kind kind) { return kind == Kind::Tab ? "tab" : "picture"; }

struct PointerStep {
    // The enumerators are scoped by the struct, so PointerStep::Leave and the constant Leave
    // further down can share a name. A Leave step makes no use of its point.
    enum { Enter, Move, Leave } what;
    QPoint at;
};

struct HoverCase {
    const char *name;
    int move;
    bool startHighlighted;
    std::vector<PointerStep> steps;
    bool highlighted;
};

void PrintTo(const HoverCase &c, std::ostream *out) { *out << c.name; }

class HoverTest : public testing::TestWithParam<std::tuple<Kind, HoverCase>> {};

TEST_P(HoverTest, HighlightsOnlyWhenViraMoveIsOne) {
    const auto &[kind, c] = GetParam();
    Subject subject(kind);
    ASSERT_TRUE(subject.show());
    if (c.startHighlighted)
        subject.highlight();
    // The mark comes first and ViraMove second, so a ViraMove setter that redrew the face would be
    // caught.
    subject.setMove(c.move);
    for (const PointerStep &step : c.steps) {
        if (step.what == PointerStep::Enter)
            SendEnter(subject.widget(), step.at);
        else if (step.what == PointerStep::Move)
            SendMouse(subject.widget(), QEvent::MouseMove, step.at);
        else
            SendLeave(subject.widget());
    }
    EXPECT_EQ(subject.highlighted(), c.highlighted);
}

const PointerStep EnterAt{PointerStep::Enter, {4, 4}};
const PointerStep Inside{PointerStep::Move, {40, 12}};
const PointerStep Leave{PointerStep::Leave, {}};

// Every pairing runs: 2 kinds by 13 cases give 26 tests. Edges are inclusive in twips: (80, 25) is
// 1200 x 375 and inside, while (80, 26) is 390 down and outside. A leave without an earlier enter
// or move inside must keep the mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoverTest,
    testing::Combine(
        testing::Values(Kind::Tab, Kind::Picture),
        testing::Values(
            HoverCase{"enter_highlights", 1, false, {EnterAt}, true},
            HoverCase{"move_inside_highlights", 1, false, {Inside}, true},
            HoverCase{"leave_restores", 1, false, {EnterAt, Inside, Leave}, false},
            HoverCase{"move_out_restores", 1, false, {Inside, {PointerStep::Move, {81, 12}}}, false},
            HoverCase{"right_bottom_edge_is_inside", 1, false, {{PointerStep::Move, {80, 25}}}, true},
            HoverCase{"just_past_the_edge_is_outside", 1, false, {Inside, {PointerStep::Move, {80, 26}}}, false},
            HoverCase{"move_0_no_tracking", 0, false, {EnterAt, Inside}, false},
            HoverCase{"move_2_no_tracking", 2, false, {EnterAt, Inside}, false},
            HoverCase{"move_minus_1_no_tracking", -1, false, {EnterAt, Inside}, false},
            // The host gives the chosen one ViraMove 0 so it stays marked...
            HoverCase{"marked_and_move_0_stays", 0, true, {EnterAt, Inside, Leave}, true},
            // ...because with ViraMove 1 leaving shows the normal face.
            HoverCase{"marked_and_move_1_loses_mark", 1, true, {Inside, Leave}, false},
            HoverCase{"setting_move_draws_nothing", 1, true, {}, true},
            HoverCase{"leave_without_entering_changes_nothing", 1, true, {Leave}, true})),
    [](const auto &info) {
        // Gives names such as tab_enter_highlights; GoogleTest needs them unique and made of
        // letters, digits and underscores.
        return KindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

struct ClickStep {
    QEvent::Type type;
    QPoint at;
    Qt::MouseButton button;
};

struct ClickCase {
    const char *name;
    std::vector<ClickStep> steps;
    int clicks;
};

void PrintTo(const ClickCase &c, std::ostream *out) { *out << c.name; }

class ClickTest : public testing::TestWithParam<std::tuple<Kind, ClickCase>> {};

TEST_P(ClickTest, RaisesClickOncePerUserClick) {
    const auto &[kind, c] = GetParam();
    Subject subject(kind);
    ASSERT_TRUE(subject.show());
    int clicks = 0;
    subject.onClick([&clicks] { ++clicks; });
    for (const ClickStep &step : c.steps)
        SendMouse(subject.widget(), step.type, step.at, step.button);
    EXPECT_EQ(clicks, c.clicks);
}

constexpr auto Press = QEvent::MouseButtonPress;
constexpr auto Release = QEvent::MouseButtonRelease;
constexpr auto Double = QEvent::MouseButtonDblClick;

// A click takes a left press and then a release inside; x = 120 is beyond the 80 pixel width. Qt
// reports a double click as press, release, double-click event, release, and the second release
// must not count again, so the total is 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClickTest,
    testing::Combine(
        testing::Values(Kind::Tab, Kind::Picture),
        testing::Values(
            ClickCase{"left_click", {{Press, {10, 10}, Qt::LeftButton}, {Release, {10, 10}, Qt::LeftButton}}, 1},
            ClickCase{"right_click", {{Press, {10, 10}, Qt::RightButton}, {Release, {10, 10}, Qt::RightButton}}, 0},
            ClickCase{"released_outside", {{Press, {10, 10}, Qt::LeftButton}, {Release, {120, 10}, Qt::LeftButton}}, 0},
            ClickCase{"release_alone", {{Release, {10, 10}, Qt::LeftButton}}, 0},
            ClickCase{"double_click",
                      {{Press, {10, 10}, Qt::LeftButton},
                       {Release, {10, 10}, Qt::LeftButton},
                       {Double, {10, 10}, Qt::LeftButton},
                       {Release, {10, 10}, Qt::LeftButton}},
                      1})),
    [](const auto &info) {
        return KindName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

class TwinTest : public testing::TestWithParam<Kind> {};

TEST_P(TwinTest, FaultInTheHostsClickHandlerStaysWithTheHost) {
    Subject subject(GetParam());
    ASSERT_TRUE(subject.show());
    int clicks = 0;
    // Connected before the throwing handler, because Qt calls slots in connection order and an
    // exception would keep later ones from running.
    subject.onClick([&clicks] { ++clicks; });
    subject.onClick([] { throw std::runtime_error("host fault"); });
    EXPECT_NO_THROW({
        for (int i = 0; i < 2; ++i) {
            // The second round shows that the first fault left the control able to take clicks; a
            // single round could not tell.
            SendMouse(subject.widget(), Press, {10, 10}, Qt::LeftButton);
            SendMouse(subject.widget(), Release, {10, 10}, Qt::LeftButton);
        }
    });
    EXPECT_EQ(clicks, 2);
}

TEST_P(TwinTest, LoadsWithEmptyCaptionAndNoTrackingWhenNothingIsStored) {
    Subject subject(GetParam());
    ASSERT_TRUE(subject.show());
    EXPECT_TRUE(subject.readProperties({}));
    EXPECT_EQ(subject.caption(), QString());
    EXPECT_EQ(subject.move(), 0);
    EXPECT_FALSE(subject.highlighted());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TwinTest, testing::Values(Kind::Tab, Kind::Picture),
                         [](const auto &info) { return KindName(info.param); });

// The picture button skips a value it cannot read; the tab stops there.
TEST(StoredDataErrors, PictureButtonSkipsTabStops) {
    // A list cannot become a caption, so the first property fails. The tab gives up there and its
    // ViraMove stays 0; the button goes on and takes the 1, yet both report false.
    const QVariantMap stored{{"ViraCaption", QVariantList{1}}, {"ViraMove", 1}};
    Subject tab(Kind::Tab), button(Kind::Picture);
    ASSERT_TRUE(tab.show());
    ASSERT_TRUE(button.show());
    EXPECT_FALSE(tab.readProperties(stored));
    EXPECT_EQ(tab.move(), 0);
    EXPECT_FALSE(button.readProperties(stored));
    EXPECT_EQ(button.move(), 1);
}

} // namespace
