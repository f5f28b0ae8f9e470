#pragma once

#include "core/retailline.h"
#include "platform/gridmodel.h"
#include "sales/retailledger.h"
#include "sales/retaillinecommands.h"
#include "sales/tilllayout.h"
#include "ui/documentscreen.h"

#include <QFrame>
#include <QPointer>
#include <array>

class CommandButton;
class GridView;
class QLabel;
class QLineEdit;
class ScreenHost;

// The screen 商品销售 (FrmLS): the retail till. It owns the sale's lines
// (GridLS) and header; the header buttons and total labels only show the
// header, the scan box keeps the focus while the till shows. The pricing,
// line writing, totals, checkout gate and layout are plain functions
// beside it that run without a window.
class RetailTillScreen : public DocumentScreen {
public:
    explicit RetailTillScreen(ScreenHost &host);
    ~RetailTillScreen() override;

    GridModel &LineModel() override { return m_lines; }
    // The header as the till's own commands change it; ShowHeader() puts
    // it on the buttons again.
    DocumentHeader &SaleHeader() { return editHeader(); }
    void ShowHeader() { headerChanged(); }

    // Init_FrmLS: lays the till out; the first build also starts the empty
    // sale (today, this shop, the next number, totals 0). A rebuild only
    // moves controls.
    void build(ScreenHost &host, bool firstBuild) override;
    QString viewRight() const override;
    // The toolbar, the date, the next receipt number, the operator as
    // employee.
    void open() override;
    // The scan box takes the focus.
    void opened() override;
    QList<QFrame *> frames() const override { return {m_frame.data()}; }
    ToolbarPlan toolbarPlan() override;
    bool run(ToolbarButton button) override;
    // Refresh_butLS_DT: today's date while the date follows today.
    void RefreshDateButton() override;

    // The retail grid laid out by the options; the lines stay.
    void Init_GridLS(bool refresh);
    // The deposit and gift-money buttons placed by GiftIntoDeposit.
    void Arrange_FrmLS_MemberMoney();
    // Ends every till command: the scan box emptied and focused while the
    // till shows.
    void Reset_txtSM_LS();
    // The scan box focused while the till shows, the caret at the end.
    void Focus_txtSM_LS();

    // A product priced for the sale's member today.
    RetailPrice GetRetailPrice(int productIndex, const QString &tagPrice) const;
    // A priced line written into the lines (the till's own keep their
    // numbering and sums from scan to scan).
    void AddLine_GridLS(GridModel &lines, const RetailLineWrite &line);
    // The member and the totals shown again (the member only while the till
    // shows).
    void ShowRetailMember();
    void UpdateRetailTotals();
    // The gate: a refusal's hint, or the checkout with EditMode 结算.
    void OpenCheckout();

    // ---- the scan box ----
    // Enter: the box's text read as a command, a line's value or a code.
    void ParseScanCommand();
    // Up and Down: the selection steps through the lines; the box empties.
    void MoveRetailSelection(bool up);
    // Enters on an empty box in a row (the box's Tag).
    int emptyEntryCount() const { return m_emptyEntryCount; }

    // ---- the sale's header: mode 0 the dialog, 1 the box's text ----
    void PickRetailRemark(int mode);
    void PickRetailMember(int mode);
    void PickRetailEmployee(int mode);
    // The member with the mobile number in the box, the employee with the
    // number after its "/"; nothing when none is found.
    void FindMemberByMobile();
    void FindEmployeeByCode();
    // Every line priced again for the member now chosen.
    void RepriceRetailLines();

    // ---- the line commands, on the value in the scan box; each checks
    // its right and ends back in the box ----
    void SetLinePrice();
    void SetLineDiscount();
    void SetLineQuantity();
    void ApplyReceivedAmount();
    void DeleteRetailLine();
    void ModifyRetailLine();
    void PickRetailLines();
    void OpenScanPicker();
    void MarkRetailLineKind(RetailLineKind kind);
    void RevertRetailLineKind();
    // 结算 and the second empty Enter: the stock records checked, then the
    // checkout gate.
    void SettleSale();

    // The header buttons.
    void butLS_DH_Click();
    void butLS_DT_Click();
    void butLS_YG_Click();
    void butLS_HY_Click();
    void butLS_BZ_Click();
    void butLS_JF_Click();
    void butLS_ZS_Click(); // butLS_CZ too

    // The controls, for tests and the till's commands.
    CommandButton *button(TillPart part) const;
    QLabel *label(TillPart part) const;
    QLineEdit *scanBox() const { return m_scanBox; }
    GridView *gridView() const { return m_view; }

protected:
    void headerChanged() override;

private:
    void layOut();
    // A command's end: the totals after a change, the hint of a value out
    // of range, the box reset or its text kept.
    void finish(const RetailCommandResult &result);
    // Whether the operator holds the right; without it the box is reset.
    bool allowed(const QString &right);
    RetailPricer pricer() const;
    // The product picker adding to or rewriting the lines.
    void openProductPicker(const QString &command);

    QPointer<QFrame> m_frame;
    GridModel m_lines;
    RetailLedger m_ledger;
    GridView *m_view = nullptr;
    std::array<CommandButton *, TillPartCount> m_buttons{};
    std::array<QLabel *, TillPartCount> m_labels{};
    QLabel *m_sale = nullptr; // 销售, never shown
    CommandButton *m_shop = nullptr; // butLS_BR, never shown
    QLineEdit *m_numberBox = nullptr;
    QLineEdit *m_scanBox = nullptr;
    QLineEdit *m_scanFrame = nullptr;
    int m_emptyEntryCount = 0; // the scan box's Tag: empty Enters in a row
};
