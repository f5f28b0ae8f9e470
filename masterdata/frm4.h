#pragma once

#include "masterdata/codeentrysave.h"
#include "masterdata/entrydialoglayout.h"
#include "masterdata/shopsave.h"

#include <QDialog>
#include <cstdint>

class CommandButton;
class GridModel;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class CodeTablesScreen;

// What the entry dialog works on: a shop of the shop list or an entry of the
// code table the code-table screen shows, new or the list's chosen row.
struct Frm4Request {
    enum class Face { Shop, Entry };
    Face face = Face::Shop;
    bool adding = false;
    QString typeCaption;       // the chosen type of the code-table screen
    std::int64_t codeType = 0; // the type its entry list shows (Grid5's Tag)
    GridModel *entryList = nullptr; // Grid5
    GridModel *shopList = nullptr;  // GridDP

    static Frm4Request ForShop(GridModel &shopList, bool adding);
    static Frm4Request ForEntry(CodeTablesScreen &codeTables, bool adding);
};

// The shop and code-table entry dialog: a shop on 店铺资料, an entry of the
// chosen code table on 类别资料, new or the list's chosen row. Each opening
// builds it afresh; a save that succeeds closes it, a refused or failed one
// leaves it open with what was typed.
class Frm4 : public QDialog {
    Q_OBJECT
public:
    explicit Frm4(const Frm4Request &request, QWidget *parent = nullptr);
    ~Frm4() override;

    void CMD_Save_Click();
    void CMD_End_Click();

    bool IsShopFace() const { return m_face == Face::Shop; }
    bool IsEntryFace() const { return m_face == Face::Entry; }
    CodeEntryKind Kind() const { return m_kind; }

    // The shop face.
    QLineEdit *Text2() const { return m_text2; } // name
    QLineEdit *Text3() const { return m_text3; } // phone
    QLineEdit *Text4() const { return m_text4; } // manager
    QLineEdit *Text5() const { return m_text5; } // address
    QPlainTextEdit *Text6() const { return m_text6; } // remark
    QComboBox *Combo1() const { return m_combo1; }

    // The code-entry face.
    QLineEdit *Text1() const { return m_text1; }
    QComboBox *Combo2() const { return m_combo2; }
    QComboBox *Combo3() const { return m_combo3; }
    QPlainTextEdit *TxtBZ() const { return m_txtBZ; }
    QLineEdit *Text21() const { return m_text21; }
    QLineEdit *Text22() const { return m_text22; }
    QLineEdit *Text7() const { return m_text7; }
    QCheckBox *Check1() const { return m_check1; }
    QLineEdit *Text14() const { return m_text14; }
    QLineEdit *Text16() const { return m_text16; } // start hour
    QLineEdit *Text17() const { return m_text17; } // start minute
    QLineEdit *Text20() const { return m_text20; } // end hour
    QLineEdit *Text19() const { return m_text19; } // end minute

    // The code-entry face's boxes as the save reads them.
    CodeEntryForm EntryForm() const;
    ShopForm ShopFormOf() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    enum class Face { None, Shop, Entry };

    void buildShopFace();
    void buildEntryFace();
    void layOutEntryFace();
    void fillChoices();
    void Load_Frm4();
    void loadEntry();
    void loadShop();
    void showEntryForm(const CodeEntryForm &form, bool loaded);
    void saveShop();
    void saveEntry();
    void focusBox(int box);

    Frm4Request m_inputs;
    Face m_face = Face::None;
    CodeEntryKind m_kind = CodeEntryKind::Plain;
    bool m_adding = false;

    QLabel *m_imgBorder = nullptr;
    CommandButton *m_save = nullptr;
    CommandButton *m_end = nullptr;

    QFrame *m_shopFrame = nullptr;
    QLineEdit *m_text2 = nullptr;
    QLineEdit *m_text3 = nullptr;
    QLineEdit *m_text4 = nullptr;
    QLineEdit *m_text5 = nullptr;
    QPlainTextEdit *m_text6 = nullptr;
    QLabel *m_kindLabel = nullptr;
    QComboBox *m_combo1 = nullptr;

    QFrame *m_entryFrame = nullptr;
    CodeEntryLayout m_layout;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLabel *m_statusLabel = nullptr;
    QComboBox *m_combo2 = nullptr;
    QLabel *m_choiceLabel = nullptr;
    QComboBox *m_combo3 = nullptr;
    QLabel *m_remarkLabel = nullptr;
    QPlainTextEdit *m_txtBZ = nullptr;
    QLabel *m_amountLabel = nullptr;
    QLineEdit *m_text21 = nullptr;
    QLabel *m_multiplierLabel = nullptr;
    QLineEdit *m_text22 = nullptr;
    QLabel *m_balanceLabel = nullptr;
    QLineEdit *m_text7 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QLineEdit *m_text14 = nullptr;
    QLabel *m_shiftStatusLabel = nullptr;
    QFrame *m_text15 = nullptr;
    QLineEdit *m_text16 = nullptr;
    QLineEdit *m_text17 = nullptr;
    QFrame *m_text18 = nullptr;
    QLineEdit *m_text20 = nullptr;
    QLineEdit *m_text19 = nullptr;
};

// Shows the dialog modally over the main window; its saves are journalled
// under the list's screen and the add or change it makes.
void ShowFrm4(const Frm4Request &request);
