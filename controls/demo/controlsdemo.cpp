// Both controls as their hosts use them: a side bar of picture buttons, the
// page tabs of an editor and a report's tab bar, and captioned picture
// buttons. Run with --grab FILE to save the window as a picture and quit.

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVector>

#include "controls/picturebutton/picturehost.h"
#include "controls/picturebutton/virauc.h"
#include "controls/tabbutton/corvanetab.h"
#include "controls/tabbutton/tabfaces.h"
#include "platform/twips.h"

namespace {

// The bar is painted from these two colours in paintEvent and again inside each side-bar picture;
// both must use the same pair or the pictures show as patches.
const QColor SideBarTop(38, 74, 114);
const QColor SideBarBottom(27, 54, 86);
const QColor WindowColour(226, 241, 255);
const QColor InkColour(48, 64, 84);

// A side-bar entry: icon and text are part of the picture, as the side bar
// shows pictures only.
QPixmap sideBarPicture(const QString &text, int icon, bool hot, int y, int barHeight) {
    // At x = 4 on the 140-pixel bar, a width of 132 leaves 4 pixels free on either side.
    QPixmap picture(132, 44);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // The bar's own gradient at this height, so the picture sits seamlessly.
    QLinearGradient bar(0, -y, 0, barHeight - y);
    // The gradient runs over the whole bar, shifted up by y. With y = 66 and a bar of 400 it goes
    // from -66 to 334, so the picture's top row gets the colour the bar has at 66.
    bar.setColorAt(0, SideBarTop);
    bar.setColorAt(1, SideBarBottom);
    p.fillRect(picture.rect(), bar);
    if (hot) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(6, 4, 120, 36), 6, 6);
        QLinearGradient fill(0, 4, 0, 40);
        fill.setColorAt(0, QColor(86, 148, 210));
        fill.setColorAt(1, QColor(58, 118, 184));
        p.fillPath(shape, fill);
        // Painted after the rounded face, as it lies on top of that face's left edge.
        p.fillRect(QRectF(6, 12, 3, 20), QColor(255, 196, 84));
    }
    const QColor ink = hot ? Qt::white : QColor(204, 222, 242);
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    // Only the receipt is drawn from this box; the other icons use fixed coordinates in the same
    // area, so moving the box does not move them.
    const QRectF box(20, 13, 18, 18);
    switch (icon) {
    case 0: // till: a receipt
        p.drawRoundedRect(box.adjusted(2, 0, -2, 0), 2, 2);
        p.drawLine(QPointF(26, 19), QPointF(32, 19));
        p.drawLine(QPointF(26, 23), QPointF(32, 23));
        p.drawLine(QPointF(26, 27), QPointF(30, 27));
        break;
    case 1: // products: a tag
        p.drawPolygon(QPolygonF({{21, 22}, {29, 14}, {37, 14}, {37, 22}, {29, 30}}));
        p.drawEllipse(QPointF(33, 18), 1.5, 1.5);
        break;
    case 2: // stock: boxes
        p.drawRect(QRectF(21, 22, 8, 8));
        p.drawRect(QRectF(29, 22, 8, 8));
        p.drawRect(QRectF(25, 14, 8, 8));
        break;
    case 3: // members: a person
        p.drawEllipse(QPointF(29, 18), 4, 4);
        // Qt counts arc angles in sixteenths of a degree, so this is the upper half of the
        // ellipse, from 0 to 180 degrees: the shoulders.
        p.drawArc(QRectF(21, 23, 16, 14), 0, 180 * 16);
        break;
    default: // reports: bars
        // The base line lies at 31 and the three bars all end at 30: 24 + 6, 18 + 12 and 21 + 9.
        p.drawLine(QPointF(21, 31), QPointF(37, 31));
        p.fillRect(QRectF(23, 24, 3, 6), ink);
        p.fillRect(QRectF(28, 18, 3, 12), ink);
        p.fillRect(QRectF(33, 21, 3, 9), ink);
        break;
    }
    QFont font = p.font();
    font.setPointSizeF(10);
    font.setBold(hot);
    p.setFont(font);
    p.setPen(ink);
    // The text starts at 46, clear of the icon, which ends near 38.
    p.drawText(QRectF(46, 0, 84, 44), Qt::AlignVCenter | Qt::AlignLeft, text);
    return picture;
}

// A plain command face for captioned picture buttons.
QPixmap commandPicture(bool hot) {
    QPixmap picture(96, 30);
    // The corners outside the rounded shape keep this colour, since a pixmap starts with undefined
    // content.
    picture.fill(WindowColour);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset puts the one-pixel outline on pixel centres: it runs from 0.5 to 95.5
    // and stays within the 96 pixels.
    shape.addRoundedRect(QRectF(0.5, 0.5, 95, 29), 4, 4);
    QLinearGradient fill(0, 0, 0, 30);
    fill.setColorAt(0, hot ? QColor(255, 244, 214) : QColor(255, 255, 255));
    fill.setColorAt(1, hot ? QColor(255, 222, 150) : QColor(228, 238, 249));
    p.fillPath(shape, fill);
    p.setPen(hot ? QColor(222, 170, 70) : TabFrameColour);
    p.drawPath(shape);
    return picture;
}

// The demo window is both the parent of the controls and the host that hands out pictures by array
// name and index. The build methods fill m_arrays and create the buttons and tabs; paintEvent
// draws only what lies behind them.
class Showcase : public QWidget, public PictureHost {
public:
    Showcase() {
        setWindowTitle(QStringLiteral("控件一览"));
        // The size must be fixed before buildSideBar, which uses height() for the gradient in its
        // pictures.
        setFixedSize(720, 400);
        buildSideBar();
        m_editorTabs = buildTabBar({QStringLiteral("基本资料"), QStringLiteral("权限分配"), QStringLiteral("培训历史"),
                                    QStringLiteral("工作简历")},
                                   QPoint(160, 66));
        m_reportTabs = buildTabBar({QStringLiteral("按类别"), QStringLiteral("按品牌"), QStringLiteral("按季节"),
                                    QStringLiteral("按门店"), QStringLiteral("按供货商")},
                                   QPoint(160, 250));
        selectTab(m_editorTabs, 0);
        selectTab(m_reportTabs, 1);
        buildPageContent();
        buildCommands();
    }

    // An unknown name or index gives a null pixmap; value() adds no entry to the maps, as
    // operator[] would.
    QPixmap HostPicture(const QString &arrayName, int index) const override {
        return m_arrays.value(arrayName).value(index);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(243, 248, 253));
        QLinearGradient bar(0, 0, 0, height());
        bar.setColorAt(0, SideBarTop);
        bar.setColorAt(1, SideBarBottom);
        p.fillRect(QRect(0, 0, 140, height()), bar);

        p.setPen(QColor(234, 242, 250));
        QFont title = font();
        title.setPointSizeF(13);
        title.setBold(true);
        p.setFont(title);
        p.drawText(QRect(18, 14, 120, 30), Qt::AlignVCenter, QStringLiteral("Orlin 进销存"));

        p.setPen(InkColour);
        p.setFont(title);
        p.drawText(QRect(160, 18, 400, 30), Qt::AlignVCenter, QStringLiteral("员工资料 · 张晓梅"));
        QFont small = font();
        small.setPointSizeF(9);
        p.setFont(small);
        p.setPen(QColor(110, 128, 150));
        p.drawText(QRect(160, 214, 400, 24), Qt::AlignVCenter, QStringLiteral("库存结构分析 · 2026年12月"));

        // The 66 and 250 are the heights at which the constructor places the two tab bars, and 24
        // is the step down to the panel. Moving a tab bar means changing the number here too.
        drawPanel(p, QRect(160, 66 + 24, 540, 104));
        drawPanel(p, QRect(160, 250 + 24, 540, 106));
    }

private:
    // The panel the tabs stand on: a framed area of the panel colour whose
    // top line runs in the row of the tabs' bottom edges.
    void drawPanel(QPainter &p, const QRect &area) {
        p.fillRect(area, TabPanelColour);
        p.setPen(TabFrameColour);
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
        // height; taking one off keeps the right and bottom lines inside the area.
        p.drawRect(area.adjusted(0, 0, -1, -1));
    }

    void buildSideBar() {
        const QStringList names{QStringLiteral("零售收银"), QStringLiteral("商品资料"), QStringLiteral("库存查询"),
                                QStringLiteral("会员管理"), QStringLiteral("报表中心")};
        for (int i = 0; i < names.size(); ++i) {
            // A step of 48 under pictures 44 high leaves a gap of 4: the buttons stand at 66, 114,
            // 162, 210 and 258.
            const int y = 66 + i * 48;
            // Each entry owns two neighbouring slots, the normal face at the even index and the
            // hot one after it; entry 2 has 4 and 5. They are filled before SetImages below names
            // them.
            m_arrays[QStringLiteral("ImageButton")][2 * i] = sideBarPicture(names[i], i, false, y, height());
            m_arrays[QStringLiteral("ImageButton")][2 * i + 1] = sideBarPicture(names[i], i, true, y, height());
            auto *button = new ViraUC(this);
            button->ReadProperties({{QStringLiteral("ViraCaption"), names[i]}, {QStringLiteral("ViraMove"), 1}});
            button->move(4, y);
            button->SetImages({}, {}, 3, 2 * i, 2 * i + 1);
            QObject::connect(button, &ViraUC::Click, this, [this, i] { markSideBar(i); });
            m_sideBar.append(button);
        }
        // Must wait until the loop has filled m_sideBar, as it indexes that list.
        markSideBar(1);
    }

    // The current screen's button stays highlighted and ignores hovering.
    void markSideBar(int index) {
        // The old button is released before the new one is marked. A click on the marked button
        // therefore turns it off and on again; in the other order it would end up unmarked.
        if (m_marked >= 0) {
            m_sideBar[m_marked]->ImageClick1();
            m_sideBar[m_marked]->setViraMove(1);
        }
        m_sideBar[index]->ImageClick2();
        m_sideBar[index]->setViraMove(0);
        m_marked = index;
    }

    QVector<CorvaneTab *> buildTabBar(const QStringList &captions, QPoint at) {
        QVector<CorvaneTab *> tabs;
        int left = at.x() + 8;
        for (int i = 0; i < captions.size(); ++i) {
            auto *tab = new CorvaneTab(this);
            tab->move(left, at.y());
            tab->setViraCaption(captions[i]);
            // The width is read after the caption is set, so a tab that sizes itself to its
            // caption pushes the next one along, 2 pixels apart.
            left += tab->width() + 2;
            tabs.append(tab);
        }
        // A second loop is needed because each handler keeps its own copy of the list; connected
        // in the first loop, it would miss the tabs still to come. A click on the chosen tab does
        // nothing.
        for (int i = 0; i < tabs.size(); ++i) {
            QObject::connect(tabs[i], &CorvaneTab::Click, this, [this, tabs, i] {
                if (tabs[i]->ViraInitImage() == 0)
                    selectTab(tabs, i);
            });
        }
        return tabs;
    }

    void selectTab(const QVector<CorvaneTab *> &tabs, int chosen) {
        // Every tab is set, not just the two that change, so no record of the former choice is
        // needed. The chosen one has hovering switched off, as in the side bar.
        for (int i = 0; i < tabs.size(); ++i) {
            tabs[i]->setViraInitImage(i == chosen ? 1 : 0);
            tabs[i]->setViraMove(i == chosen ? 0 : 1);
        }
    }

    void buildPageContent() {
        const QList<QPair<QString, QString>> fields{
            {QStringLiteral("工号"), QStringLiteral("0007")},      {QStringLiteral("姓名"), QStringLiteral("张晓梅")},
            {QStringLiteral("部门"), QStringLiteral("门店销售")},  {QStringLiteral("职务"), QStringLiteral("店长")},
            {QStringLiteral("入职日期"), QStringLiteral("2021-03-15")}, {QStringLiteral("所属门店"), QStringLiteral("南京西路店")}};
        for (int i = 0; i < fields.size(); ++i) {
            auto *label = new QLabel(QStringLiteral("<span style='color:#6e8096'>%1：</span>"
                                                    "<span style='color:#303f54'>%2</span>")
                                         .arg(fields[i].first, fields[i].second),
                                     this);
            // Fills two columns row by row: field 3 has column 1 and row 1, so it stands at 424,
            // 132.
            label->move(184 + (i % 2) * 240, 106 + (i / 2) * 26);
        }
        const QStringList rows{QStringLiteral("T恤 · 库存 1,284 件 · 占比 31.2%"),
                               QStringLiteral("牛仔裤 · 库存 906 件 · 占比 22.0%"),
                               QStringLiteral("连衣裙 · 库存 742 件 · 占比 18.0%")};
        for (int i = 0; i < rows.size(); ++i) {
            auto *label = new QLabel(rows[i], this);
            label->setStyleSheet(QStringLiteral("color:#303f54"));
            // Absolute window positions again: rows at 288, 312 and 336, inside the lower panel
            // that spans 274 to 380.
            label->move(184, 288 + i * 24);
        }
    }

    // Captioned picture buttons, one in each face.
    void buildCommands() {
        m_arrays[QStringLiteral("Images")][0] = commandPicture(false);
        m_arrays[QStringLiteral("Images")][1] = commandPicture(true);
        int left = 492;
        for (const QString &caption : {QStringLiteral("保存资料"), QStringLiteral("打印报表")}) {
            auto *button = new ViraUC(this);
            button->setViraMove(1);
            button->move(left, 18);
            button->setViraCaption(caption);
            button->SetImages({}, {}, 1);
            m_commands.append(button);
            // The 96-pixel picture plus a gap of 8 puts the second button at 596.
            left += 104;
        }
        // Hovering stays on here, unlike for the marked side-bar button, so this face is only the
        // starting one.
        m_commands[1]->ImageClick2();
    }

    // Pictures by array name, then by index within the array.
    QMap<QString, QMap<int, QPixmap>> m_arrays;
    QVector<ViraUC *> m_sideBar;
    QVector<ViraUC *> m_commands;
    QVector<CorvaneTab *> m_editorTabs;
    QVector<CorvaneTab *> m_reportTabs;
    // -1 until the first markSideBar call, when there is no earlier button to release.
    int m_marked = -1;
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    // Set before the window is built, because the constructor already paints text into pictures
    // and places tabs by their width.
    app.setFont(UiFont(QStringLiteral("宋体"), 9));
    Showcase window;
    window.show();

    const QStringList args = app.arguments();
    const int grab = args.indexOf(QStringLiteral("--grab"));
    // --grab as the last argument, with no file name after it, is ignored and the window opens as
    // usual.
    if (grab >= 0 && grab + 1 < args.size()) {
        // The timer can fire only once exec() runs, and the delay gives the window time to be
        // shown and painted first. The picture format follows from the file name's suffix.
        QTimer::singleShot(300, &window, [&window, file = args[grab + 1]] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
