#pragma once

#include "platform/gridmodel.h"

#include <QDialog>
#include <cstdint>
#include <functional>

class CommandButton;
class GridView;
class QLabel;

// The ordering dialog "排序": the entries of the code table open on the
// code-table screen, moved one place at a time; 保存 stores the order shown
// and closes. Closing it otherwise discards the moves. An entry removed
// elsewhere meanwhile makes 保存 refuse and read the list again.
class Frmb : public QDialog {
    Q_OBJECT
public:
    // entryList: the code-table screen's entry list; codeType its type;
    // refillEntries fills the entry list again from the cache.
    Frmb(const GridModel &entryList, std::int64_t codeType, QWidget *parent = nullptr,
         std::function<void()> refillEntries = {});
    ~Frmb() override;

    void CMD_Shang_Click();
    void CMD_Xia_Click();
    void CMD_Save_Click();

    GridModel &Grid1() { return m_grid; }

private:
    const GridModel &m_entryList;
    std::function<void()> m_refillEntries;
    std::int64_t m_codeType;
    GridModel m_grid;
    GridView *m_view = nullptr;
    QLabel *m_imgTool = nullptr;
    CommandButton *m_up = nullptr;
    CommandButton *m_down = nullptr;
    CommandButton *m_save = nullptr;
};

class CodeTablesScreen;

// Shows the dialog modally over the main window for the code-table
// screen's open type.
void ShowFrmb(CodeTablesScreen &screen);
