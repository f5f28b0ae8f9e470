/*
 * Builds the four-page employee editor, fills it and reads it back for saving. The constructor
 * makes the shared widgets, then lays out the window, the basic page and the rights grid;
 * Show_ZLYG comes after these because it writes the stored employee into what they made. A save
 * runs from FormOf through Check_ZLYG to Save_ZLYG, and m_saved is set only when that last call
 * reports a saved employee. m_rightsLoaded ties loading to saving: while it is false, rights ticks
 * are neither set nor read.
 */
#include "staff/fzyg.h"

#include "caches/codecache.h"
#include "caches/employeecache.h"
#include "controls/tabbutton/corvanetab.h"
#include "core/gridsetup.h"
#include "core/rights.h"
#include "core/rightsgrid.h"
#include "core/vocabulary.h"
#include "core/startupvalues.h"
#include "platform/twips.h"
#include "staff/employeesave.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/dialogstrip.h"
#include "ui/entrypoints/staff.h"
#include "ui/gridview.h"
#include "ui/windowplacement.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace {

// These sizes are in twips and go through TwipsToPixels or TwipsRect before they reach a widget;
// LongTextLength below counts characters instead.
constexpr int DialogWidth = 11520;
constexpr int DialogHeight = 6375;
constexpr int StripHeight = 600;
constexpr int FrameLeft = 120;
constexpr int FrameTop = 615;
constexpr int FrameWidth = 11190;
constexpr int LongTextLength = 600;

// Each type selects the code entries of one combo. Filling the combo, showing a stored key and
// reading the key back must all use the same type, or a name would be looked up among the wrong
// entries.
constexpr std::int64_t EducationType = 112;
constexpr std::int64_t PostType = 114;
constexpr std::int64_t LeaveReasonType = 103;

const QColor ButtonColour{227, 227, 227};
const QColor CaptionBlue{0, 0, 255};

// The rows and the label and control columns of the basic page, in twips.
constexpr int RowTop[] = {0, 450, 900, 1350};
// Indexed by column together with ControlLeft, so the two must keep the same length. Column 1, for
// example, has its label at 2835 and its control at 3750.
constexpr int LabelLeft[] = {0, 2835, 5640, 8460};
constexpr int ControlLeft[] = {960, 3750, 6570, 9390};

// In twips: 6375 - 600 = 5775.
int stripTop() { return DialogHeight - StripHeight; }

QLabel *makeLabel(QWidget *parent, const QString &text, int row, int col, bool blue = false) {
    auto *label = new QLabel(text, parent);
    label->adjustSize();
    // The 60 twips bring the smaller label down towards the middle of the 330 high control beside
    // it; in row 1 the label starts at 510 and the control at 450.
    label->move(TwipsToPixels(LabelLeft[col]), TwipsToPixels(RowTop[row] + 60));
    if (blue) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, CaptionBlue);
        label->setPalette(p);
    }
    return label;
}

QRect controlRect(int row, int col, int width = 1800) {
    return TwipsRect(ControlLeft[col], RowTop[row], width, 330);
}

QLineEdit *makeText(QWidget *parent, int row, int col, int maxLength, bool tahoma, int width = 1800) {
    auto *box = new QLineEdit(parent);
    box->setGeometry(controlRect(row, col, width));
    box->setMaxLength(maxLength);
    if (tahoma)
        box->setFont(UiFont(QStringLiteral("Tahoma"), 9));
    return box;
}

QComboBox *makeCombo(QWidget *parent, int row, int col) {
    auto *combo = new QComboBox(parent);
    combo->setEditable(false);
    combo->setGeometry(controlRect(row, col));
    return combo;
}

// A multi-line box that keeps at most LongTextLength characters.
QPlainTextEdit *makeLongText(QWidget *parent) {
    auto *box = new QPlainTextEdit(parent);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // setPlainText emits textChanged again, but by then the text has exactly 600 characters, so
    // the second pass stops there. The cut is made at the end: five characters inserted into the
    // middle of a full box push out its last five. Replacing the text also clears the box's undo
    // history.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box] {
        const QString text = box->toPlainText();
        if (text.size() > LongTextLength)
            box->setPlainText(text.left(LongTextLength));
    });
    return box;
}

CommandButton *makeButton(const QString &caption, QWidget *parent) {
    auto *button = new CommandButton(caption, parent);
    button->setButtonStyle(3);
    button->setColourScheme(2);
    button->setBackColour(ButtonColour);
    return button;
}

} // namespace

Fzyg::Fzyg(const EmployeeEditorRequest &request, QWidget *parent) : QDialog(parent), m_request(request) {
    setWindowTitle(QStringLiteral("员工资料"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFont(UiFont(QStringLiteral("宋体"), 10.5));

    m_banner = new QLabel(this);
    m_banner->setScaledContents(true);
    m_imgTool = new QLabel(this);
    m_imgTool->setScaledContents(true);
    const QString captions[] = {QStringLiteral("基本资料"), QStringLiteral("权限分配"), QStringLiteral("培训历史"),
                                QStringLiteral("工作简历")};
    for (int i = 0; i < 4; ++i) {
        auto *tab = new CorvaneTab(this);
        tab->setObjectName(QStringLiteral("Tab%1").arg(i + 1));
        tab->setViraCaption(captions[i]);
        tab->setGeometry(TwipsRect(120 + i * 1230, 120, 1200, 375));
        // i is captured by value, so each tab keeps its own page number from 0 to 3, while the
        // object names count from 1.
        connect(tab, &CorvaneTab::Click, this, [this, i] { Tab_Click(i); });
        m_tabs[static_cast<std::size_t>(i)] = tab;
    }
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("Frame1"));
    m_frame->setFrameShape(QFrame::NoFrame);
    m_rightsView = new GridView(this);
    m_rightsView->setObjectName(QStringLiteral("Grid1"));
    m_rightsView->setModel(&m_rights);
    // As a child of the rights view the notice appears only with that page, even after Load_YGQX
    // has made it visible.
    m_rightsNotice = new QLabel(m_rightsView);
    m_rightsNotice->hide();
    m_training = makeLongText(this);
    m_workHistory = makeLongText(this);
    m_save = makeButton(QStringLiteral("保存"), this);
    m_end = makeButton(QStringLiteral("退出"), this);
    connect(m_save, &QAbstractButton::clicked, this, &Fzyg::CMD_Save_Click);
    connect(m_end, &QAbstractButton::clicked, this, &Fzyg::CMD_End_Click);

    Init_Fzyg();
    Init_FzygBasicTab();
    Load_YGQX();
    Show_ZLYG();
    CentreDialog(this, nullptr, 0);
    showPage(0);
    // showPage(0) has just given tabs 1 to 3 the value 1. Tabs 2 and 3 are set back to 0, so this
    // must come after it; the next showPage sets all four again.
    m_tabs[2]->setViraMove(0);
    m_tabs[3]->setViraMove(0);
    m_end->setFocus();
}

Fzyg::~Fzyg() = default;

void Fzyg::Init_Fzyg() {
    setFixedSize(TwipsToPixels(DialogWidth), TwipsToPixels(DialogHeight));
    m_banner->setGeometry(0, 0, width(), TwipsToPixels(FrameTop - 120));
    m_banner->setPixmap(DialogStripPicture(m_banner->size()));
    m_imgTool->setGeometry(0, TwipsToPixels(stripTop()), width(), TwipsToPixels(StripHeight));
    m_imgTool->setPixmap(DialogStripPicture(m_imgTool->size()));
    const int right = DialogWidth - 60;
    // Placed from the right edge: right is 11460, so 退出 starts at 9660 and 保存, with a gap of 60,
    // at 7800.
    m_end->setGeometry(TwipsRect(right - 1800, stripTop() + 75, 1800, 450));
    m_save->setGeometry(TwipsRect(right - 1800 - 60 - 1800, stripTop() + 75, 1800, 450));
    // As the list's 新增: saving needs the add right.
    m_save->setVisible(HasRight(RightEmployeesAdd) > 0);
}

void Fzyg::Init_FzygBasicTab() {
    // All four pages share this rectangle and showPage leaves one of them visible. Its height is
    // 5775 - 120 - 615 = 5040 twips, which ends it 120 above the strip.
    const QRect page = TwipsRect(FrameLeft, FrameTop, FrameWidth, stripTop() - 120 - FrameTop);
    m_frame->setGeometry(page);
    m_rightsView->setGeometry(page);
    m_training->setGeometry(page);
    m_workHistory->setGeometry(page);

    QWidget *f = m_frame;
    makeLabel(f, QStringLiteral("工    号"), 0, 0, true);
    m_code = makeText(f, 0, 0, EmployeeLength::Code, true);
    makeLabel(f, QStringLiteral("姓    名"), 0, 1, true);
    m_name = makeText(f, 0, 1, EmployeeLength::Name, false);
    makeLabel(f, QStringLiteral("性    别"), 0, 2);
    // Radio buttons exclude one another among the children of one parent, so the pair gets a frame
    // of its own.
    auto *sex = new QFrame(f);
    sex->setGeometry(controlRect(0, 2));
    m_female = new QRadioButton(QStringLiteral("女"), sex);
    m_female->setGeometry(TwipsRect(225, 0, 600, 330));
    m_male = new QRadioButton(QStringLiteral("男"), sex);
    m_male->setGeometry(TwipsRect(945, 0, 600, 330));
    m_female->setChecked(true);
    makeLabel(f, QStringLiteral("出生日期"), 0, 3);

    makeLabel(f, QStringLiteral("学    历"), 1, 0);
    m_education = makeCombo(f, 1, 0);
    makeLabel(f, QStringLiteral("身 份 证"), 1, 1);
    m_idCard = makeText(f, 1, 1, EmployeeLength::IdCard, true);
    makeLabel(f, QStringLiteral("联系信息"), 1, 2);
    // At most what is stored, so nothing typed is cut silently.
    m_contact = makeText(f, 1, 2, EmployeeLength::Contact, true, 4620);

    makeLabel(f, QStringLiteral("合同起日"), 2, 0);
    makeLabel(f, QStringLiteral("合同止日"), 2, 1);
    makeLabel(f, QStringLiteral("职    位"), 2, 2);
    m_post = makeCombo(f, 2, 2);
    makeLabel(f, QStringLiteral("所属店铺"), 2, 3);
    m_shop = makeCombo(f, 2, 3);

    makeLabel(f, QStringLiteral("入职日期"), 3, 0);
    makeLabel(f, QStringLiteral("离职日期"), 3, 1);
    makeLabel(f, QStringLiteral("离职原因"), 3, 2);
    m_leaveReason = makeCombo(f, 3, 2);
    makeLabel(f, QStringLiteral("状    态"), 3, 3, true);
    m_status = makeCombo(f, 3, 3);

    auto *remarkLabel = new QLabel(QStringLiteral("备    注"), f);
    remarkLabel->adjustSize();
    remarkLabel->move(0, TwipsToPixels(1800 + 60));
    m_remark = makeLongText(f);
    // Row 3 ends at 1350 + 330 = 1680 twips; the remark starts at 1800 and takes the rest of the
    // page.
    m_remark->setGeometry(TwipsToPixels(960), TwipsToPixels(1800), TwipsToPixels(10230),
                          page.height() - TwipsToPixels(1800));

    // The date boxes: birth, hire, leave, contract start and end.
    const struct {
        // The position in this list is the index in m_dates that Show_ZLYG and FormOf use.
        // Changing the order here alone moves the boxes away from their labels, so that a date
        // would be stored as another one.
        int row, col;
    } datePlaces[] = {{0, 3}, {3, 0}, {3, 1}, {2, 0}, {2, 1}};
    for (int i = 0; i < 5; ++i) {
        auto *view = new GridView(f);
        view->setObjectName(QStringLiteral("GDTP%1").arg(i));
        view->setModel(&m_dates[static_cast<std::size_t>(i)]);
        view->setGeometry(controlRect(datePlaces[i].row, datePlaces[i].col));
        m_dates[static_cast<std::size_t>(i)].setGeometry(view->geometry());
        InitDateGrid(m_dates[static_cast<std::size_t>(i)], 0, 1, 0, QStringLiteral("Left"));
        m_dateViews[static_cast<std::size_t>(i)] = view;
    }

    FillCodeCombo(m_education, EducationType, true, 0, false, false);
    FillCodeCombo(m_post, PostType, true, 0, false, false);
    FillCodeCombo(m_leaveReason, LeaveReasonType, true, 0, false, false);
    FillCodeCombo(m_shop, ShopCodeType, false, Startup().ThisShopId, false, true);
    // The item's index is the stored status: Show_ZLYG sets it from BDTY and FormOf returns it, so
    // the order of the two items must not change.
    m_status->addItems({QStringLiteral("在职"), QStringLiteral("离职")});
    m_status->setCurrentIndex(0);
    // activated also comes when the user picks the post already shown, so choosing the same post
    // again puts its default rights back over ticks made by hand.
    connect(m_post, &QComboBox::activated, this, [this](int) { Combo2_Click(); });
    m_remark->clear();
    m_training->clear();
    m_workHistory->clear();
}

void Fzyg::Load_YGQX() {
    // Painting is held back until the template is read and laid out, so the grid does not show
    // half built.
    m_rights.setRedraw(false);
    m_rightsLoaded = LoadRightsTemplate(m_rights);
    m_rights.setBackgroundColour(WhiteColour);
    LayOutRightsGrid(m_rights, {90, 90, 0, 60, 90, 90, 0, 60, 90, 90, 0, 60}, 24);
    m_rights.setRedraw(true);
    m_rights.refresh();
    // Without the template an empty grid would wipe the employee's rights:
    // the page says so and the save keeps the stored ones.
    m_rightsNotice->setVisible(!m_rightsLoaded);
    if (!m_rightsLoaded) {
        m_rightsNotice->setText(RightsTemplateMissingText);
        m_rightsNotice->adjustSize();
        m_rightsNotice->move(TwipsToPixels(120), TwipsToPixels(120));
    }
}

// On a new employee the presets of Init_FzygBasicTab stay as they are, and cacheIndex is not
// looked at here.
void Fzyg::Show_ZLYG() {
    if (m_request.adding)
        return;
    const EmployeeCacheEntry &e = Employees()[m_request.cacheIndex];
    m_code->setText(e.CODE);
    m_name->setText(e.NAME);
    (e.XIBI != 0 ? m_male : m_female)->setChecked(true);
    m_dates[0].setText(1, 1, e.SHRI);
    // The employee holds keys while the combos hold names. FormOf turns the chosen name back into
    // a key, which relies on a name standing for one key within its type.
    SetComboText(m_education, Get_ZLK1Name(EducationType, e.XULI));
    m_idCard->setText(e.SHFZ);
    m_contact->setText(e.DIHU);
    SetComboText(m_post, Get_ZLK1Name(PostType, e.ZHWU));
    m_dates[3].setText(1, 1, e.HTQR);
    m_dates[4].setText(1, 1, e.HTZR);
    SetComboText(m_post, Get_ZLK1Name(PostType, e.QXFZ));
    SetComboText(m_shop, Get_ZLK1Name(ShopCodeType, e.SSBR));
    m_dates[1].setText(1, 1, e.RZRQ);
    m_dates[2].setText(1, 1, e.LZRQ);
    SetComboText(m_leaveReason, Get_ZLK1Name(LeaveReasonType, e.LZYY));
    // A status outside 0 and 1 has no item; the combo then stays on the first one, which FormOf
    // reads as 0.
    if (e.BDTY >= 0 && e.BDTY < 2)
        m_status->setCurrentIndex(static_cast<int>(e.BDTY));
    m_remark->setPlainText(e.BZXX);
    // Last, so that ticks a post set while the combo was set are replaced.
    if (m_rightsLoaded)
        SetRightsTicks(m_rights, e.QXXX);
    m_training->setPlainText(e.PXLS);
    m_workHistory->setPlainText(e.GZJL);
}

// The one place that changes m_page, so the tab images and the visible page always agree with it.
void Fzyg::showPage(int page) {
    m_page = page;
    for (int i = 0; i < 4; ++i) {
        CorvaneTab *tab = m_tabs[static_cast<std::size_t>(i)];
        tab->setViraInitImage(i == page ? 1 : 0);
        tab->setViraMove(i == page ? 0 : 1);
    }
    m_frame->setVisible(page == 0);
    m_rightsView->setVisible(page == 1);
    m_training->setVisible(page == 2);
    m_workHistory->setVisible(page == 3);
}

void Fzyg::Tab_Click(int page) {
    // m_tabs has four entries, and the method is public, so a number from outside 0 to 3 is turned
    // away before showPage.
    if (page == m_page || page < 0 || page > 3)
        return;
    showPage(page);
}

void Fzyg::Combo2_Click() {
    if (!m_rightsLoaded)
        return;
    // The blank item or a name without an entry finds entry 0: no rights.
    const int post = Find_ZLK1Index(PostType, Find_ZLK1Key(PostType, m_post->currentText()));
    // T1 of the post's entry is a rights text in the same form as the employee's QXXX, as both go
    // through SetRightsTicks.
    SetRightsTicks(m_rights, Codes()[post].T1);
}

// Only reads the widgets and checks nothing; Check_ZLYG judges the form afterwards. The dates are
// passed on as the text of cell (1, 1).
EmployeeForm Fzyg::FormOf() const {
    EmployeeForm f;
    f.code = m_code->text();
    f.name = m_name->text();
    f.male = m_male->isChecked();
    f.birthDate = m_dates[0].text(1, 1);
    f.education = Find_ZLK1Key(EducationType, m_education->currentText());
    f.idCard = m_idCard->text();
    f.contact = m_contact->text();
    f.post = Find_ZLK1Key(PostType, m_post->currentText());
    f.contractStart = m_dates[3].text(1, 1);
    f.contractEnd = m_dates[4].text(1, 1);
    f.shop = Find_ZLK1Key(ShopCodeType, m_shop->currentText());
    f.hireDate = m_dates[1].text(1, 1);
    f.leaveDate = m_dates[2].text(1, 1);
    f.leaveReason = Find_ZLK1Key(LeaveReasonType, m_leaveReason->currentText());
    f.status = m_status->currentIndex() == 1 ? 1 : 0;
    f.remark = m_remark->toPlainText();
    // Without the template f.rights stays as EmployeeForm made it. Reading the empty grid would
    // give a text without ticks, which means no rights at all.
    if (m_rightsLoaded)
        f.rights = RightsTextOfTicks(m_rights);
    f.training = m_training->toPlainText();
    f.workHistory = m_workHistory->toPlainText();
    return f;
}

void Fzyg::CMD_Save_Click() {
    // A child of a dialog that is not on screen reports itself as not visible, so the hidden
    // button blocks the save only while the dialog is shown.
    if (!m_save->isVisible() && isVisible())
        return;
    // Init_Fzyg shows the button by the add right alone, but a change needs a further right, so
    // the question is asked again for the kind of save.
    if (!MaySaveEmployee(m_request.adding))
        return;
    const EmployeeForm form = FormOf();
    // Key 0 on an add makes any holder of the number count; on a change the employee's own key is
    // passed, so keeping the number is no conflict.
    const EmployeeBox refused = Check_ZLYG(form, m_request.adding ? 0 : m_request.key);
    if (refused != EmployeeBox::None) {
        QLineEdit *box = refused == EmployeeBox::Code ? m_code : (refused == EmployeeBox::Name ? m_name : m_contact);
        // The three boxes are on the first page. When another page is open the box is hidden, and
        // the focus stays where it is.
        if (box->isVisible())
            box->setFocus();
        return;
    }
    const SaveResult<SavedEmployee> result = Save_ZLYG(form, m_request);
    // Nothing was written, so the dialog closes as if cancelled and m_saved stays empty.
    if (result.unchanged()) {
        reject();
        return;
    }
    // After a failure the dialog stays open with all entries, ready for another try.
    if (!result.saved())
        return;
    m_saved = result.value;
    accept();
}

void Fzyg::CMD_End_Click() { reject(); }

// Saved() refers into the dialog, which ends with this function; returning by value copies the
// result out first. It is empty after a cancel and after a save that changed nothing.
std::optional<SavedEmployee> Show_Fzyg(const EmployeeEditorRequest &request) {
    Fzyg dialog(request, MainWindowWidget());
    dialog.exec();
    return dialog.Saved();
}
