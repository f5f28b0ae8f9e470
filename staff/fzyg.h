#pragma once

#include "caches/employeerow.h"
#include "platform/gridmodel.h"
#include "ui/entrypoints/staff.h"

#include <QDialog>
#include <array>
#include <optional>

class CommandButton;
class CorvaneTab;
class GridView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

// 员工资料: the employee editor, made afresh at every opening, on a new
// employee or on the one the list chose. Four pages on image tab buttons:
// 基本资料, 权限分配 (the rights grid), 培训历史 and 工作简历. 保存 reads the
// pages into an EmployeeForm and stores it (staff/employeesave.h); a
// refused or failed save keeps everything entered.
class Fzyg : public QDialog {
    Q_OBJECT

public:
    explicit Fzyg(const EmployeeEditorRequest &request, QWidget *parent = nullptr);
    ~Fzyg() override;

    void Init_Fzyg();
    void Init_FzygBasicTab();
    void Load_YGQX();
    void Show_ZLYG();
    // The page of tab 0 to 3; a click on the page shown does nothing.
    void Tab_Click(int page);
    // The chosen post's default rights replace every tick.
    void Combo2_Click();
    void CMD_Save_Click();
    void CMD_End_Click();

    // What the pages hold, as the save reads it.
    EmployeeForm FormOf() const;
    // The employee saved; none until a save wrote it.
    const std::optional<SavedEmployee> &Saved() const { return m_saved; }

    int Page() const { return m_page; }
    QLineEdit *Text10() const { return m_code; }
    QLineEdit *Text11() const { return m_name; }
    QRadioButton *Option1() const { return m_female; }
    QRadioButton *Option2() const { return m_male; }
    QComboBox *Combo1() const { return m_education; }
    QLineEdit *Text12() const { return m_idCard; }
    QLineEdit *Text14() const { return m_contact; }
    QComboBox *Combo2() const { return m_post; }
    QComboBox *Combo9() const { return m_shop; }
    QComboBox *Combo7() const { return m_leaveReason; }
    QComboBox *Combo8() const { return m_status; }
    QPlainTextEdit *Text1() const { return m_remark; }
    QPlainTextEdit *Text2() const { return m_training; }
    QPlainTextEdit *Text3() const { return m_workHistory; }
    // The date boxes GDTP0 (birth) to GDTP4 (contract end); the date in cell (1, 1).
    GridModel &GDTP(int i) { return m_dates[static_cast<std::size_t>(i)]; }
    GridModel &Grid1() { return m_rights; }
    bool RightsLoaded() const { return m_rightsLoaded; }
    QLabel *RightsNotice() const { return m_rightsNotice; }
    CommandButton *CMD_Save() const { return m_save; }
    CommandButton *CMD_End() const { return m_end; }
    CorvaneTab *Tab(int i) const { return m_tabs[static_cast<std::size_t>(i)]; }
    QFrame *Frame1() const { return m_frame; }

private:
    void showPage(int page);

    EmployeeEditorRequest m_request;
    std::optional<SavedEmployee> m_saved;
    int m_page = 0;
    bool m_rightsLoaded = false;

    QLabel *m_banner = nullptr;
    QLabel *m_imgTool = nullptr;
    std::array<CorvaneTab *, 4> m_tabs{};
    QFrame *m_frame = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QRadioButton *m_female = nullptr;
    QRadioButton *m_male = nullptr;
    QComboBox *m_education = nullptr;
    QLineEdit *m_idCard = nullptr;
    QLineEdit *m_contact = nullptr;
    QComboBox *m_post = nullptr;
    QComboBox *m_shop = nullptr;
    QComboBox *m_leaveReason = nullptr;
    QComboBox *m_status = nullptr;
    QPlainTextEdit *m_remark = nullptr;
    QPlainTextEdit *m_training = nullptr;
    QPlainTextEdit *m_workHistory = nullptr;
    std::array<GridModel, 5> m_dates;
    std::array<GridView *, 5> m_dateViews{};
    GridModel m_rights;
    GridView *m_rightsView = nullptr;
    QLabel *m_rightsNotice = nullptr;
    CommandButton *m_save = nullptr;
    CommandButton *m_end = nullptr;
};

inline const QString RightsTemplateMissingText = QStringLiteral("  权限模板无法读取：保存时保留原有的权限。");

// Shows the editor modally over the main window; the employee it saved.
std::optional<SavedEmployee> Show_Fzyg(const EmployeeEditorRequest &request);
