#pragma once

#include "dialogs/documentpicker.h"
#include "platform/gridmodel.h"
#include "ui/pickrequests.h"

#include <QSize>
#include <QString>
#include <optional>

// The general pick list's logic (Frm1, "选择") without a window: the method
// lists and the feature grid from the code cache, and the answers of 选择
// and 取消选择. It owns the list's grid model.
class ListPicker {
public:
    static const QString StockTakeMethodLayout;
    static const QString StockInMethodLayout;
    static const QString StockOutMethodLayout;
    static const QString FeatureLayout;
    // Asked before a method empties a stock-taking grid that holds lines.
    static const QString ReplaceCountQuestion;

    explicit ListPicker(const ListPickRequest &request);

    GridModel &Grid1() { return m_grid; }
    const GridModel &Grid1() const { return m_grid; }
    const ListPickRequest &request() const { return m_request; }
    // The document road's lists and tabs.
    DocumentPicker &documents() { return m_documents; }
    // A double-click chooses, except on the purchase documents.
    bool doubleClickChooses() const;

    // The dialog's outer size in twips by the kind.
    QSize sizeTwips() const;
    // 取消选择 is offered on every kind but the stock-taking method.
    bool clearOffered() const;

    // The filler for the request's kind.
    void Fill_Frm1();
    void Fill_MethodList(std::int64_t codeType, const QString &layout, int rowHeight);
    void Fill_FeatureGrid();

    // What a command did: the dialog stays open or closes with its answer.
    struct Outcome {
        bool closes = false;
        std::optional<ListPick> answer;
    };
    // 选择 (and a double-click). The features are reported to the request.
    Outcome CMD_Ok_Click();
    // 取消选择.
    Outcome CMD_Clear_Click();

private:
    ListPickRequest m_request;
    GridModel m_grid;
    DocumentPicker m_documents{m_grid};
};
