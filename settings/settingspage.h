#pragma once

#include "core/options.h"
#include "settings/optionevents.h"

#include <QFrame>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <array>
#include <optional>

class CommandButton;
class GridModel;
class GridView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class ScreenHost;

// The settings page 系统设置, the frame FrmSZ: eleven groups of controls
// that are the option store of the whole program while the page lives.
// The build loads every option row of the code cache into them; each change
// the user makes is saved at once by the option's saver.
class SettingsPage : public QObject, public Options {
    Q_OBJECT
public:
    // Creates the controls inside the frame and installs them as the option
    // store; the page goes, and takes the store away, with its frame.
    SettingsPage(ScreenHost &host, QFrame *frame);
    ~SettingsPage() override;

    // The option store over the live controls.
    bool checked(OptionCheck check) const override;
    QString text(OptionText box) const override;
    QString roundingText() const override;
    QString memberClassText(int index) const override;
    QString dateText(int index) const override;
    std::int64_t defaultReportShop() const override;

    // The build step: the page placed, its lists filled on the first build,
    // every cached option row loaded and the enabling rules applied.
    void Load_FrmSZ(bool firstBuild);
    // The groups enabled and coloured by the operator's right to change
    // options, as the side bar opens the page.
    void Open_FrmSZ();
    // The member class combos refilled from the code cache, each choosing
    // the class its option row names; nothing while the code-table screen
    // shows another code type (codeTablesType: the type it shows, none
    // while it is closed).
    void HuiYuanDengJi(std::optional<std::int64_t> codeTablesType);

    void Enable_OptionControls();
    void Enable_BarcodeOptions();
    void Enable_AutoBarcodeOption();
    void Enable_ReceiptOptions();

    // The page's events, as the user raises them.
    void Check1_Click(OptionCheck check);
    void Text1_LostFocus(OptionText box);
    void Gdtp_LostFocus(int index);
    void ComboHYFL_Click(int index);
    void ComboJW_Click();
    void ComboMRBR_Click();
    void Buttons_Click();

    QFrame *FrmSZ() const { return m_frame; }
    QFrame *Frame0(int index) const;
    QCheckBox *Check1(OptionCheck check) const { return m_checks.value(OptionIndex(check)); }
    QLineEdit *Text1(OptionText box) const { return m_texts.value(OptionIndex(box)); }
    QLabel *Labelx(int index) const { return m_labels.value(index); }
    QComboBox *ComboHYFL(int index) const;
    QComboBox *ComboJW() const { return m_rounding; }
    QComboBox *ComboMRBR() const { return m_reportShop; }
    GridView *Gdtp(int index) const { return m_dates.value(index); }
    CommandButton *Buttons() const { return m_testPrint; }

private:
    class ControlWriter;

    void createControls();
    void layOutControls();
    void placePage();
    void fillLists();
    void loadOptionRows();
    void afterLoading(std::int64_t code);
    void runEvent(OptionEvent event, int index);
    void runFollowUp(OptionFollowUp step, bool saverWroteOrFailed);
    bool mayChange() const;
    // The box shows its option row's value again (a refused entry).
    void restoreText(OptionText box);
    bool mainWindowShown() const;
    void colourPage(const QColor &colour);
    // The labels after a caption's first piece greyed with its owner.
    void greyCaptionTails();
    // A text box or date cell losing the focus: its leave event.
    bool eventFilter(QObject *watched, QEvent *event) override;

    ScreenHost *m_host;
    QPointer<QFrame> m_frame;
    std::array<QFrame *, 11> m_groups{};
    QHash<int, QCheckBox *> m_checks;
    QHash<int, QLineEdit *> m_texts;
    QHash<int, QLabel *> m_labels;
    std::array<QComboBox *, 6> m_classes{};
    QComboBox *m_rounding = nullptr;
    QComboBox *m_reportShop = nullptr;
    QHash<int, GridView *> m_dates;
    QHash<int, GridModel *> m_dateModels;
    CommandButton *m_testPrint = nullptr;
    QHash<QWidget *, QList<QLabel *>> m_captionTails;
    QHash<QObject *, int> m_focusTexts;
    QHash<QObject *, int> m_focusDates;
};

// The settings page while it lives; null before the first build.
SettingsPage *CurrentSettingsPage();
