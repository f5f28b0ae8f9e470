#pragma once

#include "masterdata/producteditor.h"

#include <QDialog>

class GridView;
class GridModel;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The product editor's form (Fzsp): its widgets over ProductEditor. Loaded
// once with the main window and hidden between uses.
class Fzsp : public QDialog {
public:
    // The one editor; made on first use.
    static Fzsp &instance();
    // Destroys it (tests and the window's end).
    static void unload();

    // Prepares the editor for the request and shows it modally; the product
    // list's row is patched after a save.
    void Open_Fzsp(const ProductEditorRequest &request, GridModel *productList);
    // The variant grid laid out again; the side lists rebuilt too.
    void Init_FzspGrid1();
    void Init_FzspGrids();

    ProductEditor &editor() { return m_editor; }
    // The widgets, for the window's tests.
    QLineEdit *Text10() const { return m_styleNo; }
    QLineEdit *Text11() const { return m_styleName; }
    QLineEdit *Text19() const { return m_tagPrice; }
    QPushButton *CMD_Save() const { return m_save; }
    GridModel &GridGG() { return m_sizes; }
    GridModel &GridDS() { return m_colours; }
    GridView *Grid1View() const { return m_gridView; }
    GridView *GridGGView() const { return m_sizeView; }
    GridView *GridDSView() const { return m_colourView; }
    QCheckBox *Check1() const { return m_continuous; }
    QLineEdit *Text3() const { return m_colourSearch; }
    // 保存 as its click runs it.
    void CMD_Save_Click();

    // Esc: as 退出.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    explicit Fzsp(QWidget *parent);
    void build();
    void showFields();
    void readFields();
    void styleNoChanged();
    void pickFeatures();
    void pickSupplier();
    void pressBarcode(int row, int col);
    // 退出, Esc, the close box and a save that ends the editing: hidden with the
    // focus in 款号, where the next opening starts.
    void closeEditor();

    ProductEditor m_editor;
    GridModel m_sizes;
    GridModel m_groups;
    GridModel m_colours;
    GridModel m_launchDate; // one-cell date boxes: 上市日期, 过季日期
    GridModel m_endDate;
    GridModel *m_productList = nullptr;

    QLabel *m_styleNoLabel = nullptr;
    QLineEdit *m_styleNo = nullptr;
    QLineEdit *m_styleName = nullptr;
    QLineEdit *m_purchasePrice = nullptr;
    QLineEdit *m_guidePrice = nullptr;
    QLineEdit *m_tagPrice = nullptr;
    QComboBox *m_business = nullptr;
    QComboBox *m_brand = nullptr;
    QComboBox *m_major = nullptr;
    QComboBox *m_minor = nullptr;
    QComboBox *m_year = nullptr;
    QComboBox *m_season = nullptr;
    QComboBox *m_status = nullptr;
    GridView *m_launch = nullptr;
    GridView *m_end = nullptr;
    QLineEdit *m_colourSearch = nullptr;
    QPushButton *m_supplier = nullptr;
    QPushButton *m_features = nullptr;
    QCheckBox *m_continuous = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_end_ = nullptr;
    GridView *m_gridView = nullptr;
    GridView *m_sizeView = nullptr;
    GridView *m_groupView = nullptr;
    GridView *m_colourView = nullptr;
    QTimer *m_timer = nullptr;
    bool m_supplierAfterTimer = false;
};
