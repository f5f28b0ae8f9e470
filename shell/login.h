#pragma once

#include "shell/loginlogic.h"

#include <QDialog>
#include <QList>
#include <functional>

class CommandButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;

// The login form: chooses the operator, checks the password and hands over
// to the main window while its progress bar follows the cache loads.
// Idle, it shows its three buttons; busy, the progress bar in their place.
class Frm0 : public QDialog {
    Q_OBJECT

public:
    ~Frm0() override;

    // Fills the combo from the operator list; the list shown stays when
    // the database cannot be read, and the answer is false.
    bool Fill_OperatorList();
    // Whether the load could read the operators; the program does not go
    // on without them.
    bool operatorsRead() const { return m_operatorsRead; }
    void Init_PBar1();
    void ProbeScreenColour();

    void CMD_START_Click(); // 登 录
    void But_Lianxi_Click(); // 员工练习
    void CMD_END_Click();   // 退 出

    bool isBusy() const;
    // The entry chosen in the operator box, none while it is empty.
    std::optional<OperatorEntry> chosenOperator() const;

    QComboBox *Combo1() const { return m_combo1; }
    QLineEdit *Text1() const { return m_text1; }
    QProgressBar *PBar1() const { return m_pbar1; }
    CommandButton *CMD_START() const { return m_start; }
    CommandButton *But_Lianxi() const { return m_practice; }
    CommandButton *CMD_END() const { return m_end; }
    // The place of the maintenance tools beyond the form's usual right edge;
    // shown only with the --maintenance switch.
    QWidget *MaintenanceArea() const { return m_maintenance; }
    // The maintenance tools, made only under --maintenance (else nullptr):
    // 复制数据, 删除商品名称换行, KCXX扩展GX, ZLK1.Z0<300 补PY.
    CommandButton *Command5() const { return m_command5; }
    CommandButton *Command4() const { return m_command4; }
    CommandButton *Command7() const { return m_command7; }
    CommandButton *Command1() const { return m_command1; }
    void Command5_Click();
    void Command4_Click();
    void Command7_Click();
    void Command1_Click();
    // Whether a maintenance tool is running: the buttons are disabled and
    // the form cannot close meanwhile.
    bool toolRunning() const { return m_toolRunning; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    friend Frm0 *LoginForm();
    Frm0();

    void setBusy(bool busy);
    bool screenCheck();
    void startLoading();
    void handOver();
    enum class Tool { Copy, LineBreaks, Variants, Pinyin };
    void runTool(Tool tool);
    void setToolsRunning(bool running);

    OperatorList m_operators;
    bool m_operatorsRead = false;
    QFrame *m_shape1 = nullptr;
    QLabel *m_image1 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QLineEdit *m_text1 = nullptr;
    QLabel *m_label6 = nullptr;
    CommandButton *m_practice = nullptr;
    CommandButton *m_start = nullptr;
    CommandButton *m_end = nullptr;
    QProgressBar *m_pbar1 = nullptr;
    QWidget *m_maintenance = nullptr;
    CommandButton *m_command5 = nullptr;
    CommandButton *m_command4 = nullptr;
    CommandButton *m_command7 = nullptr;
    CommandButton *m_command1 = nullptr;
    bool m_toolRunning = false;
    QList<QWidget *> m_disabledByTool;
};

// The plain box that ends a maintenance tool ("OK", "ok" after the line
// breaks), one OK button and the default title; tests put in their own to
// record it, and an empty one brings the default back.
void SetPlainMessageBox(std::function<void(const QString &text)> box);

// Fixes the screen width the login's check sees, in pixels (tests run on
// a small offscreen screen); no value reads the real screen again.
void SetLoginScreenWidth(std::optional<int> pixels);

// The login form, created (and loaded) on the first call; after a login it
// unloads, and the next call would make a new one.
Frm0 *LoginForm();
