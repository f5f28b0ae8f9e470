#pragma once

#include "core/documentrows.h"
#include "core/unitofwork.h"
#include "platform/gridmodel.h"
#include "sales/settlement.h"
#include "ui/settlementrequest.h"

#include <QDialog>
#include <array>
#include <cstdint>

class CommandButton;
class GridView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;

// The settlement dialog ("结算"): a payment on an open document (Frame1) or
// a sundry income or expense (Frame2), one page shown by the request. It
// writes nothing before OK; OK saves through the settlement logic and
// closes, a failed save keeps what was typed.
class Frm8 : public QDialog {
    Q_OBJECT
public:
    explicit Frm8(const SettlementRequest &request, QWidget *parent = nullptr);
    ~Frm8() override;

    void CMD_Ok_Click();
    void CMD_End_Click() { CloseSettleDialog(); }
    void CMD_HY_Click();
    void CMD_GHS_Click();
    void CloseSettleDialog();

    // The boxes as OK reads them.
    SettlementBoxes boxes() const;
    // The save's answer; unchanged until a save ran.
    const SaveResult<SavedDocument> &result() const { return m_result; }

    QFrame *Frame1() const { return m_frame1; }
    QFrame *Frame2() const { return m_frame2; }
    QLabel *label(int number) const; // Label1 to Label24
    QLineEdit *text(int number) const; // Text1 to Text5
    QComboBox *combo(int number) const; // Combo1 to Combo5
    GridModel &GDTP1() { return m_date1; }
    GridModel &GDTP3() { return m_date3; }
    CommandButton *CMD_Ok() const { return m_ok; }
    CommandButton *CMD_End() const { return m_end; }
    CommandButton *CMD_HY() const { return m_member; }
    CommandButton *CMD_GHS() const { return m_supplier; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void buildSettlePage();
    void buildSundryPage();
    void layOutPage(QFrame *page);
    void layOutPartyButtons();
    void ShowSettlePage();
    void ShowSundryPage();
    void Form_Resize();
    void Text2_Change();
    void saveSettlement();
    void saveSundryEntry();
    void pickParty(bool member);

    SettlementRequest m_request;
    // The pages' directions, which Label17 and Label22 show in colour.
    MoneyDirection m_settleDirection = MoneyDirection::None;
    MoneyDirection m_sundryDirection = MoneyDirection::None;
    // The party chosen on each button (0 none), which its Tag shows.
    std::int64_t m_memberKey = 0;
    std::int64_t m_supplierKey = 0;
    QFrame *m_frame1 = nullptr;
    QFrame *m_frame2 = nullptr;
    QLabel *m_strip = nullptr;
    std::array<QLabel *, 25> m_labels{};
    std::array<QLineEdit *, 6> m_texts{};
    std::array<QComboBox *, 6> m_combos{};
    GridView *m_date1View = nullptr;
    GridView *m_date3View = nullptr;
    GridModel m_date1;
    GridModel m_date3;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
    CommandButton *m_member = nullptr;
    CommandButton *m_supplier = nullptr;
    bool m_saving = false;
    SaveResult<SavedDocument> m_result{SaveOutcome::Unchanged};
};

// The dialog over the main window, under the page's edit mode on 应收应付;
// answers its save (unchanged when it was closed without one).
SaveResult<SavedDocument> OpenFrm8(const SettlementRequest &request);
