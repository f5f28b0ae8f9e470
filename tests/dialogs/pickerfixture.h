#pragma once

#include "core/settingsfile.h"
#include "dialogs/productpicker.h"
#include "tests/documents/linefixture.h"
#include "ui/entrypoints/dialogs.h"

#include <QList>
#include <QStringList>

// The line fixture's shop (a head office, both variant dimensions in use)
// with a picker over a document's lines and header; its writer records
// each pick and answers `answer`.
class PickerFixture : public LineFixture {
protected:
    PickerFixture() {
        EditStartup().ThisShopType = 1;
        options.setChecked(OptionCheck::UseSpec, true);
        options.setChecked(OptionCheck::UseModel, true);
        ProductPicker::Hooks hooks;
        hooks.close = [this] { ++closes; };
        picker.setHooks(hooks);
        picker.setMainHeight(9000);
    }

    void open(DocumentKind kind, const QString &command) {
        if (lines.cols() == 0 || lines.rows() == 0)
            shape(lines, kind);
        ProductPickRequest request;
        request.command = command;
        request.kind = kind;
        request.lines = &lines;
        request.header = &header;
        request.write = [this](const ProductPick &pick) {
            picks.append(pick);
            return answer;
        };
        picker.setRequest(request);
        picker.Init_Frm5(options);
        picker.Prepare_Frm5(options);
        picker.setVisible(true);
    }
    void openTracking() {
        ProductPickRequest request;
        request.command = LineCommand::PickProduct;
        request.tracking = true;
        picker.setRequest(request);
        picker.Init_Frm5(options);
        picker.Prepare_Frm5(options);
        picker.setVisible(true);
    }

    // A line of the product in that variant, with its names and quantity.
    static int addNamedLine(GridModel &lines, DocumentKind kind, std::int64_t product, std::int64_t variant,
                            const QString &size, const QString &colour, const QString &quantity) {
        const int r = addLine(lines, kind, product, variant);
        LineRow(lines, kind, r).setVariant(size, colour, QString::number(variant));
        LineRow(lines, kind, r).setQuantityText(quantity);
        return r;
    }

    // The style numbers of the list, top down.
    QStringList listed() {
        QStringList styles;
        for (int r = 1; r < picker.Grid1().rows(); ++r)
            styles << picker.Grid1().text(r, 7);
        return styles;
    }
    int rowOf(const QString &style) { return static_cast<int>(listed().indexOf(style)) + 1; }
    // Column 5 of the matrix, top down.
    QStringList counts() {
        QStringList out;
        for (int r = 1; r < picker.Grid2().rows(); ++r)
            out << picker.Grid2().text(r, 5);
        return out;
    }
    // A matrix row's size, colour, stock and count.
    QStringList matrixRow(int r) { return texts(picker.Grid2(), r, 2, 5); }

    ProductPicker picker;
    GridModel lines;
    DocumentHeader header;
    QList<ProductPick> picks;
    PickWriteResult answer = PickWriteResult::Written;
    int closes = 0;
};
