#pragma once

#include "platform/gridmodel.h"
#include "ui/entrypoints/dialogs.h"

#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

class CommandButton;
class GridView;
class QLabel;
class QPlainTextEdit;

// What the dialog opens for; the entry point that shows it says which.
struct FrmkRequest {
    enum class Use { Receipts, PostRights, Remark };
    Use use = Use::Receipts;
    std::int64_t postKey = 0; // the rights of a post
    QString postName;
    RemarkRequest remark;     // the long remark

    static FrmkRequest Receipts() { return {}; }
    static FrmkRequest PostRights(std::int64_t key, const QString &name) {
        return {Use::PostRights, key, name, {}};
    }
    static FrmkRequest Remark(const RemarkRequest &request) { return {Use::Remark, 0, {}, request}; }
};

// The dialog of three uses: the receipt lookup (小票重打), the rights of a
// post and the long remark of a document. Each showing builds it afresh
// for one use; the logic of each lives in its own file pair
// (receiptlookup, postrights, remarkpresets), this class only shows it.
class Frmk : public QDialog {
    Q_OBJECT
public:
    explicit Frmk(const FrmkRequest &request, QWidget *parent = nullptr);
    ~Frmk() override;

    FrmkRequest::Use use() const { return m_request.use; }

    // The bottom bar's buttons and the date buttons.
    void CMD_End_Click();
    void CMD_Search_Click();
    void CMD_Save_Click();
    void CMD_OK_Click();
    void ButtonM1_Click();
    void ButtonM2_Click();
    // A click on a receipt shows its lines; a double-click on a preset
    // takes its text.
    void Grid1_Click(int row);
    void Grid1_DblClick(int row);

    // The remark after 确定; none after 退出.
    const std::optional<QString> &remarkAnswer() const { return m_remarkAnswer; }
    // Whether the rights grid holds the template (else 保存 writes nothing).
    bool rightsLoaded() const { return m_rightsLoaded; }

    GridModel &Grid1() { return m_grid1; }
    GridModel &Grid2() { return m_grid2; }
    QPlainTextEdit *Text1() const { return m_text1; }
    CommandButton *ButtonM1() const { return m_buttonM1; }
    CommandButton *ButtonM2() const { return m_buttonM2; }
    CommandButton *CMD_Print() const { return m_print; }
    CommandButton *CMD_Save() const { return m_save; }
    CommandButton *CMD_Search() const { return m_search; }
    CommandButton *CMD_OK() const { return m_ok; }
    CommandButton *CMD_End() const { return m_end; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Window size (0: the use's default height), caption, bottom bar and
    // the use's buttons.
    void Init_Frmk(int heightTwips);
    void Init_FrmkGrid1();
    void Init_FrmkGrid2();
    void Init_FrmkText1();
    void pickDate(CommandButton *button, const QString &target);
    void focusRemarkEnd();
    int scaleWidth() const;  // twips
    int toolTop() const;     // twips

    FrmkRequest m_request;
    int m_widthTwips = 0;
    int m_heightTwips = 0;
    bool m_rightsLoaded = false;
    int m_presetCount = 0;
    std::optional<QString> m_remarkAnswer;

    GridModel m_grid1;
    GridModel m_grid2;
    GridView *m_view1 = nullptr;
    GridView *m_view2 = nullptr;
    QLabel *m_picTool = nullptr;
    QPlainTextEdit *m_text1 = nullptr;
    CommandButton *m_buttonM1 = nullptr;
    CommandButton *m_buttonM2 = nullptr;
    CommandButton *m_print = nullptr;
    CommandButton *m_save = nullptr;
    CommandButton *m_search = nullptr;
    CommandButton *m_ok = nullptr;
    CommandButton *m_end = nullptr;
};

// The three uses shown modally over the main window, as the entry points
// call them. The receipt lookup checks its right (403); the remark answers
// the remark after 确定, none after 退出.
void ShowReceiptLookup();
void ShowPostRights(std::int64_t postKey, const QString &postName);
std::optional<QString> ShowRemark(const RemarkRequest &request);
