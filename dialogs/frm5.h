#pragma once

#include "dialogs/productpicker.h"
#include "ui/entrypoints/dialogs.h"

#include <QDialog>
#include <QPixmap>

class GridView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The product picker's form (Frm5, "选择商品"): its widgets over
// ProductPicker. Loaded once with the main window and hidden between uses;
// closing it only hides it.
class Frm5 : public QDialog {
    Q_OBJECT
public:
    // The one picker; made on first use (Form_Load).
    static Frm5 &instance();
    // Destroys it (tests and the window's end).
    static void unload();

    // Init_Frm5 and Prepare_Frm5 for the request, then shown modally until
    // it hides; the last confirmed pick.
    std::optional<ProductPick> Open_Frm5(const ProductPickRequest &request);

    ProductPicker &picker() { return m_picker; }
    // The widgets, for the window's tests.
    QLineEdit *Text1() const { return m_search; }
    QCheckBox *Check1() const { return m_continuous; }
    QPushButton *CMD_Ok() const { return m_ok; }
    QPushButton *CMD_End() const { return m_end; }
    QPushButton *CMD_WidLeft() const { return m_widLeft; }
    QPushButton *CMD_WidRight() const { return m_widRight; }
    GridView *Grid1View() const { return m_grid1View; }
    GridView *Grid2View() const { return m_grid2View; }
    GridView *GridTZView() const { return m_featureView; }
    // The pictures of the plus and minus cells (Res/ImgIco); null when missing.
    const QPixmap &plusPicture() const { return m_plus; }
    const QPixmap &minusPicture() const { return m_minus; }

    // FocusPickerSearch: the search box focused, the caret past its end.
    void FocusPickerSearch();
    void CMD_End_Click() { m_picker.CMD_End_Click(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    // Escape leaves as 退出 does.
    void reject() override { m_picker.CMD_End_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit Frm5(QWidget *parent);
    void build();
    void Load_Frm5Icons();
    void applyLayout();
    int mainHeightTwips() const;

    ProductPicker m_picker;
    QWidget *m_strip = nullptr;      // PicTool
    QLabel *m_stripPicture = nullptr; // ImgTool
    QLabel *m_icon = nullptr;         // Image0
    QLineEdit *m_search = nullptr;    // Text1
    QCheckBox *m_continuous = nullptr; // Check1
    QPushButton *m_ok = nullptr;
    QPushButton *m_end = nullptr;
    QPushButton *m_widLeft = nullptr;
    QPushButton *m_widRight = nullptr;
    GridView *m_grid1View = nullptr;
    GridView *m_grid2View = nullptr;
    GridView *m_featureView = nullptr;
    GridView *m_majorView = nullptr;
    GridView *m_minorView = nullptr;
    GridView *m_groupView = nullptr;
    GridView *m_colourView = nullptr;
    QPixmap m_plus;
    QPixmap m_minus;
};
