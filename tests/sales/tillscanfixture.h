#pragma once

#include "caches/employeecache.h"
#include "caches/packedtexts.h"
#include "caches/productlookups.h"
#include "core/linerow.h"
#include "core/messagebox.h"
#include "core/rights.h"
#include "core/vocabulary.h"
#include "platform/gridmodel.h"
#include "sales/retailcheckout.h"
#include "sales/retailtillscreen.h"
#include "sales/salesregistration.h"
#include "tests/sales/scanstandin.h"
#include "tests/sales/tillfixture.h"
#include "tests/support/entrypointrecorder.h"
#include "tests/support/programstate.h"
#include "tests/support/shownwindow.h"
#include "tests/support/testscreenhost.h"
#include "ui/commandbutton.h"
#include "ui/entrypoints/dialogs.h"
#include "ui/entrypoints/documents.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

// The till on a test window with the sales subsystem wired in, scanning
// through the stand-in above, the stock record check answering as each
// test says and the other subsystems recorded. This shop holds stock
// records of a shirt (199) and trousers (99, on special at 79), each one
// variant under its own barcode; a member of the gold level (0.85) with a
// mobile number, 300 points, 500 deposit and 120 gift money; employees 123
// (in service) and 124 (left). The clerk holds the rights each test gives;
// scanning is on and the checkout is recorded.
class TillScanFixture : public TillFixture {
protected:
    static constexpr std::int64_t Clerk = 10000005;
    static constexpr std::int64_t Shirt = 12000001;
    static constexpr std::int64_t Trousers = 12000002;
    static constexpr std::int64_t Member = 11500001;
    static constexpr std::int64_t Wang = 11600001;  // employee 123
    static constexpr std::int64_t Zhao = 11600002;  // employee 124, left
    static constexpr DocumentKind Till = DocumentKind::RetailSale;
    inline static const QString ShirtCode = QStringLiteral("6901000000011");
    inline static const QString TrousersCode = QStringLiteral("6901000000028");
    inline static const QString Mobile = QStringLiteral("13800138000");
    inline static const QString AllRights = QStringLiteral("300,305,30A,30C");

    TillScanFixture() {
        stockedProduct(Shirt, QStringLiteral("衬衫"), 199, ShirtCode, 13000001, 4);
        stockedProduct(Trousers, QStringLiteral("长裤"), 99, TrousersCode, 13000002, 6, QStringLiteral("79"));
        party(Member, QStringLiteral("张三"), Gold, Mobile, 300, 500, 120);
        employee(Wang, QStringLiteral("123"), QStringLiteral("王芳"), 0);
        employee(Zhao, QStringLiteral("124"), QStringLiteral("赵六"), 1);
        loadCaches();
        Load_ZLYGCache();
        options.setChecked(OptionCheck::BarcodeScanning, true);
        RegisterSales();
        DocumentsEntry().TillLineOf = [this](std::int64_t shop, const QString &code) {
            scanned << code;
            return TillLineStandIn(shop, code);
        };
        DocumentsEntry().Check_KCSS = [this](std::int64_t shop, const GridModel &) {
            stockChecks << shop;
            if (stockCheckFails)
                ShowMessage(QStringLiteral("||没有库存信息"), QStringLiteral("h"));
            return stockCheckFails ? 1 : 0;
        };
        DialogsEntry().Open_Frm5 = [this](const ProductPickRequest &request) -> std::optional<ProductPick> {
            picked << request.command;
            pickedInto = request.lines;
            return std::nullopt;
        };
        DialogsEntry().Frm6 = [this](const EmployeePickRequest &request) {
            employeeAsked.push_back(request);
            dialogs << QStringLiteral("Frm6 ") + SubMode;
            return employeeAnswer;
        };
        DialogsEntry().Frm7 = [this](const PartyPickRequest &request) {
            memberAsked.push_back(request);
            dialogs << QStringLiteral("Frm7 ") + SubMode + (request.kind == PartyPick::Customer ? "" : " ?");
            return memberAnswer;
        };
        DialogsEntry().Frmk_Remark = [this](const RemarkRequest &request) {
            dialogs << QStringLiteral("Frmk_Remark ") + SubMode + u' ' + request.remark;
            return remarkAnswer;
        };
        recorder.standIn();
        EditStartup().OperatorId = Clerk;
        EditStartup().OperatorName = QStringLiteral("李娜");
        SetOperatorRightsReader([this](std::int64_t id) { return id == Clerk ? rights : QString(); });
        SetRetailCheckout([this] { ++checkouts; });
        host = std::make_unique<TestScreenHost>();
        host->build(true, {BuildStep::FrmLS});
    }
    // The till is opened on the window shown and laid out, as the cashier sees it.
    void SetUp() override {
        ASSERT_TRUE(ShowLaidOut(*host));
        host->OpenScreen(ScreenId::RetailSale);
        ASSERT_TRUE(WaitUntilLaidOut(*host));
    }
    ~TillScanFixture() override {
        host.reset();
        SetRetailCheckout({});
        SetModeWords({});
    }

    // A product with one variant (size M, red) under the barcode, and this
    // shop's stock record of it.
    static void stockedProduct(std::int64_t key, const QString &name, double tagPrice, const QString &barcode,
                               std::int64_t variantKey, std::int64_t stock, const QString &special = {}) {
        const QString variant = QStringLiteral("%1,%2,%3,%3,,%4").arg(SizeM).arg(Red).arg(barcode).arg(variantKey);
        const QString kcss = QStringLiteral("%1,2026-12-01,10:00:00,%2,60,%3,%4,%5,%6,%6,%2,%7")
                                 .arg(Here)
                                 .arg(stock)
                                 .arg(tagPrice)
                                 .arg(SizeM)
                                 .arg(Red)
                                 .arg(barcode)
                                 .arg(variantKey);
        const QString tjss = special.isEmpty() ? QString() : QStringLiteral("%1,,,%2").arg(Here).arg(special);
        sql(QStringLiteral("INSERT INTO ZLCP (K1,CB,ZB,BR,DT,TM,VE,OP,BAHA,MICE,ZJFH,PYFH,KCSL,MRJJ,MRYJ,MRSJ,SSRQ,GQRQ,"
                           "KCXX,KCSS,TJSS) VALUES (?,?,1,?,'2026-12-16','09:30:00',100,10000000,?,?,'','',?,60,0,?,'',"
                           "'',?,?,?)"),
            {key, Here, Here, QStringLiteral("A-%1").arg(key % 1000), name, stock, tagPrice, variant, kcss, tjss});
    }
    // A member with a mobile number and an address.
    static void party(std::int64_t key, const QString &name, std::int64_t level, const QString &mobile,
                      std::int64_t points, std::int64_t deposit, std::int64_t gift, const QString &address = {}) {
        sql(QStringLiteral("INSERT INTO ZLKH (TDX,BR,DT,TM,VE,OP,CB,KD,CS,K1,BAHA,MICE,ZJFH,PYFH,SHRI,FELE,JIFE,CZHI,"
                           "SOQU,LXRM,LXDH,DIZI,BDTY) VALUES (0,11000000,'2026-12-16','09:30:00',100,10000000,11000000,"
                           "12345678,1,?,?,?,'','','',?,?,?,?,?,'',?,0)"),
            {key, QStringLiteral("%1").arg(key % 100000), name, level, points, deposit, gift, mobile, address});
    }
    static void employee(std::int64_t key, const QString &code, const QString &name, int left) {
        sql(QStringLiteral("INSERT INTO ZLYG (KD,K1,CODE,NAME,SSBR,BDTY,QXXX) VALUES (12345678,?,?,?,0,?,'')"),
            {key, code, name, left});
    }

    RetailTillScreen &till() { return *ScreenOf<RetailTillScreen>(ScreenId::RetailSale); }
    GridModel &lines() { return till().LineModel(); }
    QLineEdit &box() { return *till().scanBox(); }
    const DocumentHeader &header() { return till().header(); }
    LineRow line(int row) { return LineRow(lines(), Till, row); }

    // Text typed into the scan box and Enter pressed.
    void enter(const QString &text) {
        box().setText(text);
        till().ParseScanCommand();
    }
    void select(int row) { lines().setActiveCell(row, 1); }
    // A sale of the shirt (row 1) and the trousers (row 2), row 1 selected.
    void ringUpTwo() {
        enter(ShirtCode);
        enter(TrousersCode);
        select(1);
    }
    // A row as "quantity rate price amount".
    QString figures(int row) {
        const LineRow l = line(row);
        return QStringList{l.quantityText(), l.discountText(), l.priceText(), l.amountText()}.join(u' ');
    }
    // The rows top to bottom: the name, with "*" for a points line, "~"
    // for a gift-money line and "!" for a special-price line; "|" for an
    // empty row.
    QString layout() {
        QStringList rows;
        for (int r = 1; r < lines().rows(); ++r) {
            const LineRow l = line(r);
            if (!l.isLine()) {
                rows << QStringLiteral("|");
                continue;
            }
            const RetailLineKind kind = l.retailKind();
            rows << l.styleName() + (kind == RetailLineKind::PointsExchange ? "*"
                                     : kind == RetailLineKind::GiftMoney    ? "~"
                                     : kind == RetailLineKind::SpecialPrice ? "!"
                                                                            : "");
        }
        return rows.join(u' ');
    }
    // Everything a command can change: the rows with their figures, the
    // header's employee, member and remark, the pickers opened and the
    // checkouts.
    QString sale() {
        QStringList parts{layout()};
        for (int r = 1; r < lines().rows(); ++r)
            parts << figures(r);
        parts << header().employee.caption << header().party.caption << header().remark.caption
              << header().till.received << picked.join(u',') << QString::number(checkouts);
        return parts.join(u'|');
    }

    QString rights = AllRights;
    QStringList scanned;             // the codes line entry was given
    QList<std::int64_t> stockChecks; // the shops the stock records were checked for
    bool stockCheckFails = false;
    QStringList picked;              // the product picker's commands
    const GridModel *pickedInto = nullptr;
    int checkouts = 0;
    QStringList dialogs; // the header pickers opened, with SubMode
    std::optional<EmployeePick> employeeAnswer;
    std::vector<EmployeePickRequest> employeeAsked;
    std::optional<PickedParty> memberAnswer;
    std::vector<PartyPickRequest> memberAsked;
    std::optional<QString> remarkAnswer;
    EntryPointRecorder recorder;
    std::unique_ptr<TestScreenHost> host;
};
