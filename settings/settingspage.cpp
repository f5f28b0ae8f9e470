/*
 * Builds the settings page's controls by number, places them and offers them as the option store
 * that the savers read. Loading runs from the code cache through LoadOptionRow into a
 * ControlWriter, which sets the controls. A user's change runs the other way: a click, a choice or
 * a loss of focus reaches runEvent, which plans it, calls SaveOption with the page as the store
 * and then runs the follow-ups. Controls must exist before they are laid out, and lists must be
 * filled before rows are loaded. The right to edit switches whole groups, while options switch
 * single controls within them.
 */
#include "settings/settingspage.h"

#include "caches/codecache.h"
#include "core/gridsetup.h"
#include "core/journal.h"
#include "core/messagebox.h"
#include "core/numbers.h"
#include "core/optionindices.h"
#include "core/optionrows.h"
#include "core/rights.h"
#include "core/startupvalues.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "platform/twips.h"
#include "settings/optionsavers.h"
#include "settings/receiptprinter.h"
#include "settings/settingslayout.h"
#include "ui/codecombos.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/documents.h"
#include "ui/entrypoints/masterdata.h"
#include "ui/entrypoints/sales.h"
#include "ui/entrypoints/shell.h"
#include "ui/gridview.h"
#include "ui/screenhost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <algorithm>

namespace {

// A QPointer turns null by itself when the page is destroyed, so CurrentSettingsPage() gives null
// afterwards and not a dangling pointer.
QPointer<SettingsPage> g_page;

using enum OptionCheck;
using enum OptionText;

// The runs of blanks are places for boxes, not mere spacing: six runs cut this caption into seven
// pieces. Changing the number of runs shifts the boxes that layOutControls() passes to sentence().
const QString UpgradeRuleCaption = QStringLiteral(
    "零售消费一次性满         元或         天内累计满         元或             到             内满        者元升级为");
const QString RechargeCaption = QStringLiteral("会员充值          赠送");

struct CheckCaption {
    OptionCheck check;
    const char *text;
};

// Captions are looked up by check box number, so the order here does not matter. The captions of
// the upgrade rules and recharge tiers are shared texts and are added in createControls().
constexpr CheckCaption CheckCaptions[] = {
    {RetailSaleDirectOut, "商品零售直接出库"},
    {WholesaleReturnDirectIn, "商品批发(退货)直接入库"},
    {WholesaleDirectOut, "商品批发直接出库"},
    {PurchaseReturnDirectOut, "商品采购(退货)直接出库"},
    {PurchaseDirectIn, "商品采购直接入库"},
    {NewMemberDefaultClass, "新增会员分类默认为"},
    {AnniversaryMonthPoints, "使用会员店庆月消费积分加倍，倍数为"},
    {AnniversaryDayPoints, "使用会员店庆日消费积分加倍，其倍数为"},
    {BarcodeScanning, "使用商品条码扫描"},
    {UseReportPrinter, "使用报表打印机"},
    {UseReceiptPrinter, "使用小票打印机"},
    {AllowZeroStockOut, "允许零库存出库"},
    {VoicePrompts, "使用语音提示"},
    {RetailReturnDirectIn, "商品零售(退货)直接入库"},
    {UseMemberPoints, "使用会员消费积分功能"},
    {BirthdayPointsMultiply, "使用会员生日消费积分加倍，其倍数为        倍"},
    {RedeemedItemsEarnPoints, "积分兑换的商品计算积分"},
    {RedeemedItemsDiscounted, "积分兑换的商品计算折扣"},
    {SpecialPriceEarnsPoints, "特价商品计算积分"},
    {SpecialPriceEditable, "特价商品单独修改售价"},
    {PointsShortfallTopUp, "积分不够时可以补交差价"},
    {PointsTopUpEarnsPoints, "积分补交的差价计算积分"},
    {MemberPurchaseSms, "会员消费短信通知"},
    {GiftMoneyEarnsPoints, "赠款购买的商品计算积分"},
    {GiftMoneyDiscounted, "赠款购买的商品计算折扣"},
    {GiftShortfallTopUp, "赠款不够时可以补交差价"},
    {GiftTopUpEarnsPoints, "赠款补交的差价计算积分"},
    {GiftIntoDeposit, "赠款加到存款中并且对存款的操作与赠款相同"},
    {AutoCurrentBarcode, "商品现用条码自动生成"},
    {UseOriginalBarcode, "使用商品原货条码"},
    {UseCurrentBarcode, "使用商品现用条码"},
    {RetailShowStyleNo, "零售显示款号"},
    {MergeOnExport, "导出/打印时合并"},
    {UseSpec, "使用'规格'，并显示为"},
    {UseModel, "使用'型号'，并显示为"},
    {NailTechCommission, "使用美甲师提成，设置为"},
    {BackOfficeOnly, "纯后台"},
    {BranchSeesOtherStock, "允许分店查看其它店铺库存数"},
    {NoPointsBelowDiscount, "当折扣小于        时，不计算积分"},
};

struct Caption {
    int index;
    const char *text;
};

constexpr Caption LabelCaptions[] = {
    {0, "会员每消费        元钱，换1积分"},
    {5, "，结尾语句是"},
    {48, "价格计算小数进位方式为"},
    {49, "积分，可当一元人民币使用"},
    {50, "倍，店庆月为        月"},
    {51, "倍，店庆日为        日"},
    {55, "小票打印字符数"},
    {56, "本店默认显示店铺数据为"},
    {58, "小票打印张数为"},
};

// The labels that the points switch Check1(19) enables with its controls.
constexpr int PointsLabels[] = {0, 49, 50, 51};
// Enable_OptionControls, in its order.
constexpr OptionCheck PointsChecks[] = {
    BirthdayPointsMultiply,  AnniversaryMonthPoints,  AnniversaryDayPoints,    RedeemedItemsDiscounted,
    RedeemedItemsEarnPoints, PointsShortfallTopUp,    PointsTopUpEarnsPoints,  SpecialPriceEarnsPoints,
    GiftMoneyEarnsPoints,    GiftTopUpEarnsPoints,    NoPointsBelowDiscount,
};
// Enable_OptionControls() switches these boxes together with the labels and check boxes above. A
// new control that depends on member points has to be added to the fitting list, or it stays
// usable while points are off.
constexpr OptionText PointsTexts[] = {
    YuanPerPoint,     PointsPerYuan,        BirthdayPointsFactor, AnniversaryMonthFactor,
    AnniversaryMonth, AnniversaryDayFactor, AnniversaryDay,       NoPointsDiscountLimit,
};

// Group and row geometry, in twips.
constexpr int RowHeight = 300;
constexpr int FirstRowTop = 180;
constexpr int SecondRowTop = 630;
constexpr int ColumnRowTop = 150;
constexpr int ColumnRowStep = 420;
constexpr int RuleRowTop = 225;
constexpr int RuleRowStep = 420;
constexpr int GroupInnerLeft = 240;
constexpr int SentenceGap = 450;
constexpr int RuleBoxWidth = 660;
constexpr int DateCellWidth = 1005;
constexpr int RuleClassWidth = 1245;
constexpr int ReceiptLineWidth = 3000;
constexpr int TestPrintWidth = 1200;
constexpr int TestPrintGap = 120;
constexpr int Spacing = 2; // pixels between the parts of one sentence

// A caption split at its runs of blanks, where the value boxes stand.
QStringList captionPieces(const QString &caption) {
    // Two or more blanks make a cut, so a single blank inside a caption stays part of its piece. A
    // caption without such a run comes back whole as the one piece.
    static const QRegularExpression runs(QStringLiteral(" {2,}"));
    return caption.split(runs);
}

void setBackground(QWidget *widget, const QColor &colour) {
    widget->setAutoFillBackground(true);
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
}

// Places the controls of one row left to right, each centred in the row.
class Flow {
public:
    // Positions are converted to pixels once, here; the flow then moves on in pixels, which avoids
    // adding up a rounding error for each control.
    Flow(int leftTwips, int topTwips, int rowTwips = RowHeight)
        : m_x(TwipsToPixels(leftTwips)), m_top(TwipsToPixels(topTwips)), m_height(TwipsToPixels(rowTwips)) {}
    // Where sentence() notes the labels that follow each caption's owner.
    Flow(QHash<QWidget *, QList<QLabel *>> &tails, int leftTwips, int topTwips) : Flow(leftTwips, topTwips) {
        // The map belongs to the caller and must outlive the flow. Flows made with the other
        // constructor leave m_tails null and note nothing.
        m_tails = &tails;
    }

    // widthTwips 0: the control's natural width.
    Flow &put(QWidget *control, int widthTwips = 0) {
        const QSize hint = control->sizeHint();
        const int width = widthTwips > 0 ? TwipsToPixels(widthTwips) : hint.width();
        // Entry controls fill the full row height so that they line up with each other. Check
        // boxes and labels keep their natural height, capped at the row's, and are centred.
        const bool box = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
                         qobject_cast<GridView *>(control);
        const int height = box ? m_height : std::min(hint.height(), m_height);
        const QRect place(m_x, m_top + (m_height - height) / 2, width, height);
        // A grid view follows its model's geometry.
        if (auto *grid = qobject_cast<GridView *>(control))
            grid->model().setGeometry(place);
        else
            control->setGeometry(place);
        // The pen moves past the control even if it is hidden, so hidden controls still take up
        // room in their row.
        m_x += width + Spacing;
        return *this;
    }

    // The owner of a caption with blanks, its boxes in the blanks and the
    // caption's further pieces between them; boxes beyond the blanks follow
    // the last piece. widths: the boxes' widths in twips (0 natural).
    Flow &sentence(QWidget *owner, const QList<QWidget *> &boxes, const QList<int> &widths = {}) {
        // The owner must be a check box or a label: anything else leaves both pointers null, and
        // reading the caption would then fail.
        auto *check = qobject_cast<QCheckBox *>(owner);
        auto *label = qobject_cast<QLabel *>(owner);
        const QString caption = check ? check->text() : label->text();
        const QStringList pieces = captionPieces(caption);
        check ? check->setText(pieces.first()) : label->setText(pieces.first());
        // The control now shows just the first piece of its caption, so the whole text is kept in
        // this property.
        owner->setProperty("caption", caption);
        put(owner);
        QList<QLabel *> tails;
        // Boxes and pieces take turns, and the loop runs until both are used up. An upgrade rule
        // has seven pieces and seven boxes: the first piece stays on the owner, six boxes are each
        // followed by a piece, and the seventh box, the member class, ends the row. A recharge
        // tier gives switch, amount, second piece, gift.
        for (int i = 0; i < boxes.size() || i + 1 < pieces.size(); ++i) {
            if (i < boxes.size())
                put(boxes.at(i), widths.value(i));
            if (i + 1 < pieces.size()) {
                auto *tail = new QLabel(pieces.at(i + 1), owner->parentWidget());
                tails << tail;
                put(tail);
            }
        }
        // Noted under the owner so that greyCaptionTails() can later give these labels the owner's
        // enabled state, as they are separate widgets.
        if (m_tails && !tails.isEmpty())
            m_tails->insert(owner, tails);
        return *this;
    }

    Flow &gap(int twips = SentenceGap) {
        m_x += TwipsToPixels(twips);
        return *this;
    }
    Flow &moveTo(int xPixels) {
        m_x = xPixels;
        return *this;
    }
    int x() const { return m_x; }

private:
    int m_x;
    int m_top;
    int m_height;
    QHash<QWidget *, QList<QLabel *>> *m_tails = nullptr;
};

// A box wide enough for its number of characters.
int boxWidthTwips(const QLineEdit *box) {
    // A limit of 3 gives the width of "000" plus 12 pixels; a limit of 1 is widened to two digits,
    // and a box without a limit of its own (Qt's 32767) is held to eight. The result is in twips
    // because put() expects twips.
    const int characters = std::clamp(box->maxLength(), 2, 8);
    return PixelsToTwips(box->fontMetrics().horizontalAdvance(QString(characters, u'0')) + 12);
}

} // namespace

// Loading writes the controls as the user would see them; nothing it sets
// raises a user event, so nothing it sets is saved.
class SettingsPage::ControlWriter : public OptionWriter {
public:
    // With memberClassesOnly set, setMemberClass() still writes and the other setters do nothing.
    // HuiYuanDengJi() uses this to restore the class choices without touching the rest of the
    // page.
    ControlWriter(SettingsPage &page, bool memberClassesOnly = false)
        : m_page(page), m_memberClassesOnly(memberClassesOnly) {}

    void setChecked(OptionCheck check, bool on) override {
        // setChecked() does not emit clicked(), the signal Check1_Click() hangs on. A number
        // without a check box is passed over.
        if (QCheckBox *box = m_page.Check1(check); box && !m_memberClassesOnly)
            box->setChecked(on);
    }
    void setText(OptionText text, const QString &value) override {
        if (QLineEdit *box = m_page.Text1(text); box && !m_memberClassesOnly) {
            box->setText(value);
            // Setting a text leaves the cursor at its end; moving it to the front shows the
            // beginning of a text longer than its box.
            box->setCursorPosition(0);
        }
    }
    void setRoundingPosition(std::int64_t position) override {
        if (m_memberClassesOnly)
            return;
        QComboBox *combo = m_page.ComboJW();
        // A position outside the list clears the choice instead of keeping the one shown before.
        combo->setCurrentIndex(position >= 0 && position < combo->count() ? static_cast<int>(position) : -1);
    }
    void setMemberClass(int index, std::int64_t classKey) override {
        // The row holds the class key while the list is searched by name, so the key is first
        // turned into its name. The lists therefore have to be filled before this is called.
        if (QComboBox *combo = m_page.ComboHYFL(index))
            SelectComboItem(combo, Get_ZLK1Name(MemberClassCodeType, classKey));
    }
    void setDate(int index, const QString &text) override {
        if (m_memberClassesOnly)
            return;
        if (GridModel *cell = m_page.m_dateModels.value(index))
            cell->setText(1, 1, text);
    }
    void setReportShop(const QString &name, std::int64_t key) override {
        if (m_memberClassesOnly)
            return;
        SelectComboItem(m_page.ComboMRBR(), name);
        // The key is kept beside the shown name, because defaultReportShop() reads this property
        // and not the list.
        m_page.ComboMRBR()->setProperty("Tag", QString::number(key));
    }

private:
    SettingsPage &m_page;
    bool m_memberClassesOnly;
};

SettingsPage::SettingsPage(ScreenHost &host, QFrame *frame) : QObject(frame), m_host(&host), m_frame(frame) {
    // The order matters: the layout needs the controls and their size hints, and the initial
    // values need the controls too. The page is published as the option store last, when it can
    // answer for its controls.
    createControls();
    layOutControls();
    ControlWriter initial(*this);
    WriteInitialOptions(initial);
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it) {
        // The reverse of m_texts: eventFilter() is handed an object and needs its number. The date
        // cells get the same below.
        m_focusTexts.insert(it.value(), it.key());
        it.value()->installEventFilter(this);
    }
    for (auto it = m_dates.cbegin(); it != m_dates.cend(); ++it) {
        m_focusDates.insert(it.value(), it.key());
        it.value()->installEventFilter(this);
    }
    g_page = this;
    SetOptions(this);
}

SettingsPage::~SettingsPage() {
    // The store is withdrawn only if it is still this page; one that has been set in its place
    // since then stays.
    if (&CurrentOptions() == this)
        SetOptions(nullptr);
}

SettingsPage *CurrentSettingsPage() { return g_page; }

void SettingsPage::createControls() {
    for (int i = 0; i < SettingsGroupCount; ++i) {
        auto *group = new QFrame(m_frame);
        group->setObjectName(QStringLiteral("Frame0_%1").arg(i));
        group->setFrameStyle(QFrame::Box | QFrame::Plain);
        // The groups other than 9 and 10 start disabled. Open_FrmSZ() later sets all of them by
        // the user's right to edit.
        group->setEnabled(i == HiddenSettingsGroup || i == 10);
        m_groups[static_cast<size_t>(i)] = group;
    }
    const auto group = [this](int index) { return m_groups[static_cast<size_t>(index)]; };

    // Which group holds each check box, text box and label.
    const QHash<int, int> checkGroups = {
        {0, 1},  {1, 1},  {2, 1},  {3, 1},  {4, 1},  {5, 10}, {6, 2},  {7, 2},  {8, 3},  {9, 8},
        {10, 3}, {11, 3}, {12, 3}, {13, 0}, {14, 0}, {15, 3}, {16, 1}, {17, 8}, {18, 1}, {19, 2},
        {20, 2}, {21, 6}, {22, 6}, {23, 5}, {24, 5}, {25, 6}, {26, 6}, {28, 8}, {29, 7}, {30, 7},
        {31, 7}, {32, 7}, {33, 4}, {34, 4}, {35, 4}, {36, 4}, {37, 4}, {38, 7}, {40, 8}, {41, 8},
        {42, 8}, {43, 8}, {44, 8}, {45, 9}, {46, 9}, {47, 9}, {48, 1}, {49, 1}, {50, 2},
    };
    QHash<int, QString> checkCaptions;
    for (const CheckCaption &c : CheckCaptions)
        checkCaptions.insert(OptionIndex(c.check), QString::fromUtf8(c.text));
    // All upgrade rules share one caption, and so do all recharge tiers, so their check box
    // numbers are taken from the tables of rules and tiers.
    for (const UpgradeRuleControls &rule : UpgradeRules)
        checkCaptions.insert(OptionIndex(rule.check), UpgradeRuleCaption);
    for (const RechargeTierControls &tier : RechargeTiers)
        checkCaptions.insert(OptionIndex(tier.check), RechargeCaption);
    // The controls are made by number; each takes its name there.
    for (auto it = checkGroups.cbegin(); it != checkGroups.cend(); ++it) {
        // value() gives an empty caption for a number without an entry, so a check box added to
        // checkGroups without a caption appears as a bare box.
        auto *box = new QCheckBox(checkCaptions.value(it.key()), group(it.value()));
        box->setObjectName(QStringLiteral("Check1_%1").arg(it.key()));
        const auto check = static_cast<OptionCheck>(it.key());
        // clicked() comes from the user's action and not from setChecked(), which is what keeps
        // loading from saving. Connecting toggled() instead would save while rows are loaded.
        connect(box, &QCheckBox::clicked, this, [this, check] { Check1_Click(check); });
        m_checks.insert(it.key(), box);
    }

    const QHash<int, int> textGroups = {
        {0, 2},  {1, 2},  {2, 2},  {3, 2},  {4, 2},  {5, 3},  {6, 0},  {7, 0},  {8, 2},  {9, 3},  {10, 2}, {11, 3},
        {12, 4}, {13, 4}, {14, 0}, {15, 0}, {16, 0}, {17, 3}, {18, 3}, {19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3},
        {24, 3}, {25, 3}, {26, 3}, {27, 3}, {28, 3}, {29, 4}, {30, 4}, {31, 4}, {32, 4}, {33, 4}, {34, 4}, {35, 4},
        {36, 4}, {37, 0}, {38, 3}, {39, 3}, {40, 3}, {41, 3}, {42, 3}, {43, 9}, {44, 9}, {45, 9}, {46, 2},
    };
    for (auto it = textGroups.cbegin(); it != textGroups.cend(); ++it) {
        auto *box = new QLineEdit(group(it.value()));
        const auto text = static_cast<OptionText>(it.key());
        box->setObjectName(QStringLiteral("Text1_%1").arg(it.key()));
        // A length of 0 or less leaves Qt's own limit in place. boxWidthTwips() later reads this
        // limit, so it has to be set before the layout.
        if (const int length = OptionTextLength(text); length > 0)
            box->setMaxLength(length);
        const bool plainText = text == ReceiptClosingLine || text == ReceiptExtraLine1 || text == ReceiptExtraLine2 ||
                               text == ReceiptExtraLine3 || text == SpecName || text == ModelName ||
                               text == NailTechRate;
        // Texts that are words, and the nail technicians' rate, keep Qt's left alignment; the
        // remaining boxes are centred.
        if (!plainText)
            box->setAlignment(Qt::AlignCenter);
        m_texts.insert(it.key(), box);
    }

    const QHash<int, int> labelGroups = {{0, 2},  {5, 0},  {48, 10}, {49, 2}, {50, 2},
                                         {51, 2}, {55, 0}, {56, 10}, {58, 0}};
    for (const Caption &c : LabelCaptions) {
        auto *label = new QLabel(QString::fromUtf8(c.text), group(labelGroups.value(c.index)));
        label->setObjectName(QStringLiteral("Labelx_%1").arg(c.index));
        m_labels.insert(c.index, label);
    }

    m_rounding = new QComboBox(group(10));
    m_rounding->setObjectName(QStringLiteral("ComboJW"));
    // activated() reports a choice by the user and stays silent when the code sets the index, so
    // filling and loading the lists saves nothing. It is also emitted when the same entry is
    // picked again.
    connect(m_rounding, &QComboBox::activated, this, [this] { ComboJW_Click(); });
    m_reportShop = new QComboBox(group(10));
    m_reportShop->setObjectName(QStringLiteral("ComboMRBR"));
    connect(m_reportShop, &QComboBox::activated, this, [this] { ComboMRBR_Click(); });
    for (int i = 0; i < OptionMemberClass::Count; ++i) {
        // The list for new members stands in the group with the rounding rule, the others among
        // the upgrade rules. The index i is both the number in the object name and the one handed
        // to ComboHYFL_Click().
        auto *combo = new QComboBox(group(i == OptionMemberClass::NewMember ? 10 : 3));
        combo->setObjectName(QStringLiteral("ComboHYFL_%1").arg(i));
        connect(combo, &QComboBox::activated, this, [this, i] { ComboHYFL_Click(i); });
        m_classes[static_cast<size_t>(i)] = combo;
    }
    for (const UpgradeRuleControls &rule : UpgradeRules) {
        for (const int index : {rule.fromDate, rule.toDate}) {
            auto *cell = new GridView(group(3));
            cell->setObjectName(QStringLiteral("Gdtp_%1").arg(index));
            // The model is owned by the page and the view by its group. Both are stored under the
            // same date index: the view for focus and layout, the model for reading and writing
            // the text.
            auto *model = new GridModel(this);
            cell->setModel(model);
            m_dates.insert(index, cell);
            m_dateModels.insert(index, model);
        }
    }
    m_testPrint = new CommandButton(group(0));
    m_testPrint->setObjectName(QStringLiteral("Buttons"));
    m_testPrint->setCaption(QStringLiteral("打印测试"));
    connect(m_testPrint, &CommandButton::clicked, this, [this] { Buttons_Click(); });

    // Never shown: the purchase switches, the back-office switch, the hidden
    // points box and the receipt width.
    for (const OptionCheck check : {PurchaseDirectIn, PurchaseReturnDirectOut, BackOfficeOnly, BranchSeesOtherStock})
        Check1(check)->hide();
    Text1(PointsPerYuan)->hide();
    Labelx(49)->hide();
    Text1(ReceiptLineChars)->hide();
    Labelx(55)->hide();
    Labelx(56)->hide();
    m_reportShop->hide();
    // Shown but not usable: this state is the control's own and remains when Open_FrmSZ() enables
    // the group around it.
    Check1(MemberPurchaseSms)->setEnabled(false);
}

void SettingsPage::layOutControls() {
    // These return plain QWidget pointers so that check boxes, text boxes, lists and grid cells
    // can stand together in one list of boxes.
    const auto check = [this](OptionCheck box) -> QWidget * { return Check1(box); };
    const auto text = [this](OptionText box) -> QWidget * { return Text1(box); };

    // Stock movements: two columns of switches.
    Flow(GroupInnerLeft, FirstRowTop)
        .put(check(WholesaleDirectOut))
        .moveTo(TwipsToPixels(4440))
        .put(check(RetailSaleDirectOut))
        .moveTo(TwipsToPixels(8640))
        .put(check(AllowZeroStockOut));
    Flow(GroupInnerLeft, SecondRowTop)
        .put(check(WholesaleReturnDirectIn))
        .moveTo(TwipsToPixels(4440))
        .put(check(RetailReturnDirectIn));
    // These four are hidden in createControls() but are still given a place.
    Flow(GroupInnerLeft, SecondRowTop)
        .moveTo(TwipsToPixels(12000))
        .put(check(PurchaseDirectIn))
        .put(check(PurchaseReturnDirectOut))
        .put(check(BackOfficeOnly))
        .put(check(BranchSeesOtherStock));

    // Rounding and the class of new members.
    Flow(GroupInnerLeft, FirstRowTop - 60)
        .put(Labelx(48))
        .put(ComboJW(), 1500)
        .gap(900)
        .put(check(NewMemberDefaultClass))
        .put(ComboHYFL(OptionMemberClass::NewMember), 1800);
    Flow(GroupInnerLeft, FirstRowTop - 60).moveTo(TwipsToPixels(11000)).put(Labelx(56)).put(ComboMRBR(), 1800);

    // The variant captions and the nail technicians' rate (never shown).
    Flow(GroupInnerLeft, 105)
        .put(check(UseSpec))
        .put(text(SpecName), 900)
        .gap()
        .put(check(UseModel))
        .put(text(ModelName), 900)
        .gap()
        .put(check(NailTechCommission))
        .put(text(NailTechRate), 900);

    // Member points.
    Flow(m_captionTails, GroupInnerLeft, FirstRowTop)
        .put(check(UseMemberPoints))
        .gap()
        .sentence(Labelx(0), {text(YuanPerPoint)}, {boxWidthTwips(Text1(YuanPerPoint))})
        .gap()
        .sentence(check(NoPointsBelowDiscount), {text(NoPointsDiscountLimit)},
                  {boxWidthTwips(Text1(NoPointsDiscountLimit))})
        .gap()
        .sentence(check(BirthdayPointsMultiply), {text(BirthdayPointsFactor)},
                  {boxWidthTwips(Text1(BirthdayPointsFactor))});
    // The month sentence has one box in the blanks of its label, while the factor before it is
    // placed separately. The last two controls are hidden, so they stand at the end of the row,
    // where their room leaves no gap.
    Flow second(m_captionTails, GroupInnerLeft, SecondRowTop);
    second.put(check(AnniversaryMonthPoints))
        .put(text(AnniversaryMonthFactor), boxWidthTwips(Text1(AnniversaryMonthFactor)))
        .sentence(Labelx(50), {text(AnniversaryMonth)}, {boxWidthTwips(Text1(AnniversaryMonth))})
        .gap()
        .put(check(AnniversaryDayPoints))
        .put(text(AnniversaryDayFactor), boxWidthTwips(Text1(AnniversaryDayFactor)))
        .sentence(Labelx(51), {text(AnniversaryDay)}, {boxWidthTwips(Text1(AnniversaryDay))})
        .gap()
        .put(text(PointsPerYuan), boxWidthTwips(Text1(PointsPerYuan)))
        .put(Labelx(49));

    // The switch columns of the middle row of groups.
    const auto column = [&check](const QList<OptionCheck> &indices, int leftTwips) {
        // Stacks switches at tops 150, 570, 990 and so on, and returns the right edge of the
        // widest in pixels, so that further controls can be set beside the column. That edge
        // counts from the left of the group, as the check boxes are its direct children.
        int right = 0;
        for (int row = 0; row < indices.size(); ++row) {
            Flow(leftTwips, ColumnRowTop + row * ColumnRowStep).put(check(indices.at(row)));
            right = std::max(right, check(indices.at(row))->geometry().right());
        }
        return right;
    };
    column({SpecialPriceEarnsPoints, SpecialPriceEditable}, 150);
    column({RedeemedItemsDiscounted, RedeemedItemsEarnPoints, PointsShortfallTopUp, PointsTopUpEarnsPoints}, 150);
    const int giftRight =
        column({GiftMoneyDiscounted, GiftMoneyEarnsPoints, GiftShortfallTopUp, GiftTopUpEarnsPoints}, 150);
    // Two lines high beside the gift money switches.
    QCheckBox *deposit = Check1(GiftIntoDeposit);
    // The caption is kept whole in the property before the line break is put in after its tenth
    // character, which splits the twenty characters into two equal lines.
    deposit->setProperty("caption", deposit->text());
    deposit->setText(deposit->text().left(10) + u'\n' + deposit->text().mid(10));
    // A row of 300 + 420 = 720 twips spans two switch rows, so both lines of text fit; the usual
    // 300 would cap the height at one line.
    Flow(PixelsToTwips(giftRight + 10), ColumnRowTop, RowHeight + ColumnRowStep).put(deposit);
    const int barcodeRight = column({BarcodeScanning, UseOriginalBarcode, UseCurrentBarcode, AutoCurrentBarcode}, 150);
    column({VoicePrompts, MemberPurchaseSms, RetailShowStyleNo, MergeOnExport}, PixelsToTwips(barcodeRight + 10));

    // The member upgrade rules, one a row.
    for (size_t n = 0; n < UpgradeRules.size(); ++n) {
        // Rule n lies at 225 + n * 420 twips, so the third is at 1065. The seven boxes and the
        // seven widths are matched by position and must stay in step.
        const UpgradeRuleControls &rule = UpgradeRules[n];
        Flow(m_captionTails, 150, RuleRowTop + static_cast<int>(n) * RuleRowStep)
            .sentence(
                check(rule.check),
                {text(rule.oneOffSpend), text(rule.days), text(rule.spendInDays), Gdtp(rule.fromDate),
                 Gdtp(rule.toDate), text(rule.rangeSpend), ComboHYFL(rule.memberClass)},
                {RuleBoxWidth, RuleBoxWidth, RuleBoxWidth, DateCellWidth, DateCellWidth, RuleBoxWidth, RuleClassWidth});
    }

    // The recharge bonus tiers: amount in the caption's blanks, gift after it.
    for (size_t n = 0; n < RechargeTiers.size(); ++n) {
        // The caption has a single run of blanks: the amount fills it, the second piece follows,
        // and the gift box comes after that as the box beyond the blanks.
        const RechargeTierControls &tier = RechargeTiers[n];
        Flow(m_captionTails, 150, RuleRowTop + static_cast<int>(n) * RuleRowStep)
            .sentence(check(tier.check), {text(tier.amount), text(tier.gift)}, {RuleBoxWidth, RuleBoxWidth});
    }

    // Receipts; the test button at the right end of both rows.
    const int buttonLeft = TwipsToPixels(15000 - TestPrintGap - TestPrintWidth);
    // Left edge 15000 - 120 - 1200 = 13680 twips; height 630 + 300 - 180 = 750 twips, from the top
    // of the first row to the bottom of the second.
    m_testPrint->setGeometry(buttonLeft, TwipsToPixels(FirstRowTop), TwipsToPixels(TestPrintWidth),
                             TwipsToPixels(SecondRowTop + RowHeight - FirstRowTop));
    Flow first(GroupInnerLeft, FirstRowTop);
    first.put(check(UseReportPrinter))
        .gap()
        .put(check(UseReceiptPrinter))
        .gap()
        .put(Labelx(5))
        .put(text(ReceiptClosingLine), ReceiptLineWidth);
    // Read back after placing, since the controls before it have natural widths that depend on the
    // font. The second row uses it to set its lines exactly below those of the first.
    const int closingLeft = Text1(ReceiptClosingLine)->x();
    first.put(text(ReceiptExtraLine1), ReceiptLineWidth);
    Flow(GroupInnerLeft, SecondRowTop)
        .put(Labelx(58))
        .put(text(ReceiptCopies), boxWidthTwips(Text1(ReceiptCopies)))
        .moveTo(closingLeft)
        .put(text(ReceiptExtraLine2), ReceiptLineWidth)
        .moveTo(Text1(ReceiptExtraLine1)->x())
        .put(text(ReceiptExtraLine3), ReceiptLineWidth);
    Flow(GroupInnerLeft, SecondRowTop).moveTo(TwipsToPixels(12000)).put(Labelx(55)).put(text(ReceiptLineChars), 450);
}

QFrame *SettingsPage::Frame0(int index) const {
    // The range test comes before the cast to size_t, which would turn a negative index into a
    // huge one.
    return index >= 0 && index < SettingsGroupCount ? m_groups[static_cast<size_t>(index)] : nullptr;
}

QComboBox *SettingsPage::ComboHYFL(int index) const {
    return index >= 0 && index < OptionMemberClass::Count ? m_classes[static_cast<size_t>(index)] : nullptr;
}

// The option store.

bool SettingsPage::checked(OptionCheck check) const {
    // A number without a check box reads as switched off, and text() below likewise gives an empty
    // text, so callers can ask for any option number.
    const QCheckBox *box = Check1(check);
    return box && box->isChecked();
}

QString SettingsPage::text(OptionText text) const {
    const QLineEdit *box = Text1(text);
    return box ? box->text() : QString();
}

QString SettingsPage::roundingText() const { return m_rounding->currentText(); }

QString SettingsPage::memberClassText(int index) const {
    const QComboBox *combo = ComboHYFL(index);
    return combo ? combo->currentText() : QString();
}

QString SettingsPage::dateText(int index) const {
    // Reads cell (1, 1), the same one that ControlWriter::setDate() writes. An index without a
    // cell gives an empty text.
    const GridModel *cell = m_dateModels.value(index);
    return cell ? cell->text(1, 1) : QString();
}

// Gives 0 as long as no key has been set, because a missing property reads as an empty text and
// that converts to 0.
std::int64_t SettingsPage::defaultReportShop() const { return m_reportShop->property("Tag").toString().toLongLong(); }

// Building.

void SettingsPage::Load_FrmSZ(bool firstBuild) {
    EditStartup().StyleNoCaption = QStringLiteral("款号");
    EditStartup().StyleNameCaption = QStringLiteral("款名");
    // Lists come before rows, since loading a row selects entries by name and needs them to be
    // there. On later calls the lists are left alone, while placement and option values are done
    // again.
    placePage();
    if (firstBuild)
        fillLists();
    loadOptionRows();
}

void SettingsPage::placePage() {
    m_frame->setGeometry(m_host->ScreenArea());
    colourPage(m_host->MainWidget()->palette().color(QPalette::Window));
    const std::array<QRect, SettingsGroupCount> groups = PlaceSettingsGroups();
    for (int i = 0; i < SettingsGroupCount; ++i) {
        const QRect &twips = groups[static_cast<size_t>(i)];
        // PlaceSettingsGroups() works in twips, and the conversion happens here for all groups,
        // the hidden one included.
        Frame0(i)->setGeometry(TwipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }
    Frame0(HiddenSettingsGroup)->hide();
    // The closing lines reach to the test button.
    QLineEdit *extra = Text1(ReceiptExtraLine1);
    // The width runs from the left edge of the upper line to 120 twips short of the test button.
    // The lower line takes the same width because layOutControls() gave it the same left edge.
    const int width = m_testPrint->x() - TwipsToPixels(TestPrintGap) - extra->x();
    extra->resize(width, extra->height());
    Text1(ReceiptExtraLine3)->resize(width, Text1(ReceiptExtraLine3)->height());
}

void SettingsPage::fillLists() {
    for (GridModel *cell : std::as_const(m_dateModels))
        InitDateGrid(*cell, 0, 1, 0, QStringLiteral("Left"));
    FillCodeCombo(m_reportShop, ShopCodeType, true, 0, false, false);
    m_rounding->clear();
    // The entries must stay in the order of the rule numbers, as setRoundingPosition() uses the
    // stored position directly as the list index.
    m_rounding->addItems({RoundingRuleAt(0), RoundingRuleAt(1), RoundingRuleAt(2)});
    // Adding entries to an empty list makes Qt select the first one; this clears it, so no rule
    // appears chosen before its row is loaded.
    m_rounding->setCurrentIndex(-1);
    for (QComboBox *combo : m_classes)
        FillCodeCombo(combo, MemberClassCodeType, true, 0, false, false);
}

void SettingsPage::loadOptionRows() {
    ControlWriter writer(*this);
    const CodeCache &codes = Codes();
    // The cache is counted from 1, with count() itself the last valid index.
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (!IsLoadedOption(e.Z0))
            continue;
        LoadOptionRow(e.Z0, OptionRowOf(e), writer);
        // The captions from rows 307 and 308 also go into the startup values, besides what
        // LoadOptionRow() writes to the page.
        if (e.Z0 == 307)
            EditStartup().SpecCaption = e.S1;
        else if (e.Z0 == 308)
            EditStartup().ModelCaption = e.S1;
        // Has to follow LoadOptionRow(), because the enabling rules read the check boxes that the
        // row has just set.
        afterLoading(e.Z0);
    }
}

void SettingsPage::afterLoading(std::int64_t code) {
    switch (code) {
    case 309:
        // The enabling rules run as soon as their own row is in. A rule that depends on two
        // switches is worked out again when the later row arrives, so the order of the rows in the
        // cache does not matter: rows 309 and 355 both end in Enable_AutoBarcodeOption().
        Enable_BarcodeOptions();
        ShellEntry().ImgChkSR_Click();
        break;
    case 314:
        Check1(UseReceiptPrinter)->setEnabled(false);
        Enable_ReceiptOptions();
        break;
    case 317: Enable_OptionControls(); break;
    case 355: Enable_AutoBarcodeOption(); break;
    case 363:
        Check1(NailTechCommission)->hide();
        Text1(NailTechRate)->hide();
        break;
    case 364: Check1(BranchSeesOtherStock)->hide(); break;
    case 367:
        Labelx(56)->hide();
        m_reportShop->hide();
        break;
    default: break;
    }
}

void SettingsPage::colourPage(const QColor &colour) {
    setBackground(m_frame, colour);
    for (QFrame *group : m_groups)
        setBackground(group, colour);
}

void SettingsPage::Open_FrmSZ() {
    const bool mayEdit = HasRight(RightSettingsEdit) > 0;
    for (QFrame *group : m_groups)
        group->setEnabled(mayEdit);
    // The background tells the user whether the page can be edited.
    colourPage(mayEdit ? PanelColour : MarkColour);
    greyCaptionTails();
}

void SettingsPage::greyCaptionTails() {
    for (auto it = m_captionTails.cbegin(); it != m_captionTails.cend(); ++it) {
        // Asks for the owner's state within its group, leaving out whether the group itself is
        // disabled. With isEnabled() a page without the right to edit would mark the labels
        // disabled in their own right, on top of what they inherit from the group.
        const bool enabled = it.key()->isEnabledTo(it.key()->parentWidget());
        for (QLabel *tail : it.value())
            tail->setEnabled(enabled);
    }
}

void SettingsPage::HuiYuanDengJi(std::optional<std::int64_t> codeTablesType) {
    // No type means that any table may have changed, so the lists are refreshed; a type other than
    // the member classes leaves them as they are.
    if (codeTablesType && *codeTablesType != MemberClassCodeType)
        return;
    // Refilling comes first, and then the stored classes are selected again by name, which also
    // picks up a class that has been renamed.
    for (QComboBox *combo : m_classes)
        FillCodeCombo(combo, MemberClassCodeType, true, 0, false, false);
    // The restricted writer leaves check boxes, texts and dates alone, though the rows read below
    // may hold such values too.
    ControlWriter classes(*this, true);
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        if (e.Z0 >= 331 && e.Z0 <= 336)
            LoadOptionRow(e.Z0, OptionRowOf(e), classes);
    }
}

// Enabling rules.

void SettingsPage::Enable_OptionControls() {
    // Reads the check box and not the stored row, so the same method serves after loading and
    // after a click.
    const bool points = Check1(UseMemberPoints)->isChecked();
    for (const int label : PointsLabels)
        Labelx(label)->setEnabled(points);
    for (const OptionCheck box : PointsChecks)
        Check1(box)->setEnabled(points);
    for (const OptionText box : PointsTexts)
        Text1(box)->setEnabled(points);
    // Needed last: the labels inside the sentences follow their owners, whose state has just
    // changed.
    greyCaptionTails();
}

void SettingsPage::Enable_BarcodeOptions() {
    const bool scanning = Check1(BarcodeScanning)->isChecked();
    Check1(UseOriginalBarcode)->setEnabled(scanning);
    Check1(UseCurrentBarcode)->setEnabled(scanning);
    // The automatic barcode depends on scanning as well, so it is worked out again here and not
    // only when its own switch changes.
    Enable_AutoBarcodeOption();
}

void SettingsPage::Enable_AutoBarcodeOption() {
    // Both switches are tested because UseCurrentBarcode may still be ticked while scanning is off
    // and the box is greyed.
    Check1(AutoCurrentBarcode)
        ->setEnabled(Check1(BarcodeScanning)->isChecked() && Check1(UseCurrentBarcode)->isChecked());
}

void SettingsPage::Enable_ReceiptOptions() {
    // Turns the receipt controls off whatever the switches say; there is no branch here that
    // enables them again.
    for (const int label : {5, 58})
        Labelx(label)->setEnabled(false);
    for (const OptionText box :
         {ReceiptClosingLine, ReceiptExtraLine1, ReceiptExtraLine2, ReceiptExtraLine3, ReceiptCopies})
        Text1(box)->setEnabled(false);
    m_testPrint->setEnabled(false);
}

// Events.

bool SettingsPage::mayChange() const { return HasRight(RightSettingsEdit) > 0 && mainWindowShown(); }

bool SettingsPage::mainWindowShown() const {
    const QWidget *window = m_host->MainWidget();
    return window && window->isVisible();
}

void SettingsPage::Check1_Click(OptionCheck check) {
    // By this time the box already shows its new state. Leaving here keeps that state on the
    // screen but stores nothing and runs no follow-up.
    if (ReloadInProgress() || !m_frame->isVisible() || !mayChange())
        return;
    runEvent(OptionEvent::CheckClick, OptionIndex(check));
}

void SettingsPage::Text1_LostFocus(OptionText box) {
    if (!mayChange())
        return;
    // A number box takes only a number; anything else is refused and the
    // box shows its option's value again.
    if (QLineEdit *edit = Text1(box); edit && IsNumberBox(box)) {
        // The check is made before the event runs, so a refused entry reaches neither the saver
        // nor the follow-ups. Boxes that are not number boxes skip it.
        const TypedNumber typed = ReadNumberBox(edit->text(), OptionNumberBox);
        if (!typed.ok) {
            ShowMessage(typed.hint, QStringLiteral("h"));
            restoreText(box);
            return;
        }
    }
    runEvent(OptionEvent::TextLeave, OptionIndex(box));
}

namespace {

// What the loading writes into one text box, and nothing else.
class OneTextBox : public OptionWriter {
public:
    explicit OneTextBox(OptionText box) : m_box(box) {}
    void setChecked(OptionCheck, bool) override {}
    void setText(OptionText box, const QString &value) override {
        // A row may fill several controls. Keeping just the wanted box lets restoreText() reuse
        // the loading code without overwriting what the user has changed elsewhere on the page.
        if (box == m_box)
            text = value;
    }
    void setRoundingPosition(std::int64_t) override {}
    void setMemberClass(int, std::int64_t) override {}
    void setDate(int, const QString &) override {}
    void setReportShop(const QString &, std::int64_t) override {}
    // Stays empty until the wanted box is written, which tells a missing row from a row that
    // stores an empty text.
    std::optional<QString> text;

private:
    OptionText m_box;
};

} // namespace

void SettingsPage::restoreText(OptionText box) {
    // The plan is asked only for the option code that belongs to the box; nothing is saved here.
    const std::int64_t code = PlanOptionEvent(OptionEvent::TextLeave, OptionIndex(box)).code;
    OneTextBox stored(box);
    const CodeCache &codes = Codes();
    for (int i = 1; i <= codes.count(); ++i) {
        const CodeCacheEntry &e = codes[i];
        // The loop does not stop at the first match, so if several rows carry the code, the last
        // one that writes the box counts, just as when the page is loaded.
        if (e.Z0 == code)
            LoadOptionRow(e.Z0, OptionRowOf(e), stored);
    }
    if (QLineEdit *edit = Text1(box)) {
        // Without a stored value the box is emptied, so the refused text does not remain in either
        // case.
        edit->setText(stored.text.value_or(QString()));
        edit->setCursorPosition(0);
    }
}

void SettingsPage::Gdtp_LostFocus(int index) {
    if (mayChange())
        runEvent(OptionEvent::DateLeave, index);
}

void SettingsPage::ComboHYFL_Click(int index) {
    if (mayChange())
        runEvent(OptionEvent::MemberClassChoice, index);
}

void SettingsPage::ComboJW_Click() {
    // Unlike the member class and date handlers, this one also stays out while a reload is
    // running.
    if (!ReloadInProgress() && mayChange())
        runEvent(OptionEvent::RoundingChoice, 0);
}

void SettingsPage::ComboMRBR_Click() {
    if (ReloadInProgress() || !mayChange())
        return;
    // The key has to be set before runEvent(), because the page answers defaultReportShop() from
    // this property; otherwise the store would still give the shop chosen before.
    m_reportShop->setProperty("Tag", QString::number(Find_ZLK1Key(ShopCodeType, m_reportShop->currentText())));
    runEvent(OptionEvent::ReportShopChoice, 0);
}

void SettingsPage::Buttons_Click() {
    // Asks for the right alone, as a test print changes no option. The page passes itself as the
    // store, so the receipt shows the texts now in the boxes.
    if (HasRight(RightSettingsEdit) > 0)
        Test_ReceiptPrinter(*this);
}

void SettingsPage::runEvent(OptionEvent event, int index) {
    const OptionEventPlan plan = PlanOptionEvent(event, index);
    // Comes before the save when the plan asks for it; the other follow-ups wait until the save is
    // over.
    if (plan.searchBarFirst)
        ShellEntry().ImgChkSR_Click();
    // A plan with code 0 saves nothing and counts as unchanged, yet its follow-ups still run.
    const SaveResult<> result = plan.code > 0 ? SaveOption(plan.code, *this) : SaveResult<>(SaveOutcome::Unchanged);
    // The steps run in the order of the plan and whatever the outcome of the save, so the controls
    // match the boxes even after a failed save. The flag is true for a written row and for a
    // failure alike.
    for (const OptionFollowUp step : plan.then)
        runFollowUp(step, !result.unchanged());
}

void SettingsPage::runFollowUp(OptionFollowUp step, bool saverWroteOrFailed) {
    switch (step) {
    case OptionFollowUp::EnableOptionControls: Enable_OptionControls(); break;
    case OptionFollowUp::EnableBarcodeOptions: Enable_BarcodeOptions(); break;
    case OptionFollowUp::EnableAutoBarcodeOption: Enable_AutoBarcodeOption(); break;
    case OptionFollowUp::EnableReceiptOptions: Enable_ReceiptOptions(); break;
    case OptionFollowUp::ProductVariantGrid: MasterDataEntry().Init_FzspGrid1(); break;
    case OptionFollowUp::RetailGrid: SalesEntry().Init_GridLS(); break;
    case OptionFollowUp::DocumentGrids: DocumentsEntry().Init_DocumentGrids(); break;
    case OptionFollowUp::TillMemberMoney:
        // Laid out again for the new state, unless the row already held it.
        if (saverWroteOrFailed)
            SalesEntry().Arrange_FrmLS_MemberMoney();
        break;
    }
}

bool SettingsPage::eventFilter(QObject *watched, QEvent *event) {
    // Each path returns false, so the watched control still handles its event itself and the
    // filter merely listens.
    if (event->type() != QEvent::FocusOut)
        return false;
    // A popup (the box's own menu) gives the focus back when it closes. Any
    // other loss saves, another window or program taking the focus too: the
    // typed value is in force from now on either way.
    if (static_cast<QFocusEvent *>(event)->reason() == Qt::PopupFocusReason)
        return false;
    // Box number 0 is valid, so -1 stands for an object that is not in the map. A text box is
    // looked for first, then a date cell.
    if (const int text = m_focusTexts.value(watched, -1); text >= 0) {
        Text1_LostFocus(static_cast<OptionText>(text));
    } else if (const int date = m_focusDates.value(watched, -1); date >= 0) {
        // The cell's own editor taking the focus is no leaving either.
        const QWidget *cell = m_dates.value(date);
        const QWidget *now = QApplication::focusWidget();
        // Focus that went to another program leaves no focus widget here, and that counts as
        // leaving the cell. If the focus is on a child of the cell, editing goes on and nothing is
        // saved yet.
        if (!now || !cell->isAncestorOf(now))
            Gdtp_LostFocus(date);
    }
    return false;
}
